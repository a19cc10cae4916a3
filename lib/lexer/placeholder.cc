// Keeps the lexer library non-empty until its first source lands.
