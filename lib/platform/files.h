// Plain file descriptors for reading: open, close, size, kind, and a C stream over one.
#pragma once

#include <cstdint>
#include <cstdio>

namespace velk {

inline constexpr int kInvalidFile = -1;

// Opens an existing file read-only; kInvalidFile on failure.
int open_file_for_reading(const char* path);
// Closes a descriptor from open_file_for_reading; nothing for kInvalidFile.
void close_file(int file_descriptor);
// The file's size in bytes; false when it cannot be read.
bool file_size(int file_descriptor, int64_t* size);
// True for a regular file, which can be mapped; pipes, terminals and devices are not.
bool is_regular_file(int file_descriptor);
bool is_regular_file(const char* path);
// True for a directory, which opens but holds no document.
bool is_directory(int file_descriptor);
// True when the C stream writes to a terminal, where a person reads lines as they come.
bool is_terminal(FILE* stream);
// A C stream reading the descriptor, which it then owns (fclose closes it); null on failure,
// in which case the descriptor stays open.
FILE* stream_from_file(int file_descriptor);

}  // namespace velk
