// Stub bodies; being filled in.
#include "lib/io/output_stream.h"

namespace velk {

OutputStream* make_output_stream(EncodingId, NewlineMode) { return nullptr; }
OutputStream* open_stdio_output(FILE*, EncodingId, NewlineMode) { return nullptr; }
OutputStream* open_string_output(std::string*, EncodingId, NewlineMode) { return nullptr; }
OutputStream* standard_error_stream() { return nullptr; }
void release_output_stream(OutputStream*) {}
void stream_put_char(int, OutputStream*) {}
void stream_put_text(const char*, OutputStream*) {}
void write_bom(OutputStream*) {}

}  // namespace velk
