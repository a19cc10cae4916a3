// Keeps the access library non-empty until its first source lands.
