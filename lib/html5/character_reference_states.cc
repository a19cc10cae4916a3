// Character references in text and attribute values. The whole input is in memory, so the
// character reference states run as one call from the '&' to the end of the reference; the
// errors land where the states would report them.
#include "lib/html5/named_references.h"
#include "lib/html5/numeric_replacements.h"
#include "lib/html5/tokenizer_machine.h"

namespace velk::html5 {

using S = Machine;

namespace {

int digit_value(int c, bool hex) {
  if (is_ascii_digit(c)) {
    return c - '0';
  }
  if (hex && c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (hex && c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace

void S::flush_reference_text(size_t begin, size_t end) {
  if (in_attribute_value()) {
    append_input(*attribute_value, begin, end);
  } else {
    emit_run(begin, end);
  }
}

void S::flush_reference_code_point(char32_t c, size_t ampersand) {
  if (in_attribute_value()) {
    append_utf8(*attribute_value, c);
    return;
  }
  if (characters.data.empty()) {
    characters_start = ampersand;
  }
  append_utf8(characters.data, c);
}

void S::character_reference() {
  size_t ampersand = pos - 1;
  int c = peek();
  if (is_ascii_alphanumeric(c)) {
    named_character_reference(ampersand);
  } else if (c == '#') {
    ++pos;
    numeric_character_reference(ampersand);
  } else {
    flush_reference_text(ampersand, pos);
  }
}

void S::named_character_reference(size_t ampersand) {
  NamedMatch match = longest_named_reference(
      std::string_view(reinterpret_cast<const char*>(text) + pos, size - pos));
  if (match.row == nullptr) {
    // Letters and digits after an unknown name stay text; a ';' right after them is an error.
    while (pos < size && is_ascii_alphanumeric(static_cast<int>(text[pos]))) {
      ++pos;
    }
    flush_reference_text(ampersand, pos);
    if (peek() == ';') {
      error_at(pos, "unknown-named-character-reference");
    }
    return;
  }
  size_t end = pos + match.length;
  bool has_semicolon = match.row->name[match.length - 1] == ';';
  if (!has_semicolon && in_attribute_value()) {
    // In an attribute value "&copy=" or "&copyx" is left as written: old pages put such
    // text in URLs' query strings.
    int next = end < size ? static_cast<int>(text[end]) : kEof;
    if (next == '=' || is_ascii_alphanumeric(next)) {
      pos = end;
      flush_reference_text(ampersand, end);
      return;
    }
  }
  pos = end;
  if (!has_semicolon) {
    error_at(pos, "missing-semicolon-after-character-reference");
  }
  flush_reference_code_point(match.row->first, ampersand);
  if (match.row->second != 0) {
    flush_reference_code_point(match.row->second, ampersand);
  }
}

void S::numeric_character_reference(size_t ampersand) {
  bool hex = false;
  if (peek() == 'x' || peek() == 'X') {
    hex = true;
    ++pos;
  }
  size_t digits = pos;
  uint32_t number = 0;
  for (int d; (d = digit_value(peek(), hex)) >= 0; ++pos) {
    // Past U+10FFFF the exact value no longer matters; saturating keeps it from overflowing.
    number = number * (hex ? 16 : 10) + static_cast<uint32_t>(d);
    if (number > 0x10FFFF) {
      number = 0x110000;
    }
  }
  if (pos == digits) {
    error_at(pos, "absence-of-digits-in-numeric-character-reference");
    flush_reference_text(ampersand, pos);
    return;
  }
  if (peek() == ';') {
    ++pos;
  } else {
    error_at(pos, "missing-semicolon-after-character-reference");
  }
  char32_t c = number;
  if (number == 0) {
    error_at(pos, "null-character-reference");
    c = 0xFFFD;
  } else if (number > 0x10FFFF) {
    error_at(pos, "character-reference-outside-unicode-range");
    c = 0xFFFD;
  } else if (number >= 0xD800 && number <= 0xDFFF) {
    error_at(pos, "surrogate-character-reference");
    c = 0xFFFD;
  } else if (is_noncharacter(number)) {
    error_at(pos, "noncharacter-character-reference");
  } else if (number == 0x0D || (is_control(number) && !is_ascii_whitespace(number))) {
    error_at(pos, "control-character-reference");
    for (const NumericReplacement& row : numeric_replacement_rows()) {
      if (row.number == number) {
        c = row.code_point;
      }
    }
  }
  flush_reference_code_point(c, ampersand);
}

}  // namespace velk::html5
