// Plain file descriptors: open, close, size, kind, identity, a C stream over one, and
// writes that hand over whole blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace velk {

inline constexpr int kInvalidFile = -1;

// The largest write that reaches a pipe in one piece, never mixed with other writers' bytes.
inline constexpr size_t kAtomicWriteSize = 4096;

// Opens an existing file read-only; kInvalidFile on failure.
int open_file_for_reading(const char* path);
// Closes a descriptor from open_file_for_reading; nothing for kInvalidFile.
void close_file(int file_descriptor);
// The file's size in bytes; false when it cannot be read.
bool file_size(int file_descriptor, int64_t* size);
// True for a regular file, which can be mapped; pipes, terminals and devices are not.
bool is_regular_file(int file_descriptor);
bool is_regular_file(const char* path);
// Which file a path names: the same device and inode are the same file, under any name.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator<(const FileIdentity& other) const {
    return device != other.device ? device < other.device : inode < other.inode;
  }
  bool operator==(const FileIdentity& other) const = default;
};
// The identity of the file at `path` (behind any symbolic links); false when there is none.
bool file_identity(const char* path, FileIdentity* identity);
// True for a directory, which opens but holds no document.
bool is_directory(int file_descriptor);
// True when the C stream writes to a terminal, where a person reads lines as they come.
bool is_terminal(FILE* stream);
// A C stream reading the descriptor, which it then owns (fclose closes it); null on failure,
// in which case the descriptor stays open.
FILE* stream_from_file(int file_descriptor);
// The descriptor under a C stream.
int file_descriptor_of(FILE* stream);
// Writes all `count` bytes with as few system calls as the descriptor allows, going on after
// an interrupted or short write; false when the descriptor reports an error.
bool write_to_file(int file_descriptor, const unsigned char* bytes, size_t count);

}  // namespace velk
