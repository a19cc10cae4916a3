// The XML name-character classes; the ASCII class table is built in the header.
#include "lib/tree/char_classes.h"

#include "lib/tree/xml_name_table.h"

namespace velk {
namespace {

bool in_ranges(std::span<const CharRange> ranges, int ch) {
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
