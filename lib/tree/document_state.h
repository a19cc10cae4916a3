// The state of the document being read that its nodes and messages depend on: the text
// buffer that node text points into, where the current token began, and which versions the
// document may still be. The lexer builds on it; the layers below the lexer see only this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lib/velk.h"

namespace velk {

struct BlockPool;

inline constexpr uint32_t kTextBufferInitialCapacity = 8192;
// Node text is held as 32-bit offsets, so the buffer never grows past 4 GiB; a document with
// more text is refused (text_buffer_full) rather than wrapped around.
inline constexpr uint64_t kTextBufferCeiling = uint64_t{1} << 32;
inline constexpr uint64_t kTextBufferHeadroom = uint64_t{1} << 24;

// All fields start zero; the lexer sets the first position and the versions.
struct DocumentState {
  int token_line = 0;  // where the current token began; messages without a node use it
  int token_column = 0;
  VersionSet possible_versions = 0;  // 0xFFFF at the start of a parse
  VersionSet declared_version = 0;   // from the DOCTYPE's public identifier; 0 if none
  VersionSet output_version = 0;     // chosen for the output doctype
  bool xhtml_doctype_seen = false;
  char* text_buf = nullptr;  // owned; NUL-terminated after text_length bytes
  uint64_t text_capacity = 0;
  uint32_t text_length = 0;
  // Set when the text would pass kTextBufferCeiling; later text is dropped and reading
  // reports the end of input, so the caller can refuse the document.
  bool text_buffer_full = false;
  // Owned: the document's nodes, attributes and strings (lib/tree/document_arena.h).
  BlockPool* arena = nullptr;
};

// Frees the text buffer and the arena, with every part of the document, and zeroes the state.
void release_document_state(DocumentState* state);

// The capacity that holds more than `needed` bytes: `capacity` (or the initial capacity when
// 0) doubled as often as it takes, at most kTextBufferCeiling; 0 when `needed` does not fit
// below the ceiling.
uint64_t next_text_capacity(uint64_t capacity, uint64_t needed);
// Grows text_buf (doubling) so that it holds more than `needed` bytes; false, with
// text_buffer_full set and the buffer unchanged, when that would pass the ceiling.
bool grow_text_buffer(DocumentState* state, uint64_t needed);
// text_append_char for a character above 0x7F (or below 0).
void text_append_encoded(DocumentState* state, int ch);

// Every character of a document passes through these, so they are inline.
inline void text_append_byte(DocumentState* state, uint8_t byte) {
  const uint64_t needed = uint64_t{state->text_length} + 2;
  if (needed >= state->text_capacity && !grow_text_buffer(state, needed)) {
    return;
  }
  state->text_buf[state->text_length++] = static_cast<char>(byte);
  state->text_buf[state->text_length] = '\0';
}
// Appends the UTF-8 form of `ch` (U+FFFD for what cannot be encoded).
inline void text_append_char(DocumentState* state, int ch) {
  if (ch >= 0 && ch <= 0x7F) {
    text_append_byte(state, static_cast<uint8_t>(ch));  // ASCII is its own UTF-8
    return;
  }
  text_append_encoded(state, ch);
}
// Appends `count` bytes as they are; for runs of ASCII taken straight from the input.
inline void text_append_bytes(DocumentState* state, const unsigned char* bytes, size_t count) {
  const uint64_t needed = uint64_t{state->text_length} + count + 2;
  if (needed >= state->text_capacity && !grow_text_buffer(state, needed)) {
    return;
  }
  std::memcpy(state->text_buf + state->text_length, bytes, count);
  state->text_length += static_cast<uint32_t>(count);
  state->text_buf[state->text_length] = '\0';
}
// text_append_char for each byte of `text`.
void text_append_string(DocumentState* state, const char* text);
void text_replace_last_byte(DocumentState* state, uint8_t byte);

}  // namespace velk
