// Keeps the platform library non-empty until its first source lands.
