// ByteSink: where an output stream puts its bytes: a C stream (directly, or a block at a
// time), a descriptor written in whole lines, a ByteBuffer or a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "lib/io/byte_buffer.h"
#include "lib/io/byte_digest.h"

namespace velk {

// Bytes held for a C stream until a whole block can be handed over in one write.
inline constexpr uint32_t kSinkBlockSize = 64 * 1024;
struct SinkBlock {
  FILE* file;  // borrowed
  ByteDigest* digest;  // borrowed; when set, every byte handed to the FILE is added to it
  uint32_t used;
  // A line sink writes to this descriptor itself, never through the FILE: -1 otherwise.
  int line_file;
  bool hold_lines;  // a line sink keeps complete lines until the block is full
  bool failed;      // a line sink's write failed; its bytes are dropped from then on
  unsigned char bytes[kSinkBlockSize];
};

struct ByteSink {
  void* sink_data = nullptr;
  void (*emit_byte)(void* data, int byte) = nullptr;  // writes the low 8 bits
  SinkBlock* block = nullptr;  // owned; set only for a block sink (then also sink_data)
};

// sink_data is the FILE; every byte goes to it at once and write errors are left to the
// FILE's error flag. Allocates nothing.
void open_stream_sink(ByteSink* sink, FILE* file);
// A sink that collects bytes into a block and hands each full block to `file` with one
// write; write errors are left to the FILE's error flag. Allocates the block: pair it with
// close_byte_sink.
void open_block_sink(ByteSink* sink, FILE* file);
// A sink for diagnostics, which several processes may share: every write to the FILE's
// descriptor ends on a line boundary and, where lines allow, carries at most
// kAtomicWriteSize bytes, so that no line is split or mixed with another writer's bytes.
// With `hold_lines` complete lines wait until the block is full or the sink is drained
// (for files and pipes); without, each flush_byte_sink writes them (for a terminal, where a
// person reads lines as they come). Allocates the block unless `storage` is given (a block
// that lives as long as the sink, for a sink that must work when memory has run out); pair
// an allocated one with close_byte_sink.
void open_line_sink(ByteSink* sink, FILE* file, bool hold_lines, SinkBlock* storage = nullptr);
// Writes everything a line sink holds, a final incomplete line too (before output that
// shares its file, and at the end); for other kinds as flush_byte_sink.
void drain_byte_sink(ByteSink* sink);
// True when a write of a line sink failed.
bool byte_sink_failed(const ByteSink& sink);
// Appends to a caller-owned buffer.
void open_buffer_sink(ByteSink* sink, ByteBuffer* buffer);
// Appends to a caller-owned string (tests point the diagnostics stream at one).
void open_string_sink(ByteSink* sink, std::string* text);
// The FILE of a C-stream or block sink, or null for any other kind.
FILE* byte_sink_file(const ByteSink& sink);
// Hands the bytes a block sink holds to its FILE (nothing for other kinds). The FILE itself
// is not flushed. A line sink that holds lines keeps them.
void flush_byte_sink(ByteSink* sink);
// drain_byte_sink, then frees the block; the FILE stays open. Nothing for other kinds.
void close_byte_sink(ByteSink* sink);

// Hands the block's bytes to its FILE and empties it; a line sink writes its complete lines
// and keeps the incomplete last one (all of the block when it holds no line feed).
void flush_full_block(SinkBlock* block);
// Writes `count` bytes to the sink, as sink_put_byte would one by one.
void sink_put_bytes(ByteSink* sink, const unsigned char* bytes, size_t count);
// Writes one byte (its low 8 bits) to the sink; nothing for a sink that was never opened.
inline void sink_put_byte(ByteSink* sink, int byte) {
  if (SinkBlock* block = sink->block; block != nullptr) {
    block->bytes[block->used++] = static_cast<unsigned char>(byte);
    if (block->used == kSinkBlockSize) {
      flush_full_block(block);
    }
  } else if (sink->emit_byte != nullptr) {
    sink->emit_byte(sink->sink_data, byte);
  }
}

}  // namespace velk
