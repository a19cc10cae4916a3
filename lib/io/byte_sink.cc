// The byte sinks: C stream, block-buffered C stream, ByteBuffer and string.
#include "lib/io/byte_sink.h"

#include <algorithm>
#include <cstring>

#include "lib/io/mem.h"

namespace velk {
namespace {

void emit_to_stream(void* data, int byte) {
  // One thread writes each stream, and this runs once per byte: skip the stream lock.
  putc_unlocked(byte & 0xFF, static_cast<FILE*>(data));
}

// Callers that hold only the function pointer (the UTF-8 encoder) reach the block here.
void emit_to_block(void* data, int byte) {
  SinkBlock* block = static_cast<SinkBlock*>(data);
  block->bytes[block->used++] = static_cast<unsigned char>(byte);
  if (block->used == kSinkBlockSize) {
    flush_full_block(block);
  }
}

void emit_to_buffer(void* data, int byte) {
  byte_buffer_append(static_cast<ByteBuffer*>(data), byte & 0xFF);
}

void emit_to_string(void* data, int byte) {
  static_cast<std::string*>(data)->push_back(static_cast<char>(byte & 0xFF));
}

}  // namespace

void flush_full_block(SinkBlock* block) {
  if (block->used > 0) {
    if (block->digest != nullptr) {
      digest_bytes(block->digest, block->bytes, block->used);
    }
    // A short write sets the FILE's error flag, which the caller checks after the stream
    // is released; the bytes that did not fit are lost either way.
    std::fwrite(block->bytes, 1, block->used, block->file);
    block->used = 0;
  }
}

void sink_put_bytes(ByteSink* sink, const unsigned char* bytes, size_t count) {
  if (SinkBlock* block = sink->block; block != nullptr) {
    while (count > 0) {
      size_t part = std::min<size_t>(count, kSinkBlockSize - block->used);
      std::memcpy(block->bytes + block->used, bytes, part);
      block->used += static_cast<uint32_t>(part);
      bytes += part;
      count -= part;
      if (block->used == kSinkBlockSize) {
        flush_full_block(block);
      }
    }
  } else if (sink->emit_byte == emit_to_stream) {
    // One call per run instead of per byte; errors set the FILE's flag just the same.
    std::fwrite(bytes, 1, count, static_cast<FILE*>(sink->sink_data));
  } else if (sink->emit_byte != nullptr) {
    for (size_t i = 0; i < count; ++i) {
      sink->emit_byte(sink->sink_data, bytes[i]);
    }
  }
}

void open_stream_sink(ByteSink* sink, FILE* file) {
  sink->sink_data = file;
  sink->emit_byte = emit_to_stream;
  sink->block = nullptr;
}

void open_block_sink(ByteSink* sink, FILE* file) {
  auto* block = static_cast<SinkBlock*>(mem_alloc(sizeof(SinkBlock)));
  block->file = file;
  block->digest = nullptr;
  block->used = 0;
  sink->sink_data = block;
  sink->emit_byte = emit_to_block;
  sink->block = block;
}

void open_buffer_sink(ByteSink* sink, ByteBuffer* buffer) {
  sink->sink_data = buffer;
  sink->emit_byte = emit_to_buffer;
  sink->block = nullptr;
}

void open_string_sink(ByteSink* sink, std::string* text) {
  sink->sink_data = text;
  sink->emit_byte = emit_to_string;
  sink->block = nullptr;
}

FILE* byte_sink_file(const ByteSink& sink) {
  if (sink.block != nullptr) {
    return sink.block->file;
  }
  return sink.emit_byte == emit_to_stream ? static_cast<FILE*>(sink.sink_data) : nullptr;
}

void flush_byte_sink(ByteSink* sink) {
  if (sink->block != nullptr) {
    flush_full_block(sink->block);
  }
}

void close_byte_sink(ByteSink* sink) {
  if (sink->block == nullptr) {
    return;
  }
  flush_full_block(sink->block);
  mem_release(sink->block);
  sink->block = nullptr;
  sink->sink_data = nullptr;
  sink->emit_byte = nullptr;
}

}  // namespace velk
