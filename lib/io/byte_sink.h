// ByteSink: where an output stream puts its bytes: a C stream, a ByteBuffer or a string.
#pragma once

#include <cstdio>
#include <string>

#include "lib/io/byte_buffer.h"

namespace velk {

struct ByteSink {
  void* sink_data = nullptr;
  void (*emit_byte)(void* data, int byte) = nullptr;  // writes the low 8 bits
};

// sink_data is the FILE; write errors are ignored. Allocates nothing.
void open_stream_sink(ByteSink* sink, FILE* file);
// Appends to a caller-owned buffer.
void open_buffer_sink(ByteSink* sink, ByteBuffer* buffer);
// Appends to a caller-owned string (tests point the diagnostics stream at one).
void open_string_sink(ByteSink* sink, std::string* text);
// The FILE of a C-stream sink, or null for any other kind.
FILE* byte_sink_file(const ByteSink& sink);

}  // namespace velk
