// File descriptors for reading, on POSIX.
#include "lib/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velk {

int open_file_for_reading(const char* path) {
  if (path == nullptr) {
    return kInvalidFile;
  }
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
  return ::fdopen(file_descriptor, "rb");
}

}  // namespace velk
