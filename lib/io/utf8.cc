// The UTF-8 codec: decoding from a string or a byte source, encoding to a buffer or a sink.
#include "lib/io/utf8.h"

namespace velk {
namespace {

// The length a first byte announces and its payload bits; length 0 for a byte that cannot
// start a sequence.
struct LeadByte {
  int length;
  int payload;
};

LeadByte classify_lead(int b) {
  if (b < 0x80)
    return {1, b};
  if ((b & 0xE0) == 0xC0)
    return {2, b & 0x1F};
  if ((b & 0xF0) == 0xE0)
    return {3, b & 0x0F};
  if ((b & 0xF8) == 0xF0)
    return {4, b & 0x07};
  if ((b & 0xFC) == 0xF8)
    return {5, b & 0x03};
  if ((b & 0xFE) == 0xFC)
    return {6, b & 0x01};
  return {0, b};
}

// The smallest value that needs a sequence of this length; below it the form is overlong.
int minimum_for_length(int length) {
  switch (length) {
    case 2: return 0x80;
    case 3: return 0x800;
    case 4: return 0x10000;
    default: return 0;
  }
}

bool is_continuation(int b) {
  return b >= 0 && (b & 0xC0) == 0x80;
}

// The next byte of a sequence, or -1 when the text or the source has ended.
int next_byte(const char* following, int index, ByteSource* source) {
  if (following != nullptr) {
    return static_cast<unsigned char>(following[index]);  // NUL fails the continuation test
  }
  if (source != nullptr) {
    return source->fetch_byte(source->source_data);
  }
  return -1;
}

}  // namespace

Utf8Decoded utf8_decode_seq(int first, const char* following, ByteSource* source) {
  if (first == -1) {
    return {-1, 1, false};
  }
  LeadByte lead = classify_lead(first & 0xFF);
  if (lead.length == 0) {
    return {first & 0xFF, 1, true};
  }
  Utf8Decoded result{lead.payload, 1, false};
  for (int i = 1; i < lead.length; ++i) {
    int b = next_byte(following, i - 1, source);
    if (!is_continuation(b)) {
      // The byte starts whatever comes next; give it back to be read on its own.
      if (following == nullptr && source != nullptr && b != -1) {
        source->return_byte(source->source_data, b);
      }
      result.error = true;
      return result;
    }
    result.value = (result.value << 6) | (b & 0x3F);
    result.count = i + 1;
  }
  int value = result.value;
  result.error = lead.length > 4 || value == 0xFFFE || value == 0xFFFF || value > 0x10FFFF ||
                 value < minimum_for_length(lead.length);
  return result;
}

Utf8Encoded utf8_encode_char(int ch, char* buffer, ByteSink* sink) {
  unsigned char bytes[6];
  int count = 0;
  auto u = static_cast<unsigned>(ch);
  if (ch < 0) {
    return {0, true};  // above 0x7FFFFFFF: no form at all
  }
  if (u <= 0x7F) {
    bytes[count++] = static_cast<unsigned char>(u);
  } else {
    // Leading marker and payload width by length: 2 .. 6 bytes.
    int length = u <= 0x7FF ? 2 : u <= 0xFFFF ? 3 : u <= 0x1FFFFF ? 4 : u <= 0x3FFFFFF ? 5 : 6;
    static constexpr unsigned char kMarker[7] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
    for (int i = length - 1; i > 0; --i) {
      bytes[i] = static_cast<unsigned char>(0x80 | (u & 0x3F));
      u >>= 6;
    }
    bytes[0] = static_cast<unsigned char>(kMarker[length] | u);
    count = length;
  }
  bool error = count > 4 || ch == 0xFFFE || ch == 0xFFFF || ch > 0x10FFFF;
  for (int i = 0; i < count; ++i) {
    if (buffer != nullptr) {
      buffer[i] = static_cast<char>(bytes[i]);
    }
    if (!error && sink != nullptr) {
      sink->emit_byte(sink->sink_data, bytes[i]);
    }
  }
  return {count, error};
}

char* utf8_write_char(char* buffer, int ch) {
  Utf8Encoded encoded = utf8_encode_char(ch, buffer, nullptr);
  if (encoded.error) {
    encoded = utf8_encode_char(0xFFFD, buffer, nullptr);
  }
  return buffer + encoded.count;
}

int utf8_read_char(const char* bytes, int* result) {
  Utf8Decoded decoded = utf8_decode_seq(static_cast<unsigned char>(bytes[0]), bytes + 1, nullptr);
  *result = decoded.error ? 0xFFFD : decoded.value;
  return decoded.count - 1;
}

}  // namespace velk
