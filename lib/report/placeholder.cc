// Keeps the report library non-empty until its first source lands.
