// The character-class table and the XML name-character classes.
#include "lib/lexer/char_classes.h"

#include "lib/lexer/xml_name_table.h"

namespace velk {
namespace {

// Process-wide, filled at every context creation; the bits are only ever ORed in.
uint8_t char_class_table[128];

// The characters must be ASCII, since the table has 128 entries and the byte is used as an index
// unchecked. The terminator ends the loop, so NUL never gets a class here.
void add_class(const char* chars, uint8_t bits) {
  for (const char* p = chars; *p != '\0'; ++p) {
    char_class_table[static_cast<unsigned char>(*p)] |= bits;
  }
}

void add_class_range(int first, int last, uint8_t bits) {
  for (int ch = first; ch <= last; ++ch) {
    char_class_table[ch] |= bits;
  }
}

bool has_class(int ch, uint8_t bits) {
  // The range test comes before the table read, so -1 for end of input never becomes an index.
  return ch >= 0 && ch <= 127 && (char_class_table[ch] & bits) != 0;
}

bool in_ranges(std::span<const CharRange> ranges, int ch) {
  // A negative code would turn into a huge unsigned value in the cast below. The -1 that next_utf8
  // gives for malformed bytes is turned away here.
  if (ch < 0) {
    return false;
  }
  const auto code = static_cast<uint32_t>(ch);
  // A linear scan: the lists are short and not all of them are in code order.
  for (const CharRange& range : ranges) {
    if (code >= range.first && code <= range.last) {
      return true;
    }
  }
  return false;
}

// Decodes one UTF-8 character at *p and advances; malformed bytes give -1.
int next_utf8(const unsigned char** p) {
  const unsigned char* s = *p;
  int count = 0;
  int ch = s[0];
  // The lead byte sets how many continuation bytes follow, and the mask keeps its payload bits.
  // For C3 A9 the count is 1 and ch starts as 3; adding 0x29 gives (3 << 6) | 0x29 = 0xE9.
  if (ch < 0x80) {
    count = 0;
  } else if ((ch & 0xE0) == 0xC0) {
    count = 1;
    ch &= 0x1F;
  } else if ((ch & 0xF0) == 0xE0) {
    count = 2;
    ch &= 0x0F;
  } else if ((ch & 0xF8) == 0xF0) {
    count = 3;
    ch &= 0x07;
  } else {
    *p = s + 1;
    return -1;
  }
  for (int i = 1; i <= count; ++i) {
    // The string's terminator fails this test too, so a sequence cut short stops there and the
    // bytes after it are not read. The pointer is left on the offending byte.
    if ((s[i] & 0xC0) != 0x80) {
      *p = s + i;
      return -1;
    }
    ch = (ch << 6) | (s[i] & 0x3F);
  }
  *p = s + count + 1;
  return ch;
}

}  // namespace

// Has to run before the char_is_ tests are used: until then the table is all zero and they answer
// false for every character.
void init_char_classes() {
  add_class("\r\n\f", CHAR_SPACE | CHAR_LINE_BREAK);
  add_class(" \t", CHAR_SPACE);
  add_class("-.:_", CHAR_NAME);
  add_class_range('0', '9', CHAR_DIGIT | CHAR_NAME);
  add_class_range('a', 'z', CHAR_LETTER | CHAR_NAME | CHAR_LOWER);
  add_class_range('A', 'Z', CHAR_LETTER | CHAR_NAME | CHAR_UPPER);
}

bool char_is_space(int ch) {
  return has_class(ch, CHAR_SPACE);
}
bool char_is_line_break(int ch) {
  return has_class(ch, CHAR_LINE_BREAK);
}
bool char_is_digit(int ch) {
  return has_class(ch, CHAR_DIGIT);
}
bool char_is_letter(int ch) {
  return has_class(ch, CHAR_LETTER);
}
bool char_is_name_char(int ch) {
  return has_class(ch, CHAR_NAME);
}
bool char_is_upper(int ch) {
  return has_class(ch, CHAR_UPPER);
}
bool char_is_lower(int ch) {
  return has_class(ch, CHAR_LOWER);
}

int ascii_lower(int ch) {
  return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch;
}
int ascii_upper(int ch) {
  return ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch;
}

bool xml_name_start_char(int ch) {
  return in_ranges(xml_base_chars(), ch) || in_ranges(xml_ideographics(), ch);
}

bool xml_name_char(int ch) {
  return xml_name_start_char(ch) || in_ranges(xml_digits(), ch) ||
         in_ranges(xml_combining_chars(), ch) || in_ranges(xml_extenders(), ch) || ch == '.' ||
         ch == '-' || ch == '_' || ch == ':';
}

bool is_xml_name(const char* text) {
  if (text == nullptr || *text == '\0') {
    return false;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  const int first = next_utf8(&p);
  // Only letters count as start characters in xml_name_start_char, so "_" and ":" are let in here.
  // A malformed first character is -1 and fails all three tests.
  if (!xml_name_start_char(first) && first != '_' && first != ':') {
    return false;
  }
  while (*p != '\0') {
    if (!xml_name_char(next_utf8(&p))) {
      return false;
    }
  }
  return true;
}

}  // namespace velk
