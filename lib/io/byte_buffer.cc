// ByteBuffer operations.
#include "lib/io/byte_buffer.h"

#include "lib/io/mem.h"

namespace velk {

void byte_buffer_init(ByteBuffer* buffer) {
  *buffer = ByteBuffer{};
}

void byte_buffer_free(ByteBuffer* buffer) {
  mem_release(buffer->bytes);
  byte_buffer_init(buffer);
}

void byte_buffer_reserve(ByteBuffer* buffer, uint32_t needed, uint32_t chunk) {
  uint64_t wanted = static_cast<uint64_t>(needed) + 1;
  if (buffer->capacity >= wanted) {
    return;
  }
  uint64_t capacity = buffer->capacity != 0 ? buffer->capacity : (chunk != 0 ? chunk : 256);
  while (capacity < wanted) {
    capacity *= 2;
  }
  // Sizes are 32-bit; a buffer that would pass 4 GiB cannot be held at all.
  if (capacity > UINT32_MAX) {
    fatal_exit("Out of memory!");
    return;
  }
  char* bytes = static_cast<char*>(mem_resize(buffer->bytes, capacity));
  if (bytes == nullptr) {
    return;
  }
  mem_zero(bytes + buffer->capacity, capacity - buffer->capacity);
  buffer->bytes = bytes;
  buffer->capacity = static_cast<uint32_t>(capacity);
}

void byte_buffer_attach(ByteBuffer* buffer, const void* data, uint32_t length) {
  // The block stays the caller's; an attached buffer is only read.
  buffer->bytes = static_cast<char*>(const_cast<void*>(data));
  buffer->size = length;
  buffer->capacity = length;
  buffer->read_pos = 0;
}

void byte_buffer_append(ByteBuffer* buffer, int byte) {
  byte_buffer_reserve(buffer, buffer->size + 1, 0);
  if (buffer->capacity <= buffer->size) {
    return;  // a panic hook refused the memory
  }
  buffer->bytes[buffer->size] = static_cast<char>(byte);
  ++buffer->size;
}

int byte_buffer_pop(ByteBuffer* buffer) {
  if (buffer->size == 0) {
    return -1;
  }
  --buffer->size;
  return static_cast<unsigned char>(buffer->bytes[buffer->size]);
}

}  // namespace velk
