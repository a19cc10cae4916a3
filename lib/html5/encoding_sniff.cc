// The byte-order mark check and the prescan of a document's first bytes for a <meta>
// declaration. The prescan reads bytes, not characters: the encoding is not known yet, and
// every encoding it can find is ASCII-compatible.
#include "lib/html5/encoding_sniff.h"

#include <string>

#include "lib/html5/encoding_labels.h"

namespace velk::html5 {

namespace {

constexpr size_t kPrescanLength = 1024;

bool is_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_letter(char c) { return is_upper(c) || (c >= 'a' && c <= 'z'); }
char lower(char c) { return is_upper(c) ? static_cast<char>(c + 0x20) : c; }

bool starts_with_nocase(std::string_view bytes, size_t at, std::string_view word) {
  if (bytes.size() - at < word.size()) {
    return false;
  }
  for (size_t i = 0; i < word.size(); ++i) {
    if (lower(bytes[at + i]) != word[i]) {
      return false;
    }
  }
  return true;
}

// Reads one attribute of a tag the way the prescan does; false when there is none (at '>')
// or when the bytes run out.
struct AttributeReader {
  std::string_view bytes;
  size_t pos = 0;
  bool ended = false;  // the bytes ran out

  bool at_end() {
    if (pos >= bytes.size()) {
      ended = true;
      return true;
    }
    return false;
  }

  bool next(std::string& name, std::string& value) {
    name.clear();
    value.clear();
    while (!at_end() && (is_space(bytes[pos]) || bytes[pos] == '/')) {
      ++pos;
    }
    if (at_end() || bytes[pos] == '>') {
      return false;
    }
    // The name runs to '=', white space, '/' or '>'; a leading '=' belongs to it.
    for (;; ++pos) {
      if (at_end()) {
        return false;
      }
      char c = bytes[pos];
      if (c == '=' && !name.empty()) {
        ++pos;
        return read_value(value);
      }
      if (is_space(c)) {
        break;
      }
      if (c == '/' || c == '>') {
        return true;
      }
      name.push_back(lower(c));
    }
    while (!at_end() && is_space(bytes[pos])) {
      ++pos;
    }
    if (at_end()) {
      return false;
    }
    if (bytes[pos] != '=') {
      return true;
    }
    ++pos;
    return read_value(value);
  }

  bool read_value(std::string& value) {
    while (!at_end() && is_space(bytes[pos])) {
      ++pos;
    }
    if (at_end()) {
      return false;
    }
    char c = bytes[pos];
    if (c == '"' || c == '\'') {
      for (++pos; !at_end(); ++pos) {
        if (bytes[pos] == c) {
          ++pos;
          return true;
        }
        value.push_back(lower(bytes[pos]));
      }
      return false;
    }
    if (c == '>') {
      return true;
    }
    for (; !at_end(); ++pos) {
      if (is_space(bytes[pos]) || bytes[pos] == '>') {
        return true;
      }
      value.push_back(lower(bytes[pos]));
    }
    return false;
  }
};

// The attributes of a <meta> from `reader.pos` on; the declared label, or none.
std::optional<std::string> meta_label(AttributeReader& reader, const PrescanRules& rules) {
  std::string seen = " ";  // names met so far, each followed by a space
  std::string name;
  std::string value;
  bool got_pragma = false;
  int need_pragma = -1;  // unknown until a content or charset attribute is met
  std::string charset;
  while (reader.next(name, value)) {
    if (seen.find(" " + name + " ") != std::string::npos) {
      continue;
    }
    seen += name + " ";
    if (name == "http-equiv") {
      got_pragma = got_pragma || value == "content-type";
    } else if (name == "content" && charset.empty()) {
      const std::optional<std::string_view> label = label_from_meta_content(value);
      if (label && rules.known_label(*label)) {
        charset = *label;
        need_pragma = 1;
      }
    } else if (name == "charset") {
      charset = value;
      need_pragma = 0;
    }
  }
  if ((reader.ended && rules.reach == PRESCAN_STANDARD) || need_pragma == -1 ||
      (need_pragma == 1 && !got_pragma) || !rules.known_label(charset)) {
    return std::nullopt;
  }
  return charset;
}

bool is_encoding_label(std::string_view label) {
  return !encoding_for_label(label).empty();
}

// Skips the attributes of any other tag.
void skip_attributes(AttributeReader& reader) {
  std::string name;
  std::string value;
  while (reader.next(name, value)) {
  }
}

}  // namespace

std::string_view sniff_byte_order_mark(std::string_view bytes, size_t* length) {
  std::string_view name;
  size_t size = 0;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    name = "UTF-8";
    size = 3;
  } else if (bytes.substr(0, 2) == "\xFE\xFF") {
    name = "UTF-16BE";
    size = 2;
  } else if (bytes.substr(0, 2) == "\xFF\xFE") {
    name = "UTF-16LE";
    size = 2;
  }
  if (length != nullptr) {
    *length = size;
  }
  return name;
}

