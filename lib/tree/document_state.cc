#include "lib/tree/document_state.h"

#include "lib/io/mem.h"
#include "lib/tree/document_arena.h"
#include "lib/io/utf8.h"

namespace velk {

void release_document_state(DocumentState* state) {
  release_document_arena(state);
  mem_release(state->text_buf);
  *state = DocumentState{};
}

uint64_t next_text_capacity(uint64_t capacity, uint64_t needed) {
  if (needed >= kTextBufferCeiling) {
    return 0;
  }
  uint64_t grown = capacity != 0 ? capacity : kTextBufferInitialCapacity;
  while (grown <= needed) {
    grown *= 2;
  }
  return grown < kTextBufferCeiling ? grown : kTextBufferCeiling;
}

bool grow_text_buffer(DocumentState* state, uint64_t needed) {
  const uint64_t capacity = next_text_capacity(state->text_capacity, needed);
  if (capacity == 0) {
    state->text_buffer_full = true;
    return false;
  }
  // Reading stops once the text comes near the ceiling, while the bytes of the character
  // being read still fit: the token in progress then ends as at the end of input.
  if (needed >= kTextBufferCeiling - kTextBufferHeadroom) {
    state->text_buffer_full = true;
  }
  // The grown part is left as it comes: every write ends the text with a '\0', nothing reads
  // past it, and untouched pages of a large buffer then cost no memory.
  state->text_buf = static_cast<char*>(mem_resize(state->text_buf, static_cast<size_t>(capacity)));
  state->text_capacity = capacity;
  return true;
}

void text_append_encoded(DocumentState* state, int ch) {
  char bytes[8];
  const Utf8Encoded encoded = utf8_encode_char(ch, bytes, nullptr);
  if (encoded.error || encoded.count <= 0) {
    text_append_byte(state, 0xEF);
    text_append_byte(state, 0xBF);
    text_append_byte(state, 0xBD);
    return;
  }
  for (int i = 0; i < encoded.count; ++i) {
    text_append_byte(state, static_cast<uint8_t>(bytes[i]));
  }
}

void text_append_string(DocumentState* state, const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    text_append_char(state, static_cast<unsigned char>(*p));
  }
}

void text_replace_last_byte(DocumentState* state, uint8_t byte) {
  if (state->text_length > 0) {
    state->text_buf[state->text_length - 1] = static_cast<char>(byte);
  }
}

}  // namespace velk
