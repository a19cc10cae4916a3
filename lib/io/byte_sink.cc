// The byte sinks: C stream, block-buffered C stream, ByteBuffer and string.
#include "lib/io/byte_sink.h"

#include <algorithm>
#include <cstring>

#include "lib/io/mem.h"
#include "lib/platform/files.h"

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

// Writes bytes[0, count) in pieces that end on a line feed, each at most kAtomicWriteSize
// bytes unless a single line is longer (such a line goes out alone, as far as it reaches).
void write_line_pieces(SinkBlock* block, const unsigned char* bytes, size_t count) {
  while (count > 0 && !block->failed) {
    size_t piece = count;
    if (piece > kAtomicWriteSize) {
      const void* last = nullptr;
      for (size_t end = kAtomicWriteSize; end > 0 && last == nullptr; --end) {
        if (bytes[end - 1] == '\n') {
          last = bytes + end - 1;
        }
      }
      if (last == nullptr) {
        last = std::memchr(bytes + kAtomicWriteSize, '\n', count - kAtomicWriteSize);
      }
      const auto* end = static_cast<const unsigned char*>(last);
      piece = end != nullptr ? static_cast<size_t>(end - bytes) + 1 : count;
    }
    block->failed = !write_to_file(block->line_file, bytes, piece);
    bytes += piece;
    count -= piece;
  }
}

// Writes the block's complete lines, or all of it with `everything`, and keeps the rest.
void write_held_lines(SinkBlock* block, bool everything) {
  size_t complete = block->used;
  if (!everything) {
    while (complete > 0 && block->bytes[complete - 1] != '\n') {
      --complete;
    }
    // A block without a line feed is one over-long line: it cannot wait any longer.
    if (complete == 0 && block->used == kSinkBlockSize) {
      complete = block->used;
    }
  }
  write_line_pieces(block, block->bytes, complete);
  const size_t rest = block->used - complete;
  std::memmove(block->bytes, block->bytes + complete, rest);
  block->used = static_cast<uint32_t>(rest);
  if (block->failed) {
    block->used = 0;
  }
}

}  // namespace

void flush_full_block(SinkBlock* block) {
  if (block->line_file >= 0) {
    write_held_lines(block, false);
    return;
  }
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

namespace {

void start_block(ByteSink* sink, SinkBlock* block, FILE* file) {
  block->file = file;
  block->digest = nullptr;
  block->used = 0;
  block->line_file = -1;
  block->hold_lines = false;
  block->failed = false;
  sink->sink_data = block;
  sink->emit_byte = emit_to_block;
  sink->block = block;
}

}  // namespace

void open_block_sink(ByteSink* sink, FILE* file) {
  start_block(sink, static_cast<SinkBlock*>(mem_alloc(sizeof(SinkBlock))), file);
}

void open_line_sink(ByteSink* sink, FILE* file, bool hold_lines, SinkBlock* storage) {
  SinkBlock* block =
      storage != nullptr ? storage : static_cast<SinkBlock*>(mem_alloc(sizeof(SinkBlock)));
  start_block(sink, block, file);
  sink->block->line_file = file_descriptor_of(file);
  sink->block->hold_lines = hold_lines;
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
  SinkBlock* block = sink->block;
  if (block == nullptr) {
    return;
  }
  if (block->line_file < 0) {
    flush_full_block(block);
  } else if (!block->hold_lines) {
    write_held_lines(block, false);
  }
}

void drain_byte_sink(ByteSink* sink) {
  SinkBlock* block = sink->block;
  if (block != nullptr && block->line_file >= 0) {
    write_held_lines(block, true);
  } else {
    flush_byte_sink(sink);
  }
}

bool byte_sink_failed(const ByteSink& sink) {
  return sink.block != nullptr && sink.block->failed;
}

void close_byte_sink(ByteSink* sink) {
  if (sink->block == nullptr) {
    return;
  }
  drain_byte_sink(sink);
  mem_release(sink->block);
  sink->block = nullptr;
  sink->sink_data = nullptr;
  sink->emit_byte = nullptr;
}

}  // namespace velk
