// ByteBuffer: a growable block of bytes, also read as a byte source and used as a stack.
#pragma once

#include <cstdint>

namespace velk {

struct ByteBuffer {
  char* bytes = nullptr;  // owned unless attached
  uint32_t size = 0;      // bytes in use
  uint32_t capacity = 0;  // bytes allocated
  uint32_t read_pos = 0;  // next byte to read when used as a source
};

// All four fields zero (does not free).
void byte_buffer_init(ByteBuffer* buffer);
// Frees the storage, then all fields zero.
void byte_buffer_free(ByteBuffer* buffer);
// Ensures capacity >= needed + 1. A new capacity starts at the current one, else at chunk,
// else at 256, and doubles until large enough; the added bytes are zero.
void byte_buffer_reserve(ByteBuffer* buffer, uint32_t needed, uint32_t chunk);
// Makes the buffer read a caller-owned block (read only; reset with byte_buffer_init).
void byte_buffer_attach(ByteBuffer* buffer, const void* data, uint32_t length);
// Appends one byte, growing as needed.
void byte_buffer_append(ByteBuffer* buffer, int byte);
// Removes and returns the last byte (0..255), or -1 when empty.
int byte_buffer_pop(ByteBuffer* buffer);

}  // namespace velk
