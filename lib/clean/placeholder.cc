// Keeps the clean library non-empty until its first source lands.
