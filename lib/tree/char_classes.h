// The ASCII character classes of the lexer and the XML 1.0 name-character classes.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace velk {

// clang-format off
inline constexpr uint8_t CHAR_DIGIT      = 0x01;
inline constexpr uint8_t CHAR_LETTER     = 0x02;
inline constexpr uint8_t CHAR_NAME       = 0x04;
inline constexpr uint8_t CHAR_SPACE      = 0x08;
inline constexpr uint8_t CHAR_LINE_BREAK = 0x10;
inline constexpr uint8_t CHAR_LOWER      = 0x20;
inline constexpr uint8_t CHAR_UPPER      = 0x40;
// clang-format on

// The class bits of each ASCII character, built at compile time so that the per-character
// tests below are one inline load.
struct CharClassTable {
  uint8_t bits[128] = {};
};

constexpr CharClassTable make_char_class_table() {
  CharClassTable table;
  for (const char ch : {'\r', '\n', '\f'}) {
    table.bits[static_cast<unsigned char>(ch)] |= CHAR_SPACE | CHAR_LINE_BREAK;
  }
  table.bits[static_cast<unsigned char>(' ')] |= CHAR_SPACE;
  table.bits[static_cast<unsigned char>('\t')] |= CHAR_SPACE;
  for (const char ch : {'-', '.', ':', '_'}) {
    table.bits[static_cast<unsigned char>(ch)] |= CHAR_NAME;
  }
  for (int ch = '0'; ch <= '9'; ++ch) {
    table.bits[ch] |= CHAR_DIGIT | CHAR_NAME;
  }
  for (int ch = 'a'; ch <= 'z'; ++ch) {
    table.bits[ch] |= CHAR_LETTER | CHAR_NAME | CHAR_LOWER;
  }
  for (int ch = 'A'; ch <= 'Z'; ++ch) {
    table.bits[ch] |= CHAR_LETTER | CHAR_NAME | CHAR_UPPER;
  }
  return table;
}

inline constexpr CharClassTable kCharClassTable = make_char_class_table();

inline bool char_has_class(int ch, uint8_t bits) {
  return ch >= 0 && ch <= 127 && (kCharClassTable.bits[ch] & bits) != 0;
}

// Each is true when ch is at most 127 and carries the class bit; false for -1 and above 127.
inline bool char_is_space(int ch) {
  return char_has_class(ch, CHAR_SPACE);
}
inline bool char_is_line_break(int ch) {
  return char_has_class(ch, CHAR_LINE_BREAK);
}
inline bool char_is_digit(int ch) {
  return char_has_class(ch, CHAR_DIGIT);
}
inline bool char_is_letter(int ch) {
  return char_has_class(ch, CHAR_LETTER);
}
inline bool char_is_name_char(int ch) {
  return char_has_class(ch, CHAR_NAME);
}
inline bool char_is_upper(int ch) {
  return char_has_class(ch, CHAR_UPPER);
}
inline bool char_is_lower(int ch) {
  return char_has_class(ch, CHAR_LOWER);
}

// ASCII-only case mapping; every other value is returned unchanged.
inline int ascii_lower(int ch) {
  return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch;
}
inline int ascii_upper(int ch) {
  return ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch;
}

// XML 1.0 Letter (BaseChar or Ideographic).
bool xml_name_start_char(int ch);
// XML 1.0 Letter, Digit, CombiningChar or Extender, or ".", "-", "_", ":".
bool xml_name_char(int ch);
// A non-empty UTF-8 string whose first character is an XML letter, "_" or ":" and whose
// other characters are XML name characters.
bool is_xml_name(const char* text);

}  // namespace velk
