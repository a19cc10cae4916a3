// The tokenizer's working state (the machine), shared by the files that hold its states (one file per state
// family). Nothing outside lib/html5/ includes this header.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "lib/html5/input_preprocess.h"
#include "lib/html5/name_index.h"
#include "lib/html5/token.h"
#include "lib/html5/tokenizer.h"

namespace velk::html5 {

// Every state of the tokenizer; the first six match TokenizerState.
enum MachineState : uint8_t {
  STATE_DATA,
  STATE_RCDATA,
  STATE_RAWTEXT,
  STATE_SCRIPT_DATA,
  STATE_PLAINTEXT,
  STATE_CDATA_SECTION,
  STATE_TAG_OPEN,
  STATE_END_TAG_OPEN,
  STATE_TAG_NAME,
  STATE_RCDATA_LESS_THAN_SIGN,
  STATE_RCDATA_END_TAG_OPEN,
  STATE_RCDATA_END_TAG_NAME,
  STATE_RAWTEXT_LESS_THAN_SIGN,
  STATE_RAWTEXT_END_TAG_OPEN,
  STATE_RAWTEXT_END_TAG_NAME,
  STATE_SCRIPT_DATA_LESS_THAN_SIGN,
  STATE_SCRIPT_DATA_END_TAG_OPEN,
  STATE_SCRIPT_DATA_END_TAG_NAME,
  STATE_SCRIPT_DATA_ESCAPE_START,
  STATE_SCRIPT_DATA_ESCAPE_START_DASH,
  STATE_SCRIPT_DATA_ESCAPED,
  STATE_SCRIPT_DATA_ESCAPED_DASH,
  STATE_SCRIPT_DATA_ESCAPED_DASH_DASH,
  STATE_SCRIPT_DATA_ESCAPED_LESS_THAN_SIGN,
  STATE_SCRIPT_DATA_ESCAPED_END_TAG_OPEN,
  STATE_SCRIPT_DATA_ESCAPED_END_TAG_NAME,
  STATE_SCRIPT_DATA_DOUBLE_ESCAPE_START,
  STATE_SCRIPT_DATA_DOUBLE_ESCAPED,
  STATE_SCRIPT_DATA_DOUBLE_ESCAPED_DASH,
  STATE_SCRIPT_DATA_DOUBLE_ESCAPED_DASH_DASH,
  STATE_SCRIPT_DATA_DOUBLE_ESCAPED_LESS_THAN_SIGN,
  STATE_SCRIPT_DATA_DOUBLE_ESCAPE_END,
  STATE_BEFORE_ATTRIBUTE_NAME,
  STATE_ATTRIBUTE_NAME,
  STATE_AFTER_ATTRIBUTE_NAME,
  STATE_BEFORE_ATTRIBUTE_VALUE,
  STATE_ATTRIBUTE_VALUE_DOUBLE_QUOTED,
  STATE_ATTRIBUTE_VALUE_SINGLE_QUOTED,
  STATE_ATTRIBUTE_VALUE_UNQUOTED,
  STATE_AFTER_ATTRIBUTE_VALUE_QUOTED,
  STATE_SELF_CLOSING_START_TAG,
  STATE_BOGUS_COMMENT,
  STATE_MARKUP_DECLARATION_OPEN,
  STATE_COMMENT_START,
  STATE_COMMENT_START_DASH,
  STATE_COMMENT,
  STATE_COMMENT_LESS_THAN_SIGN,
  STATE_COMMENT_LESS_THAN_SIGN_BANG,
  STATE_COMMENT_LESS_THAN_SIGN_BANG_DASH,
  STATE_COMMENT_LESS_THAN_SIGN_BANG_DASH_DASH,
  STATE_COMMENT_END_DASH,
  STATE_COMMENT_END,
  STATE_COMMENT_END_BANG,
  STATE_DOCTYPE,
  STATE_BEFORE_DOCTYPE_NAME,
  STATE_DOCTYPE_NAME,
  STATE_AFTER_DOCTYPE_NAME,
  STATE_AFTER_DOCTYPE_PUBLIC_KEYWORD,
  STATE_BEFORE_DOCTYPE_PUBLIC_IDENTIFIER,
  STATE_DOCTYPE_PUBLIC_IDENTIFIER_DOUBLE_QUOTED,
  STATE_DOCTYPE_PUBLIC_IDENTIFIER_SINGLE_QUOTED,
  STATE_AFTER_DOCTYPE_PUBLIC_IDENTIFIER,
  STATE_BETWEEN_DOCTYPE_PUBLIC_AND_SYSTEM_IDENTIFIERS,
  STATE_AFTER_DOCTYPE_SYSTEM_KEYWORD,
  STATE_BEFORE_DOCTYPE_SYSTEM_IDENTIFIER,
  STATE_DOCTYPE_SYSTEM_IDENTIFIER_DOUBLE_QUOTED,
  STATE_DOCTYPE_SYSTEM_IDENTIFIER_SINGLE_QUOTED,
  STATE_AFTER_DOCTYPE_SYSTEM_IDENTIFIER,
  STATE_BOGUS_DOCTYPE,
  STATE_CDATA_SECTION_BRACKET,
  STATE_CDATA_SECTION_END,
  STATE_COUNT,
};

inline constexpr int kEof = -1;

inline bool is_ascii_whitespace(int c) { return c == '\t' || c == '\n' || c == '\f' || c == ' '; }
inline bool is_ascii_upper(int c) { return c >= 'A' && c <= 'Z'; }
inline bool is_ascii_lower(int c) { return c >= 'a' && c <= 'z'; }
inline bool is_ascii_alpha(int c) { return is_ascii_upper(c) || is_ascii_lower(c); }
inline bool is_ascii_digit(int c) { return c >= '0' && c <= '9'; }
inline bool is_ascii_alphanumeric(int c) { return is_ascii_alpha(c) || is_ascii_digit(c); }
inline bool is_ascii_hex_digit(int c) {
  return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
inline int to_ascii_lower(int c) { return is_ascii_upper(c) ? c + 0x20 : c; }
inline bool is_continuation_byte(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// The first index from `pos` up to `limit` whose byte is `a`, `b` or NUL, or `limit`. Text
// runs are most of a page, so they are scanned a word at a time: in each word, the bytes equal
// to a target become zero, and the lowest zero byte found that way is the first match.
inline size_t scan_to(const unsigned char* text, size_t pos, size_t limit, unsigned char a,
                      unsigned char b) {
  if (pos >= limit) {
    return pos;  // past the end once the end of input was consumed
  }
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHigh = 0x8080808080808080ULL;
    auto zero_bytes = [](uint64_t v) { return (v - kOnes) & ~v & kHigh; };
    while (limit - pos >= sizeof(uint64_t)) {
      uint64_t word = 0;
      std::memcpy(&word, text + pos, sizeof word);
      const uint64_t hits =
          zero_bytes(word) | zero_bytes(word ^ (kOnes * a)) | zero_bytes(word ^ (kOnes * b));
      if (hits != 0) {
        return pos + static_cast<size_t>(std::countr_zero(hits) / 8);
      }
      pos += sizeof word;
    }
  }
  while (pos < limit && text[pos] != a && text[pos] != b && text[pos] != 0) {
    ++pos;
  }
  return pos;
}

// Appends c as UTF-8; a lone surrogate keeps its three-byte form.
inline void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Clears a token for reuse, keeping the capacity of its strings.
void reset_token(Token& token, TokenKind kind);
void swap_tokens(Token& a, Token& b);

struct Machine {
  PreprocessedInput input;
  const unsigned char* text = nullptr;  // input.text.data()
  size_t size = 0;
  size_t pos = 0;  // the next character to consume; size + 1 once the end was consumed
  size_t next_stream_error = 0;  // into input.errors
  size_t stream_error_index = 0;  // input.errors[next_stream_error].index, or past the end
  size_t line_hint = 0;
  // The last position found, so that columns on a long line are counted from there.
  size_t column_line = static_cast<size_t>(-1);
  size_t column_index = 0;
  int column_count = 1;
  ErrorSink* errors = nullptr;

  MachineState state = STATE_DATA;
  MachineState return_state = STATE_DATA;  // where a character reference goes back to
  std::string last_start_tag;
  bool cdata_allowed = false;

  Token characters;  // the run being collected, handed out before `current`
  size_t characters_start = 0;
  Token current;  // the tag, comment or doctype being built, then the one emitted
  size_t token_start = 0;
  bool token_ready = false;
  bool end_emitted = false;

  std::string temporary_buffer;  // ASCII letters only: end tag names and "script"
  std::string* attribute_value = nullptr;  // where value characters go
  std::string discarded_value;  // the value of a dropped duplicate attribute
  // The current tag's attribute names once it has many, so that finding duplicates stays
  // linear on tags with thousands of attributes.
  NameIndex attribute_names;

  // Input. The text is UTF-8 (a lone surrogate in its three-byte form); positions are byte
  // offsets, and a character beyond ASCII is decoded only when a state consumes it.
  int consume() {
    if (pos >= size) {
      pos = size + 1;
      return kEof;
    }
    if (pos >= stream_error_index) {
      report_stream_errors_through(pos);
    }
    const unsigned char b = text[pos];
    if (b < 0x80) {
      ++pos;
      return b;
    }
    return consume_multibyte();
  }
  int consume_multibyte();
  // Steps back over the character just consumed (or the end of input).
  void reconsume() {
    --pos;
    while (pos > 0 && pos < size && is_continuation_byte(text[pos])) {
      --pos;
    }
  }
  // The byte `ahead` bytes on: the states only compare it with ASCII characters, which no
  // byte of a longer sequence can equal.
  int peek(size_t ahead = 0) const {
    return pos + ahead < size ? static_cast<int>(text[pos + ahead]) : kEof;
  }
  // Where a scanning loop must stop so the next stream error is reported by consume().
  size_t scan_limit() const { return stream_error_index < size ? stream_error_index : size; }
  // Reports the input stream's errors up to `index`, each once and before any parse error at
  // the same character.
  void report_stream_errors_through(size_t index);
  bool starts_with_ascii(std::string_view word, bool ignore_case) const;

  // Errors: at the character just consumed, or at a given index.
  void error(const char* code) { error_at(pos > 0 ? pos - 1 : 0, code); }
  void error_at(size_t index, const char* code);
  Position position(size_t index);

  // Emission.
  void emit_char(char32_t c) {
    if (characters.data.empty()) {
      characters_start = pos > 0 ? pos - 1 : 0;
    }
    append_utf8(characters.data, c);
  }
  void emit_ascii(std::string_view s, size_t start);
  void emit_run(size_t begin, size_t end);
  void emit_current();
  void emit_tag();
  void emit_end_of_file();
  void switch_to(MachineState s) { state = s; }
  void start_tag_token(TokenKind kind);
  void start_comment(std::string_view data);
  void start_doctype();
  void start_attribute();
  void finish_attribute_name();
  void append_attribute_name(char32_t c) { append_utf8(current.attributes.back().name, c); }
  void append_attribute_value(char32_t c) { append_utf8(*attribute_value, c); }
  // Appends the input's bytes [begin, end) as they stand.
  void append_input(std::string& out, size_t begin, size_t end) const {
    out.append(reinterpret_cast<const char*>(text) + begin, end - begin);
  }
  bool appropriate_end_tag() const {
    return !last_start_tag.empty() && current.name == last_start_tag;
  }
  bool in_attribute_value() const {
    return return_state == STATE_ATTRIBUTE_VALUE_DOUBLE_QUOTED ||
           return_state == STATE_ATTRIBUTE_VALUE_SINGLE_QUOTED ||
           return_state == STATE_ATTRIBUTE_VALUE_UNQUOTED;
  }

  void run();

  // Text states (tokenizer.cc).
  void data_state();
  void plaintext_state();
  void cdata_section_state();
  void cdata_section_bracket_state();
  void cdata_section_end_state();

  // Raw text and script data (text_states.cc).
  void rcdata_state();
  void rawtext_state();
  void script_data_state();
  void less_than_sign_in(MachineState text_state, MachineState end_tag_open);
  void end_tag_open_in(MachineState text_state, MachineState end_tag_name);
  void end_tag_name_in(MachineState text_state);
  void rcdata_less_than_sign_state();
  void rcdata_end_tag_open_state();
  void rcdata_end_tag_name_state();
  void rawtext_less_than_sign_state();
  void rawtext_end_tag_open_state();
  void rawtext_end_tag_name_state();
  void script_data_less_than_sign_state();
  void script_data_end_tag_open_state();
  void script_data_end_tag_name_state();
  void script_data_escape_start_state();
  void script_data_escape_start_dash_state();
  void script_data_escaped_state();
  void script_data_escaped_dash_state();
  void script_data_escaped_dash_dash_state();
  void script_data_escaped_less_than_sign_state();
  void script_data_escaped_end_tag_open_state();
  void script_data_escaped_end_tag_name_state();
  void script_data_double_escape_start_state();
  void script_data_double_escaped_state();
  void script_data_double_escaped_dash_state();
  void script_data_double_escaped_dash_dash_state();
  void script_data_double_escaped_less_than_sign_state();
  void script_data_double_escape_end_state();
  void double_escape_boundary(MachineState if_script, MachineState otherwise);

  // Tags and attributes (tag_states.cc).
  void tag_open_state();
  void end_tag_open_state();
  void tag_name_state();
  void before_attribute_name_state();
  void attribute_name_state();
  void after_attribute_name_state();
  void before_attribute_value_state();
  void attribute_value_quoted_state(int quote);
  void attribute_value_double_quoted_state() { attribute_value_quoted_state('"'); }
  void attribute_value_single_quoted_state() { attribute_value_quoted_state('\''); }
  void attribute_value_unquoted_state();
  void after_attribute_value_quoted_state();
  void self_closing_start_tag_state();

  // Comments and doctypes (comment_states.cc).
  void bogus_comment_state();
  void markup_declaration_open_state();
  void comment_start_state();
  void comment_start_dash_state();
  void comment_state();
  void comment_less_than_sign_state();
  void comment_less_than_sign_bang_state();
  void comment_less_than_sign_bang_dash_state();
  void comment_less_than_sign_bang_dash_dash_state();
  void comment_end_dash_state();
  void comment_end_state();
  void comment_end_bang_state();
  void doctype_state();
  void before_doctype_name_state();
  void doctype_name_state();
  void after_doctype_name_state();
  void after_doctype_keyword(bool is_public);
  void after_doctype_public_keyword_state() { after_doctype_keyword(true); }
  void after_doctype_system_keyword_state() { after_doctype_keyword(false); }
  void before_doctype_identifier(bool is_public);
  void before_doctype_public_identifier_state() { before_doctype_identifier(true); }
  void before_doctype_system_identifier_state() { before_doctype_identifier(false); }
  void doctype_identifier_quoted(bool is_public, int quote);
  void doctype_public_identifier_double_quoted_state() { doctype_identifier_quoted(true, '"'); }
  void doctype_public_identifier_single_quoted_state() { doctype_identifier_quoted(true, '\''); }
  void doctype_system_identifier_double_quoted_state() { doctype_identifier_quoted(false, '"'); }
  void doctype_system_identifier_single_quoted_state() { doctype_identifier_quoted(false, '\''); }
  void after_doctype_public_identifier_state();
  void between_doctype_public_and_system_identifiers_state();
  void after_doctype_system_identifier_state();
  void bogus_doctype_state();
  void eof_in_doctype();

  // Character references (character_reference_states.cc): called with the '&' consumed and
  // return_state set; leaves pos where the return state goes on.
  void character_reference();
  void named_character_reference(size_t ampersand);
  void numeric_character_reference(size_t ampersand);
  void flush_reference_text(size_t begin, size_t end);
  void flush_reference_code_point(char32_t c, size_t ampersand);
};

}  // namespace velk::html5
