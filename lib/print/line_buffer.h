// LineBuffer: the printer's pending output line, its break position and the two indentation
// frames that decide how the current line and the line after the next wrap are indented.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/velk.h"

namespace velk {

// Indentation of one line and the marks of an attribute value / script literal being
// printed on it; -1 means "not set".
struct IndentFrame {
  int32_t indent = -1;
  int32_t value_start = -1;
  int32_t literal_start = -1;
};

struct LineBuffer {
  // The pending line without its indentation, each character in the output stream's byte
  // form (put_char_bytes): text goes in and out as bytes, and only what the output encoding
  // or an escape needs is decoded. size is the capacity.
  std::vector<char> bytes;
  uint32_t capacity = 0;   // allocated bytes (always bytes.size())
  uint32_t length = 0;     // bytes pending; positions and marks below count bytes too
  uint32_t columns = 0;    // characters pending: what wrapping counts
  uint32_t break_pos = 0;  // where the line may be broken; 0 means no break position
  int32_t use_next = 0;    // 1 once a break was requested on a line that no longer fits
  IndentFrame frames[2];   // 0: the current line; 1: the line after the next wrap
  // Indentation spaces that may still be written for this document; a line whose indent
  // no longer fits is written without one, so indentation cannot outgrow the document.
  uint64_t indent_budget = UINT64_MAX;
};

// Indentation may add at most this many spaces per byte of the document, plus the floor.
inline constexpr uint64_t kIndentBytesPerInputByte = 4;
inline constexpr uint64_t kIndentBudgetFloor = 512 * 1024;
// Sets the indentation budget for printing a document of about `document_size` bytes.
void set_indent_budget(LineBuffer* buffer, uint64_t document_size);

// Buffer-only operations.
void line_buffer_init(LineBuffer* buffer);
// Frees the characters, then init.
void line_buffer_release(LineBuffer* buffer);
// Makes room for byte index `needed`: doubles the capacity (from 256) until it exceeds it;
// the new part is zero-filled.
void grow_line_buffer(LineBuffer* buffer, uint32_t needed);
// buffer_char for a character above 0x7F.
void buffer_wide_char(LineBuffer* buffer, uint32_t ch);
// Inline: the printer puts most of its characters through here.
inline void buffer_char(LineBuffer* buffer, uint32_t ch) {
  if (ch >= 0x80) {
    buffer_wide_char(buffer, ch);
    return;
  }
  if (buffer->length + 1 >= buffer->capacity) {
    grow_line_buffer(buffer, buffer->length + 1);
  }
  buffer->bytes[buffer->length++] = static_cast<char>(ch);
  ++buffer->columns;
}
// Appends each byte of the NUL-terminated string as one code point.
void buffer_string(LineBuffer* buffer, const char* text);
// Appends each of `count` bytes as one code point.
void buffer_bytes(LineBuffer* buffer, const char* bytes, uint32_t count);
// Appends `count` bytes that are the whole forms of `chars` characters, as they stand.
void buffer_utf8(LineBuffer* buffer, const char* bytes, uint32_t count, uint32_t chars);
// The characters of the pending line, decoded (for tests and checks).
std::u32string pending_chars(const LineBuffer* buffer);
// Frame 0's indent, a negative value taken as 0.
uint32_t effective_indent(const LineBuffer* buffer);
// Active frame value_start := length; returns it.
int32_t begin_value(LineBuffer* buffer);
void end_value(LineBuffer* buffer);
// Active frame literal_start := -1; returns -1.
int32_t clear_literal(LineBuffer* buffer);
// Opens (mark := length) or closes (mark := -1) a script string literal; returns the new mark.
int32_t toggle_literal(LineBuffer* buffer);

// Operations on the context's buffer (`doc->printer`), writing to `doc->output`.
bool line_wants_indent(DocContext* doc);
// Writes the pending line, if any, and always one line break.
void write_line_break(DocContext* doc, int32_t next_indent);
// Writes the pending line and a line break only when text is pending.
void close_line(DocContext* doc, int32_t next_indent);
// Wraps at the break position when the line has reached the wrap column; true when it tried.
bool wrap_if_full(DocContext* doc, int32_t indent);
// How many characters can still be appended, one after another, before wrap_if_full would
// find the line full (0 when it already would); at most UINT32_MAX.
uint32_t room_before_wrap(const DocContext* doc);
void wrap_at_break(DocContext* doc);
// Makes the current position the break position if the line still fits; returns whether it fits.
bool mark_break(DocContext* doc, int32_t indent);
// mark_break for a space inside an attribute value.
bool mark_value_break(DocContext* doc, int32_t indent, int32_t value_start, int32_t literal_start);
void break_inside_value(DocContext* doc);
// Position after skipping at most `indent` of `blanks` re-indented blanks, not beyond `end`.
uint32_t skip_reindent(uint32_t position, uint32_t end, int32_t indent, int32_t blanks);
// Turns wrapping off through the option store; returns the old `wrap` value for restore_wrap.
uint32_t suspend_wrap(DocContext* doc);
void restore_wrap(DocContext* doc, uint32_t old_wrap);

// Break class of a character: 0 none, 1 break before it, 2 break after it.
int punctuation_class(uint32_t ch);
int big5_punctuation_class(uint32_t code);

}  // namespace velk
