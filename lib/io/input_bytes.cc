// Peeking at and reading the bytes of an input stream's source.
#include "lib/io/input_bytes.h"

namespace velk {

std::string peek_input_bytes(InputStream* stream, size_t limit) {
  ByteSource& source = stream->byte_source;
  std::string bytes;
  while (bytes.size() < limit) {
    const int byte = source.fetch_byte(source.source_data);
    if (byte < 0) {
      break;
    }
    bytes.push_back(static_cast<char>(byte));
  }
  // Every source gives bytes back last in, first out.
  for (size_t i = bytes.size(); i > 0; --i) {
    source.return_byte(source.source_data, static_cast<unsigned char>(bytes[i - 1]));
  }
  return bytes;
}

std::string read_input_bytes(InputStream* stream) {
  ByteSource& source = stream->byte_source;
  std::string bytes;
  for (;;) {
    // A mapped window is taken whole; other sources byte by byte.
    ByteWindow* window = source.window;
    if (window != nullptr && window->cursor < window->end) {
      bytes.append(reinterpret_cast<const char*>(window->cursor),
                   static_cast<size_t>(window->end - window->cursor));
      window->cursor = window->end;
      continue;
    }
    const int byte = source.fetch_byte(source.source_data);
    if (byte < 0) {
      break;
    }
    bytes.push_back(static_cast<char>(byte));
  }
  return bytes;
}

}  // namespace velk
