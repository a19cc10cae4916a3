// Lookups over the encoding table.
#include "lib/io/encodings.h"

#include "lib/io/strings.h"

namespace velk {
namespace {

// clang-format off
// id, option value name, written name
constexpr EncodingDef kEncodings[] = {
    {ENC_ASCII,    "ascii",    "us-ascii"},
    {ENC_LATIN0,   "latin0",   "iso-8859-15"},
    {ENC_LATIN1,   "latin1",   "iso-8859-1"},
    {ENC_UTF8,     "utf8",     "utf-8"},
    {ENC_MAC,      "mac",      "macintosh"},
    {ENC_WIN1252,  "win1252",  "windows-1252"},
    {ENC_IBM858,   "ibm858",   "ibm00858"},
    {ENC_UTF16LE,  "utf16le",  "utf-16"},
    {ENC_UTF16BE,  "utf16be",  "utf-16"},
    {ENC_UTF16,    "utf16",    "utf-16"},
    {ENC_BIG5,     "big5",     "big5"},
    {ENC_SHIFTJIS, "shiftjis", "shift_jis"},
    {ENC_ISO2022,  "iso2022",  nullptr},
    {ENC_RAW,      "raw",      nullptr},
};
// clang-format on
static_assert(std::size(kEncodings) == kEncodingCount);

// Matches on the id field rather than indexing, so a negative or too large id finds no row and
// gives null, which the callers pass on as a null name.
const EncodingDef* find_by_id(int id) {
  for (const EncodingDef& row : kEncodings) {
    if (row.id == id) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole run.
std::span<const EncodingDef> encoding_table() {
  return kEncodings;
}

const char* encoding_iana_name(int id) {
  const EncodingDef* row = find_by_id(id);
  return row ? row->iana_name : nullptr;
}

const char* encoding_option_name(int id) {
  const EncodingDef* row = find_by_id(id);
  return row ? row->option_name : nullptr;
}

int encoding_id_by_option_name(const char* name) {
  if (name == nullptr) {
    return -1;
  }
  for (const EncodingDef& row : kEncodings) {
    // Only the option name is compared: "UTF8" gives ENC_UTF8, but "utf-8" gives -1. Written names
    // could not pick a row, since utf16le, utf16be and utf16 share "utf-16".
    if (cstr_compare_nocase(row.option_name, name) == 0) {
      return row.id;
    }
  }
  return -1;
}

}  // namespace velk
