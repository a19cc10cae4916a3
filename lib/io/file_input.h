// NamedFileInput: a named document file opened for decoding. A regular file is read through
// a mapped window; a pipe, terminal or device (e.g. /dev/stdin) through the C-stream source.
#pragma once

#include <cstdint>

#include "lib/io/input_stream.h"
#include "lib/velk.h"

namespace velk {

class NamedFileInput {
 public:
  NamedFileInput() = default;
  NamedFileInput(NamedFileInput&& other) noexcept;
  NamedFileInput& operator=(NamedFileInput&& other) noexcept;
  NamedFileInput(const NamedFileInput&) = delete;
  NamedFileInput& operator=(const NamedFileInput&) = delete;
  ~NamedFileInput() { close(); }

  // Opens path and clears kept_times; with keep_time records the file's access and
  // modification times there. Returns 0 with stream() ready; -2 when the file cannot be
  // opened; -12 when no byte source can be made (an empty regular file). Reports nothing:
  // the caller reports "Can't open" for -2.
  int open(const StreamHooks& hooks, const char* path, EncodingId encoding, bool keep_time,
           int32_t kept_times[2]);
  // The stream, or null when not open.
  InputStream* stream() const { return stream_; }
  // Closes the source and the file and releases the stream; safe to repeat.
  void close();

 private:
  InputStream* stream_ = nullptr;
};

// After an output file has been written and closed: when kept_times holds an access time
// other than 0, gives the file at path those times and clears them. False when setting fails.
bool apply_kept_times(int32_t kept_times[2], const char* path);

}  // namespace velk
