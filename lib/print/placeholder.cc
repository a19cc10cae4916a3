// Keeps the print library non-empty until its first source lands.
