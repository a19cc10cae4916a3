// File descriptors for reading, on POSIX.
#include "lib/platform/files.h"

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velk {

// POSIX promises unmixed pipe writes only up to PIPE_BUF, so a platform with a smaller limit fails
// to compile here.
static_assert(kAtomicWriteSize <= PIPE_BUF);

int open_file_for_reading(const char* path) {
  if (path == nullptr) {
    return kInvalidFile;
  }
  // Close-on-exec keeps the descriptor from leaking into a program the process starts.
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  return fd < 0 ? kInvalidFile : fd;
}

void close_file(int file_descriptor) {
  if (file_descriptor >= 0) {
    ::close(file_descriptor);
  }
}

bool file_size(int file_descriptor, int64_t* size) {
  struct stat info;
  if (::fstat(file_descriptor, &info) != 0) {
    return false;
  }
  *size = static_cast<int64_t>(info.st_size);
  return true;
}

bool is_regular_file(int file_descriptor) {
  struct stat info;
  return ::fstat(file_descriptor, &info) == 0 && S_ISREG(info.st_mode);
}

bool file_identity(const char* path, FileIdentity* identity) {
  struct stat info;
  if (path == nullptr || ::stat(path, &info) != 0) {
    return false;
  }
  // An inode number is unique only within its device, so both are needed to tell files apart.
  identity->device = static_cast<uint64_t>(info.st_dev);
  identity->inode = static_cast<uint64_t>(info.st_ino);
  return true;
}

bool is_directory(int file_descriptor) {
  struct stat info;
  return ::fstat(file_descriptor, &info) == 0 && S_ISDIR(info.st_mode);
}

bool is_terminal(FILE* stream) {
  return ::isatty(::fileno(stream)) == 1;
}

bool is_regular_file(const char* path) {
  struct stat info;
  return path != nullptr && ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

FILE* stream_from_file(int file_descriptor) {
  // The mode must agree with the descriptor's read-only access.
  return ::fdopen(file_descriptor, "rb");
}

int file_descriptor_of(FILE* stream) { return ::fileno(stream); }

bool write_to_file(int file_descriptor, const unsigned char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(file_descriptor, bytes, count);
    // An interrupted call wrote nothing, so the same range is tried again.
    if (written < 0 && errno == EINTR) {
      continue;
    }
    // Zero counts as failure too; otherwise a descriptor that takes no bytes would keep the loop
    // running forever.
    if (written <= 0) {
      return false;
    }
    // After a short write the rest follows: if 4096 of 10000 bytes were taken, the next call
    // starts at byte 4096 with 5904 left.
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace velk
