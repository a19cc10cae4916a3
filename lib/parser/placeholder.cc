// Keeps the parser library non-empty until its first source lands.
