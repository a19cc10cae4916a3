// The line buffer: one pending output line, its break position, its indentation frames and
// the rules that turn the printer's requests into written lines.
#include "lib/print/line_buffer.h"

#include <algorithm>
#include <cstring>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/output_stream.h"
#include "lib/print/punctuation_table.h"

namespace velk {
namespace {

constexpr uint32_t kInitialCapacity = 256;
constexpr uint32_t kWrapSuspended = 0xFFFFFFFF;

uint32_t wrap_column(const DocContext* doc) { return option_number(doc->options, OPT_WRAP); }

// A mark "lies before the break position": it is 0 (set on an earlier line) or it is
// positive and below break_pos.
bool mark_before_break(int32_t mark, uint32_t break_pos) {
  return mark == 0 || (mark > 0 && static_cast<uint32_t>(mark) < break_pos);
}

// Whether a line written up to `end` stops inside an open script string literal.
bool literal_open_at(int32_t literal_start, uint32_t end) {
  return literal_start == 0 || (literal_start >= 1 && static_cast<uint32_t>(literal_start) < end);
}

void put(DocContext* doc, uint32_t ch) { stream_put_char(static_cast<int>(ch), doc->output); }

void write_indent_if_wanted(DocContext* doc) {
  if (!line_wants_indent(doc)) {
    return;
  }
  LineBuffer* buffer = &doc->printer;
  const uint32_t indent = effective_indent(buffer);
  if (indent > buffer->indent_budget) {
    buffer->indent_budget = 0;
    return;
  }
  buffer->indent_budget -= indent;
  stream_put_repeated(' ', indent, doc->output);
}

void write_chars(DocContext* doc, uint32_t end) {
  stream_put_char_bytes(doc->printer.bytes.data(), end, doc->output);
}

// Characters in bytes[0, end): every byte that is not a continuation byte starts one.
uint32_t count_chars(const char* bytes, uint32_t end) {
  uint32_t count = 0;
  for (uint32_t i = 0; i < end; ++i) {
    count += (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80 ? 1 : 0;
  }
  return count;
}

void reset_frame(IndentFrame* frame) { *frame = IndentFrame{}; }

// Bookkeeping after text left the buffer: the next frame takes over, and the marks are
// rebased onto the rest of the line.
void after_write(LineBuffer* buffer) {
  IndentFrame* frame = &buffer->frames[0];
  if (buffer->use_next == 1) {
    buffer->frames[0] = buffer->frames[1];
    reset_frame(&buffer->frames[1]);
  }
  int32_t* marks[2] = {&frame->value_start, &frame->literal_start};
  for (int32_t* mark : marks) {
    if (buffer->break_pos != 0) {
      if (*mark > static_cast<int32_t>(buffer->break_pos)) {
        *mark -= static_cast<int32_t>(buffer->break_pos);
      }
    } else if (*mark > 0) {
      // The value or literal began on a line already written.
      *mark = 0;
    }
  }
  buffer->use_next = 0;
  buffer->break_pos = 0;
}

// Moves the text after the break position to the front. Outside attribute values the
// spaces at the break are dropped: they were the break itself.
void shift_rest(LineBuffer* buffer) {
  if (buffer->length > buffer->break_pos) {
    uint32_t from = buffer->break_pos;
    if (!mark_before_break(buffer->frames[0].value_start, buffer->break_pos)) {
      while (from < buffer->length && buffer->bytes[from] == ' ') {
        ++from;
        ++buffer->break_pos;
      }
    }
    buffer->columns -= count_chars(buffer->bytes.data(), from);
    std::copy(buffer->bytes.begin() + from, buffer->bytes.begin() + buffer->length,
              buffer->bytes.begin());
    buffer->length -= buffer->break_pos;
  } else {
    buffer->length = 0;
    buffer->columns = 0;
  }
  after_write(buffer);
}

bool line_is_full(const DocContext* doc) {
  const LineBuffer* buffer = &doc->printer;
  return effective_indent(buffer) + buffer->columns >= wrap_column(doc);
}

}  // namespace

void line_buffer_init(LineBuffer* buffer) {
  buffer->bytes.clear();
  buffer->capacity = 0;
  buffer->length = 0;
  buffer->columns = 0;
  buffer->break_pos = 0;
  buffer->use_next = 0;
  reset_frame(&buffer->frames[0]);
  reset_frame(&buffer->frames[1]);
  buffer->indent_budget = UINT64_MAX;
}

void set_indent_budget(LineBuffer* buffer, uint64_t document_size) {
  buffer->indent_budget = kIndentBytesPerInputByte * document_size + kIndentBudgetFloor;
}

void line_buffer_release(LineBuffer* buffer) {
  std::vector<char>().swap(buffer->bytes);
  line_buffer_init(buffer);
}

void grow_line_buffer(LineBuffer* buffer, uint32_t needed) {
  if (needed < buffer->capacity) {
    return;
  }
  uint64_t capacity = buffer->capacity == 0 ? kInitialCapacity : buffer->capacity;
  while (capacity <= needed) {
    capacity *= 2;
  }
  buffer->bytes.resize(static_cast<size_t>(capacity), 0);
  buffer->capacity = static_cast<uint32_t>(capacity);
}

void buffer_string(LineBuffer* buffer, const char* text) {
  buffer_bytes(buffer, text, static_cast<uint32_t>(std::strlen(text)));
}

void buffer_wide_char(LineBuffer* buffer, uint32_t ch) {
  if (buffer->length + kCharBytesMax >= buffer->capacity) {
    grow_line_buffer(buffer, buffer->length + kCharBytesMax);
  }
  buffer->length +=
      static_cast<uint32_t>(put_char_bytes(ch, buffer->bytes.data() + buffer->length));
  ++buffer->columns;
}

void buffer_bytes(LineBuffer* buffer, const char* bytes, uint32_t count) {
  grow_line_buffer(buffer, buffer->length + count);
  // ASCII is its own form; a byte above 0x7F is the code point of that value, which takes
  // two bytes.
  uint32_t ascii = 0;
  while (ascii < count && static_cast<unsigned char>(bytes[ascii]) < 0x80) {
    ++ascii;
  }
  std::memcpy(buffer->bytes.data() + buffer->length, bytes, ascii);
  buffer->length += ascii;
  buffer->columns += ascii;
  for (uint32_t i = ascii; i < count; ++i) {
    buffer_char(buffer, static_cast<unsigned char>(bytes[i]));
  }
}

void buffer_utf8(LineBuffer* buffer, const char* bytes, uint32_t count, uint32_t chars) {
  grow_line_buffer(buffer, buffer->length + count);
  std::memcpy(buffer->bytes.data() + buffer->length, bytes, count);
  buffer->length += count;
  buffer->columns += chars;
}

std::u32string pending_chars(const LineBuffer* buffer) {
  std::u32string chars;
  for (size_t pos = 0; pos < buffer->length;) {
    chars.push_back(read_char_bytes(buffer->bytes.data(), &pos));
  }
  return chars;
}

uint32_t effective_indent(const LineBuffer* buffer) {
  int32_t indent = buffer->frames[0].indent;
  return indent < 0 ? 0 : static_cast<uint32_t>(indent);
}

int32_t begin_value(LineBuffer* buffer) {
  int32_t start = static_cast<int32_t>(buffer->length);
  buffer->frames[buffer->use_next].value_start = start;
  return start;
}

void end_value(LineBuffer* buffer) { buffer->frames[buffer->use_next].value_start = -1; }

int32_t clear_literal(LineBuffer* buffer) {
  buffer->frames[buffer->use_next].literal_start = -1;
  return -1;
}

int32_t toggle_literal(LineBuffer* buffer) {
  int32_t* mark = &buffer->frames[buffer->use_next].literal_start;
  *mark = *mark >= 0 ? -1 : static_cast<int32_t>(buffer->length);
  return *mark;
}

bool line_wants_indent(DocContext* doc) {
  const LineBuffer* buffer = &doc->printer;
  if (effective_indent(buffer) == 0) {
    return false;
  }
  // A continuation of an attribute value keeps the column the value gave it.
  if (mark_before_break(buffer->frames[0].value_start, buffer->break_pos) &&
      option_number(doc->options, OPT_INDENT_ATTRIBUTES) == 0) {
    return false;
  }
  return !mark_before_break(buffer->frames[0].literal_start, buffer->break_pos);
}

void wrap_at_break(DocContext* doc) {
  LineBuffer* buffer = &doc->printer;
  if (buffer->break_pos == 0) {
    return;
  }
  write_indent_if_wanted(doc);
  write_chars(doc, buffer->break_pos);
  if (literal_open_at(buffer->frames[0].literal_start, buffer->break_pos)) {
    put(doc, '\\');
  }
  put(doc, '\n');
  shift_rest(buffer);
}

bool wrap_if_full(DocContext* doc, int32_t indent) {
  if (!line_is_full(doc)) {
    return false;
  }
  wrap_at_break(doc);
  if (doc->printer.frames[0].indent < 0) {
    doc->printer.frames[0].indent = indent;
  }
  return true;
}

uint32_t room_before_wrap(const DocContext* doc) {
  uint64_t used = uint64_t{effective_indent(&doc->printer)} + doc->printer.columns;
  uint64_t wrap = wrap_column(doc);
  return used >= wrap ? 0 : static_cast<uint32_t>(std::min<uint64_t>(wrap - used, UINT32_MAX));
}

void close_line(DocContext* doc, int32_t next_indent) {
  LineBuffer* buffer = &doc->printer;
  if (buffer->length == 0) {
    return;
  }
  // One wrap at most: the rest may still be longer than the wrap column.
  bool wrapped = false;
  if (line_is_full(doc)) {
    wrapped = buffer->break_pos != 0;
    wrap_at_break(doc);
  }
  // A wrap that left only the dropped break spaces has already ended the line; writing it
  // again would add an empty line that no one asked for.
  if (!(wrapped && buffer->length == 0)) {
    write_indent_if_wanted(doc);
    write_chars(doc, buffer->length);
    if (literal_open_at(buffer->frames[0].literal_start, buffer->length)) {
      put(doc, '\\');
    }
    after_write(buffer);
    put(doc, '\n');
  }
  buffer->frames[0].indent = next_indent;
  buffer->length = 0;
  buffer->columns = 0;
}

void write_line_break(DocContext* doc, int32_t next_indent) {
  if (doc->printer.length > 0) {
    close_line(doc, next_indent);
    return;
  }
  put(doc, '\n');
  doc->printer.frames[0].indent = next_indent;
}

bool mark_break(DocContext* doc, int32_t indent) {
  LineBuffer* buffer = &doc->printer;
  bool fits = static_cast<uint32_t>(buffer->columns + indent) < wrap_column(doc);
  if (fits) {
    if (buffer->frames[0].indent < 0) {
      buffer->frames[0].indent = indent;
    }
    buffer->break_pos = buffer->length;
  } else if (buffer->use_next == 0) {
    // The line keeps its earlier break; the line after the next wrap gets this indent.
    buffer->frames[1].indent = indent;
    buffer->use_next = 1;
  }
  return fits;
}

bool mark_value_break(DocContext* doc, int32_t indent, int32_t value_start,
                      int32_t literal_start) {
  LineBuffer* buffer = &doc->printer;
  int32_t was_next = buffer->use_next;
  bool fits = mark_break(doc, indent);
  if (!fits && was_next == 0) {
    // Marks beyond the kept break belong to the line after the wrap.
    int32_t pos = static_cast<int32_t>(buffer->break_pos);
    int32_t* from[2] = {&buffer->frames[0].value_start, &buffer->frames[0].literal_start};
    int32_t* to[2] = {&buffer->frames[1].value_start, &buffer->frames[1].literal_start};
    for (int i = 0; i < 2; ++i) {
      if (*from[i] > pos) {
        *to[i] = *from[i] - pos;
        *from[i] = -1;
      }
    }
  }
  IndentFrame* active = &buffer->frames[buffer->use_next];
  active->value_start = value_start;
  active->literal_start = literal_start;
  return fits;
}

void break_inside_value(DocContext* doc) {
  LineBuffer* buffer = &doc->printer;
  write_indent_if_wanted(doc);
  write_chars(doc, buffer->break_pos);
  put(doc, literal_open_at(buffer->frames[0].literal_start, buffer->break_pos) ? '\\' : ' ');
  put(doc, '\n');
  shift_rest(buffer);
}

uint32_t skip_reindent(uint32_t position, uint32_t end, int32_t indent, int32_t blanks) {
  if (blanks <= 0) {
    return position;
  }
  uint32_t skip = static_cast<uint32_t>(std::min(blanks, std::max(indent, 0)));
  return std::min(position + skip, std::max(position, end));
}

uint32_t suspend_wrap(DocContext* doc) {
  uint32_t old_wrap = wrap_column(doc);
  option_set_int(doc, OPT_WRAP, static_cast<int>(kWrapSuspended));
  return old_wrap;
}

void restore_wrap(DocContext* doc, uint32_t old_wrap) {
  option_set_int(doc, OPT_WRAP, static_cast<int>(old_wrap));
}

int punctuation_class(uint32_t ch) {
  std::span<const PunctuationEntry> rows = punctuation_table();
  // The closing zero pair is not part of the sorted search range.
  auto sorted = rows.first(rows.size() - 1);
  auto before = [](const PunctuationEntry& row, uint32_t c) { return row.code_point < c; };
  auto it = std::lower_bound(sorted.begin(), sorted.end(), ch, before);
  if (it == sorted.end() || it->code_point != ch) {
    return 0;
  }
  return it->category == PUNCT_PS || it->category == PUNCT_PI ? 1 : 2;
}

int big5_punctuation_class(uint32_t code) {
  if ((code >> 8) != 0xA1) {
    return 0;
  }
  return (code & 1) != 0 && code > 0xA15C && code < 0xA1AD ? 1 : 2;
}

}  // namespace velk
