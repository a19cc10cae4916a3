// Keeps the dict library non-empty until its first source lands.
