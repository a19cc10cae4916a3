// A recursive-descent JSON reader; the conformance files are trusted, so errors only need to
// stop it, not to be reported in detail.
#include "tests/tokenizer_suite/json_reader.h"

#include <charconv>
#include <cstdio>

namespace velk::suite {

// Turns JSON text into a tree of JsonValue nodes and offers helpers for loading files and writing
// UTF-8. The parse_json function starts a Reader, whose value method calls itself for nested
// arrays and objects. All its methods share one position in the text, and each moves it past what
// it has consumed. The first failure returns false through every level, with its message kept in
// the reader. Lookup by key is a linear scan that gives the first match, or null if there is none.
const JsonValue* JsonValue::find(std::u32string_view key) const {
  for (const auto& [name, value] : members) {
    if (name == key) {
      return &value;
    }
  }
  return nullptr;
}

namespace {

struct Reader {
  std::string_view text;
  size_t pos = 0;
  std::string error;

  void skip_space() {
    while (pos < text.size() &&
           (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r' || text[pos] == '\t')) {
      ++pos;
    }
  }
  bool fail(const char* what) {
    error = std::string(what) + " at byte " + std::to_string(pos);
    return false;
  }
  bool expect(std::string_view word) {
    if (text.substr(pos, word.size()) != word) {
      return fail("unexpected text");
    }
    pos += word.size();
    return true;
  }
  // Needs exactly four hex digits. The check on end catches a number that stops early: "12G4"
  // parses as 0x12 without an error code, but ends after two characters.
  bool hex4(uint32_t& value) {
    if (pos + 4 > text.size()) {
      return fail("short \\u escape");
    }
    auto [end, ec] = std::from_chars(text.data() + pos, text.data() + pos + 4, value, 16);
    if (ec != std::errc() || end != text.data() + pos + 4) {
      return fail("bad \\u escape");
    }
    pos += 4;
    return true;
  }
  // One UTF-8 sequence of the file.
  char32_t utf8_char() {
    // The lead byte gives the number of continuation bytes, each adding six bits: E2 82 AC gives
    // 2, then 0x82, then 0x20AC.
    auto b = static_cast<unsigned char>(text[pos++]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    for (int i = 0; i < extra && pos < text.size(); ++i) {
      c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    return c;
  }
  // Must be called with pos on the opening quote, which is skipped unchecked; on success pos is
  // just past the closing one.
  bool string(std::u32string& out) {
    ++pos;  // the opening quote
    while (pos < text.size() && text[pos] != '"') {
      if (text[pos] != '\\') {
        out.push_back(utf8_char());
        continue;
      }
      ++pos;
      if (pos >= text.size()) {
        return fail("unfinished escape");
      }
      char e = text[pos++];
      switch (e) {
        case 'n': out.push_back('\n'); break;
        case 't': out.push_back('\t'); break;
        case 'r': out.push_back('\r'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'u': {
          uint32_t value = 0;
          if (!hex4(value)) {
            return false;
          }
          // A surrogate pair is one code point; a lone surrogate stays as it is.
          if (value >= 0xD800 && value <= 0xDBFF && text.substr(pos, 2) == "\\u") {
            size_t save = pos;
            pos += 2;
            uint32_t low = 0;
            if (hex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
              // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
              // 0x1F600.
              value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
            } else {
              // The second escape is no low surrogate, so step back and let the loop read it again
              // as a character of its own.
              pos = save;
            }
          }
          out.push_back(value);
          break;
        }
        // Covers the quote, backslash and slash, which stand for themselves; an unknown escape
        // also yields its own letter.
        default: out.push_back(static_cast<unsigned char>(e));
      }
    }
    if (pos >= text.size()) {
      return fail("unfinished string");
    }
    ++pos;
    return true;
  }
  // Picks the kind from the first character and fills out in place. On failure, out may be left
  // partly filled.
  bool value(JsonValue& out) {
    skip_space();
    if (pos >= text.size()) {
      return fail("missing value");
    }
    char c = text[pos];
    if (c == '"') {
      out.kind = JsonValue::STRING;
      return string(out.string);
    }
    if (c == '{') {
      out.kind = JsonValue::OBJECT;
      ++pos;
      skip_space();
      if (pos < text.size() && text[pos] == '}') {
        ++pos;
        return true;
      }
      for (;;) {
        skip_space();
        if (pos >= text.size() || text[pos] != '"') {
          return fail("missing member name");
        }
        // The reference stays valid through the recursion, because nested values grow their own
        // vectors and not this one.
        auto& member = out.members.emplace_back();
        if (!string(member.first)) {
          return false;
        }
        skip_space();
        if (!expect(":") || !value(member.second)) {
          return false;
        }
        skip_space();
        if (pos < text.size() && text[pos] == ',') {
          ++pos;
          // Another member must follow the comma, so {"a":1,} fails with "missing member name".
          continue;
        }
        return expect("}");
      }
    }
    if (c == '[') {
      out.kind = JsonValue::ARRAY;
      ++pos;
      skip_space();
      if (pos < text.size() && text[pos] == ']') {
        ++pos;
        return true;
      }
      for (;;) {
        if (!value(out.items.emplace_back())) {
          return false;
        }
        skip_space();
        if (pos < text.size() && text[pos] == ',') {
          ++pos;
          continue;
        }
        return expect("]");
      }
    }
    if (c == 't') {
      out.kind = JsonValue::BOOLEAN;
      out.boolean = true;
      return expect("true");
    }
    if (c == 'f') {
      out.kind = JsonValue::BOOLEAN;
      return expect("false");
    }
    if (c == 'n') {
      // Sets no kind, so a null keeps the one the JsonValue already had.
      return expect("null");
    }
    // Anything else is tried as a number; from_chars stops at the first character that does not
    // fit, such as a comma, and pos moves there.
    out.kind = JsonValue::NUMBER;
    auto [end, ec] = std::from_chars(text.data() + pos, text.data() + text.size(), out.number);
    if (ec != std::errc()) {
      return fail("bad number");
    }
    pos = static_cast<size_t>(end - text.data());
    return true;
  }
};

}  // namespace

// Reads a single value and does not look at text after it; error is written only on failure.
bool parse_json(std::string_view text, JsonValue& out, std::string& error) {
  Reader reader;
  reader.text = text;
  if (!reader.value(out)) {
    error = reader.error;
    return false;
  }
  return true;
}

// Appends to out without clearing it, so pass an empty string to get just the file.
bool read_file(const std::string& path, std::string& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    return false;
  }
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    out.append(buffer, n);
  }
  std::fclose(f);
  return true;
}

// Picks one to four bytes by size, the reverse of utf8_char: 0x20AC becomes E2 82 AC. A lone
// surrogate kept by the reader takes the three-byte form.
std::string to_utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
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
  return out;
}

}  // namespace velk::suite
