// Decoding and encoding through the single-byte code page maps.
#include "lib/io/single_byte.h"

namespace velk {
namespace {

// clang-format off
// ISO-8859-15 differs from Latin-1 in these eight positions: byte, character
struct Latin0Change {
  int byte;
  int ch;
};
constexpr Latin0Change kLatin0Changes[] = {
    {0xA4, 0x20AC},
    {0xA6, 0x0160},
    {0xA8, 0x0161},
    {0xB4, 0x017D},
    {0xB8, 0x017E},
    {0xBC, 0x0152},
    {0xBD, 0x0153},
    {0xBE, 0x0178},
};
// clang-format on

// The byte 0x80 + i of the first entry equal to ch, or -1.
int search_table(std::span<const uint16_t> table, int ch) {
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i] == ch) {
      return 0x80 + static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

int decode_latin0(int c) {
  for (const Latin0Change& change : kLatin0Changes) {
    if (change.byte == c) {
      return change.ch;
    }
  }
  return c;
}

int decode_mac(int c) {
  return (c >= 0x80 && c <= 0xFF) ? mac_table()[static_cast<size_t>(c - 0x80)] : c;
}

int decode_ibm858(int c) {
  return (c >= 0x80 && c <= 0xFF) ? ibm858_table()[static_cast<size_t>(c - 0x80)] : c;
}

int decode_win1252(int c) {
  return (c >= 0x80 && c <= 0x9F) ? win1252_table()[static_cast<size_t>(c - 0x80)] : c;
}

int encode_latin0(int ch) {
  for (const Latin0Change& change : kLatin0Changes) {
    if (change.ch == ch) {
      return change.byte;
    }
    // The Latin-1 character that lost its position has no byte here.
    if (change.byte == ch) {
      return -1;
    }
  }
  return (ch >= 0 && ch < 0x100) ? ch : -1;
}

int encode_mac(int ch) {
  if (ch >= 0 && ch < 0x80) {
    return ch;
  }
  return search_table(mac_table(), ch);
}

int encode_ibm858(int ch) {
  if (ch >= 0 && ch < 0x80) {
    return ch;
  }
  return search_table(ibm858_table(), ch);
}

int encode_win1252(int ch) {
  if ((ch >= 0 && ch < 0x80) || (ch >= 0xA0 && ch <= 0xFF)) {
    return ch;
  }
  return search_table(win1252_table(), ch);
}

}  // namespace velk
