// Stub bodies; being filled in.
#include "lib/io/file_input.h"

namespace velk {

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
int NamedFileInput::open(DocContext*, const char*, EncodingId, bool) { return -2; }
void NamedFileInput::close() {}
bool apply_kept_times(DocContext*, const char*) { return false; }

}  // namespace velk
