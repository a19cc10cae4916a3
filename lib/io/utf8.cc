// Stub bodies; being filled in.
#include "lib/io/utf8.h"

namespace velk {

Utf8Decoded utf8_decode_seq(int, const char*, ByteSource*) { return {}; }
Utf8Encoded utf8_encode_char(int, char*, ByteSink*) { return {}; }
char* utf8_write_char(char* buffer, int) { return buffer; }
int utf8_read_char(const char*, int* result) { *result = 0; return 0; }

}  // namespace velk
