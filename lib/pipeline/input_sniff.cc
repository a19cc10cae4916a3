// Looking at a document's first bytes: its doctype and its XML declaration; and checking
// its bytes as UTF-8.
#include "lib/pipeline/input_sniff.h"

#include <cstdint>
#include <cstring>

namespace velk {
namespace {

// The high bit of each byte of a word: none set means eight ASCII bytes.
constexpr uint64_t kHighBits = 0x8080808080808080ULL;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A small cursor over the text with the steps the doctype and declaration need.
struct Cursor {
  std::string_view text;
  size_t pos = 0;

  bool at_end() const { return pos >= text.size(); }
  void skip_spaces() {
    while (!at_end() && is_space(text[pos])) {
      ++pos;
    }
  }
  // Consumes `word` (lower case) when the text has it here in any case.
  bool take_nocase(std::string_view word) {
    if (text.size() - pos < word.size()) {
      return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
      if (lower(text[pos + i]) != word[i]) {
        return false;
      }
    }
    pos += word.size();
    return true;
  }
  bool take(char c) {
    if (at_end() || text[pos] != c) {
      return false;
    }
    ++pos;
    return true;
  }
  // Steps past the next `end`; false when there is none.
  bool skip_past(std::string_view end) {
    const size_t found = text.find(end, pos);
    if (found == std::string_view::npos) {
      return false;
    }
    pos = found + end.size();
    return true;
  }
  // A quoted string; none when it is not quoted or not closed.
  std::optional<std::string_view> take_quoted() {
    if (at_end() || (text[pos] != '"' && text[pos] != '\'')) {
      return std::nullopt;
    }
    const size_t end = text.find(text[pos], pos + 1);
    if (end == std::string_view::npos) {
      return std::nullopt;
    }
    std::string_view value = text.substr(pos + 1, end - pos - 1);
    pos = end + 1;
    return value;
  }
};

bool equals_nocase(std::string_view a, std::string_view lower_b) {
  if (a.size() != lower_b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower_b[i]) {
      return false;
    }
  }
  return true;
}

// Steps over white space, comments and processing instructions (an XML declaration among
// them); false when the text ends inside one.
bool skip_prolog(Cursor* cursor) {
  for (;;) {
    cursor->skip_spaces();
    if (cursor->take_nocase("<!--")) {
      if (!cursor->skip_past("-->")) {
        return false;
      }
    } else if (cursor->take_nocase("<?")) {
      if (!cursor->skip_past(">")) {
        return false;
      }
    } else {
      return true;
    }
  }
}

}  // namespace

std::string ascii_view_of(std::string_view bytes, EncodingId encoding) {
  const bool utf16 = encoding == ENC_UTF16 || encoding == ENC_UTF16BE || encoding == ENC_UTF16LE;
  if (!utf16) {
    return std::string(bytes);
  }
  std::string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    const unsigned unit = encoding == ENC_UTF16LE ? first + 256u * second : 256u * first + second;
    text.push_back(unit < 0x80 ? static_cast<char>(unit) : '\x80');
  }
  return text;
}

bool declares_html5_doctype(std::string_view text) {
  Cursor cursor{text};
  if (!skip_prolog(&cursor) || !cursor.take_nocase("<!doctype")) {
    return false;
  }
  const size_t before_space = cursor.pos;
  cursor.skip_spaces();
  if (cursor.pos == before_space || !cursor.take_nocase("html")) {
    return false;
  }
  cursor.skip_spaces();
  if (cursor.take('>')) {
    return true;
  }
  if (!cursor.take_nocase("system")) {
    return false;
  }
  cursor.skip_spaces();
  std::optional<std::string_view> system_id = cursor.take_quoted();
  if (!system_id || !equals_nocase(*system_id, "about:legacy-compat")) {
    return false;
  }
  cursor.skip_spaces();
  return cursor.take('>');
}

std::optional<std::string> xml_declared_encoding(std::string_view text) {
  Cursor cursor{text};
  if (!cursor.take_nocase("<?xml") || cursor.at_end() || !is_space(text[cursor.pos])) {
    return std::nullopt;
  }
  const size_t end = text.find("?>", cursor.pos);
  if (end == std::string_view::npos) {
    return std::nullopt;
  }
  cursor.text = text.substr(0, end);
  // Pseudo-attributes: name = "value", in any order.
  for (;;) {
    cursor.skip_spaces();
    const size_t name_start = cursor.pos;
    while (!cursor.at_end() && !is_space(text[cursor.pos]) && text[cursor.pos] != '=') {
      ++cursor.pos;
    }
    std::string_view name = text.substr(name_start, cursor.pos - name_start);
    cursor.skip_spaces();
    if (name.empty() || !cursor.take('=')) {
      return std::nullopt;
    }
    cursor.skip_spaces();
    std::optional<std::string_view> value = cursor.take_quoted();
    if (!value) {
      return std::nullopt;
    }
    if (name == "encoding") {
      return std::string(*value);
    }
  }
}

bool is_valid_utf8(std::string_view bytes) {
  const size_t size = bytes.size();
  size_t i = 0;
  while (i < size) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      // Most of a page is ASCII: eight bytes at a time while no high bit is set.
      ++i;
      uint64_t word = 0;
      while (size - i >= sizeof word &&
             (std::memcpy(&word, bytes.data() + i, sizeof word), (word & kHighBits) == 0)) {
        i += sizeof word;
      }
      continue;
    }
    int length = 0;
    unsigned lower_bound = 0x80;
    unsigned upper_bound = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      lower_bound = b == 0xE0 ? 0xA0 : 0x80;
      upper_bound = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      lower_bound = b == 0xF0 ? 0x90 : 0x80;
      upper_bound = b == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    if (size - i < static_cast<size_t>(length)) {
      return false;
    }
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    if (second < lower_bound || second > upper_bound) {
      return false;
    }
    for (int k = 2; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if (next < 0x80 || next > 0xBF) {
        return false;
      }
    }
    i += static_cast<size_t>(length);
  }
  return true;
}

}  // namespace velk
