// Keeps the context library non-empty until its first source lands.