std::optional<std::string_view> label_from_meta_content(std::string_view content) {
  size_t pos = 0;
  for (;;) {
    // Find the next "charset" that is followed, after white space, by '='.
    size_t found = std::string_view::npos;
    for (size_t i = pos; i + 7 <= content.size(); ++i) {
      if (starts_with_nocase(content, i, "charset")) {
        found = i;
        break;
      }
    }
    if (found == std::string_view::npos) {
      return std::nullopt;
    }
    pos = found + 7;
    while (pos < content.size() && is_space(content[pos])) {
      ++pos;
    }
    if (pos < content.size() && content[pos] == '=') {
      break;
    }
  }
  ++pos;
  while (pos < content.size() && is_space(content[pos])) {
    ++pos;
  }
  if (pos >= content.size()) {
    return std::nullopt;
  }
  char c = content[pos];
  if (c == '"' || c == '\'') {
    size_t close = content.find(c, pos + 1);
    if (close == std::string_view::npos) {
      return std::nullopt;
    }
    return content.substr(pos + 1, close - pos - 1);
  }
  size_t end = pos;
  while (end < content.size() && !is_space(content[end]) && content[end] != ';') {
    ++end;
  }
  return content.substr(pos, end - pos);
}

std::string_view encoding_from_meta_content(std::string_view content) {
  const std::optional<std::string_view> label = label_from_meta_content(content);
  return label ? encoding_for_label(*label) : std::string_view();
}

std::string_view prescan_meta_charset(std::string_view bytes) {
  const std::optional<std::string> label =
      prescan_meta_label(bytes, PrescanRules{is_encoding_label, PRESCAN_STANDARD});
  if (!label) {
    return {};
  }
  const std::string_view name = encoding_for_label(*label);
  // A declaration read in an ASCII-compatible encoding cannot mean UTF-16.
  if (name == "UTF-16BE" || name == "UTF-16LE") {
    return "UTF-8";
  }
  if (name == "x-user-defined") {
    return "windows-1252";
  }
  return name;
}

std::optional<std::string> prescan_meta_label(std::string_view bytes, const PrescanRules& rules) {
  if (rules.reach == PRESCAN_FIRST_BYTES) {
    bytes = bytes.substr(0, kPrescanLength);
  }
  // Comments do not count against the limit: pages often open with a long licence comment
  // and declare their charset right after it. A construct that starts inside the limit is
  // read to its end.
  size_t in_comments = 0;
  for (size_t pos = 0; pos < bytes.size() && pos - in_comments < kPrescanLength; ++pos) {
    if (bytes.compare(pos, 4, "<!--") == 0) {
      // To the '>' of the first "-->" after the "<!--"; "<!-->" closes itself.
      size_t close = bytes.find("-->", pos + 2);
      if (close == std::string_view::npos) {
        return {};
      }
      in_comments += close + 3 - pos;
      pos = close + 2;
      continue;
    }
    if (starts_with_nocase(bytes, pos, "<meta") && pos + 5 < bytes.size() &&
        (is_space(bytes[pos + 5]) || bytes[pos + 5] == '/')) {
      AttributeReader reader{bytes, pos + 5};
      std::optional<std::string> found = meta_label(reader, rules);
      if (found) {
        return found;
      }
      if (reader.ended) {
        return {};
      }
      pos = reader.pos;
      continue;
    }
    size_t name_at = pos + 1 < bytes.size() && bytes[pos + 1] == '/' ? pos + 2 : pos + 1;
    if (bytes[pos] == '<' && name_at < bytes.size() && is_letter(bytes[name_at])) {
      size_t end = name_at;
      while (end < bytes.size() && !is_space(bytes[end]) && bytes[end] != '>') {
        ++end;
      }
      AttributeReader reader{bytes, end};
      skip_attributes(reader);
      if (reader.ended) {
        return {};
      }
      pos = reader.pos;
      continue;
    }
    if (bytes.compare(pos, 2, "<!") == 0 || bytes.compare(pos, 2, "</") == 0 ||
        bytes.compare(pos, 2, "<?") == 0) {
      size_t close = bytes.find('>', pos + 2);
      if (close == std::string_view::npos) {
        return {};
      }
      pos = close;
    }
  }
  return {};
}

bool is_valid_utf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    int extra;
    uint32_t value;
    uint32_t minimum;
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, value = b & 0x1F, minimum = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, value = b & 0x0F, minimum = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, value = b & 0x07, minimum = 0x10000;
    } else {
      return false;
    }
    if (bytes.size() - i <= static_cast<size_t>(extra)) {
      return false;
    }
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      return false;
    }
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

SniffedEncoding sniff_encoding(std::string_view bytes) {
  std::string_view name = sniff_byte_order_mark(bytes);
  if (!name.empty()) {
    return {name, SNIFF_BYTE_ORDER_MARK};
  }
  name = prescan_meta_charset(bytes);
  if (!name.empty()) {
    return {name, SNIFF_META};
  }
  if (is_valid_utf8(bytes)) {
    return {"UTF-8", SNIFF_VALID_UTF8};
  }
  return {"windows-1252", SNIFF_DEFAULT};
}

}  // namespace velk::html5
