// The ASCII character classes of the lexer and the XML 1.0 name-character classes.
#pragma once

#include <cstdint>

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

// Fills the process-wide 128-entry class table; filling it again changes nothing.
void init_char_classes();

// Each is true when ch is at most 127 and carries the class bit; false for -1 and above 127.
bool char_is_space(int ch);
bool char_is_line_break(int ch);
bool char_is_digit(int ch);
bool char_is_letter(int ch);
bool char_is_name_char(int ch);
bool char_is_upper(int ch);
bool char_is_lower(int ch);

// ASCII-only case mapping; every other value is returned unchanged.
int ascii_lower(int ch);
int ascii_upper(int ch);

// XML 1.0 Letter (BaseChar or Ideographic).
bool xml_name_start_char(int ch);
// XML 1.0 Letter, Digit, CombiningChar or Extender, or ".", "-", "_", ":".
bool xml_name_char(int ch);
// A non-empty UTF-8 string whose first character is an XML letter, "_" or ":" and whose
// other characters are XML name characters.
bool is_xml_name(const char* text);

}  // namespace velk
