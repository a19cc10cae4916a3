// NamedFileInput: opening a named document, mapped when it is a regular file, and keeping
// its times for the written result.
#include "lib/io/file_input.h"

#include "lib/context/doc_context.h"
#include "lib/platform/file_times.h"
#include "lib/platform/files.h"

namespace velk {
namespace {

constexpr int kCannotOpen = -2;
constexpr int kNoSource = -12;

// A pipe, terminal or device cannot be mapped, but it can be read as a stream.
InputStream* open_unmappable(DocContext* doc, int fd, EncodingId encoding) {
  FILE* file = stream_from_file(fd);
  if (file == nullptr) {
    return nullptr;
  }
  return open_stdio_input(doc, file, encoding);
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

int NamedFileInput::open(DocContext* doc, const char* path, EncodingId encoding, bool keep_time) {
  close();
  int fd = open_file_for_reading(path);
  doc->kept_times[0] = 0;
  doc->kept_times[1] = 0;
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
      doc->kept_times[0] = times[0];
      doc->kept_times[1] = times[1];
    }
  }
  stream_ =
      is_regular_file(fd) ? open_file_input(doc, fd, encoding) : open_unmappable(doc, fd, encoding);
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

bool apply_kept_times(DocContext* doc, const char* path) {
  if (doc->kept_times[0] == 0) {
    return true;
  }
  bool ok = set_file_times(path, doc->kept_times);
  doc->kept_times[0] = 0;
  doc->kept_times[1] = 0;
  return ok;
}

}  // namespace velk
