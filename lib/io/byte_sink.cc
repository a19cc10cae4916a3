// The byte sinks: C stream, ByteBuffer and string.
#include "lib/io/byte_sink.h"

namespace velk {
namespace {

void emit_to_stream(void* data, int byte) {
  // One thread writes each stream, and this runs once per byte: skip the stream lock.
  putc_unlocked(byte & 0xFF, static_cast<FILE*>(data));
}

void emit_to_buffer(void* data, int byte) {
  byte_buffer_append(static_cast<ByteBuffer*>(data), byte & 0xFF);
}

void emit_to_string(void* data, int byte) {
  static_cast<std::string*>(data)->push_back(static_cast<char>(byte & 0xFF));
}

}  // namespace

void open_stream_sink(ByteSink* sink, FILE* file) {
  sink->sink_data = file;
  sink->emit_byte = emit_to_stream;
}

void open_buffer_sink(ByteSink* sink, ByteBuffer* buffer) {
  sink->sink_data = buffer;
  sink->emit_byte = emit_to_buffer;
}

void open_string_sink(ByteSink* sink, std::string* text) {
  sink->sink_data = text;
  sink->emit_byte = emit_to_string;
}

FILE* byte_sink_file(const ByteSink& sink) {
  return sink.emit_byte == emit_to_stream ? static_cast<FILE*>(sink.sink_data) : nullptr;
}

}  // namespace velk
