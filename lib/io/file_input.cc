// NamedFileInput: opening a named document, mapped when it is a regular file, and keeping
// its times for the written result.
#include "lib/io/file_input.h"

#include "lib/platform/file_times.h"
#include "lib/platform/files.h"

namespace velk {
namespace {

constexpr int kCannotOpen = -2;
constexpr int kNoSource = -12;

// A pipe, terminal or device cannot be mapped, but it can be read as a stream.
InputStream* open_unmappable(const StreamHooks& hooks, int fd, EncodingId encoding) {
  FILE* file = stream_from_file(fd);
  if (file == nullptr) {
    return nullptr;
  }
  return open_stdio_input(hooks, file, encoding);
}

}  // namespace

NamedFileInput::NamedFileInput(NamedFileInput&& other) noexcept : stream_(other.stream_) {
  other.stream_ = nullptr;
}

NamedFileInput& NamedFileInput::operator=(NamedFileInput&& other) noexcept {
  if (this != &other) {
    close();
    stream_ = other.stream_;
    other.stream_ = nullptr;
  }
  return *this;
}

int NamedFileInput::open(const StreamHooks& hooks, const char* path, EncodingId encoding,
                         bool keep_time, int32_t kept_times[2]) {
  close();
  int fd = open_file_for_reading(path);
  kept_times[0] = 0;
  kept_times[1] = 0;
  if (fd == kInvalidFile) {
    return kCannotOpen;
  }
  // A directory opens on POSIX systems, but reading it fails: it cannot be a document.
  if (is_directory(fd)) {
    close_file(fd);
    return kCannotOpen;
  }
  if (keep_time) {
    int32_t times[2];
    if (read_file_times(fd, times)) {
      kept_times[0] = times[0];
      kept_times[1] = times[1];
    }
  }
  stream_ =
      is_regular_file(fd) ? open_file_input(hooks, fd, encoding)
                                : open_unmappable(hooks, fd, encoding);
  if (stream_ == nullptr) {
    close_file(fd);
    return kNoSource;
  }
  return 0;
}

void NamedFileInput::close() {
  close_input_stream(stream_, true);
  stream_ = nullptr;
}

bool apply_kept_times(int32_t kept_times[2], const char* path) {
  if (kept_times[0] == 0) {
    return true;
  }
  bool ok = set_file_times(path, kept_times);
  kept_times[0] = 0;
  kept_times[1] = 0;
  return ok;
}

}  // namespace velk
