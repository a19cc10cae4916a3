// UTF-8 codec functions shared by the whole system. Characters are int code points.
#pragma once

#include "lib/io/byte_sink.h"
#include "lib/io/byte_source.h"

namespace velk {

struct Utf8Decoded {
  int value = 0;  // the value decoded so far (the byte itself for a bad first byte)
  int count = 0;  // bytes that belong to the sequence
  bool error = false;
};

// Decodes one sequence whose first byte is `first`; the following bytes come from
// `following` (a NUL ends it) or else from `source` (a byte that does not belong is returned
// to it). Errors: bad first byte, bad or missing following byte, five- and six-byte forms,
// overlong forms, U+FFFE, U+FFFF, values above U+10FFFF. Surrogates are accepted.
// `first` == -1 gives value -1, count 1, no error.
Utf8Decoded utf8_decode_seq(int first, const char* following, ByteSource* source);

struct Utf8Encoded {
  int count = 0;
  bool error = false;
};

// Encodes ch in the classic layout (up to six bytes; nothing above 0x7FFFFFFF). U+FFFE,
// U+FFFF, values above U+10FFFF and five- or six-byte forms are errors. The bytes go to
// `buffer` (at least 6 bytes) when given, and to `sink` only when there is no error.
Utf8Encoded utf8_encode_char(int ch, char* buffer, ByteSink* sink);

// Writes ch, or EF BF BD when it cannot be encoded; returns the position after the bytes.
char* utf8_write_char(char* buffer, int ch);

// Decodes the sequence at `bytes` into *result (U+FFFD on error); returns the number of bytes
// after the first that belong to it, so that stepping one more byte lands on the next one.
int utf8_read_char(const char* bytes, int* result);

}  // namespace velk
