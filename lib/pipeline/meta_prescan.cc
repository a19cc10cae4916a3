// The meta prescan: a small scanner over bytes that knows just enough markup to find the
// meta elements before the real parse starts.
#include "lib/pipeline/meta_prescan.h"

#include <vector>

#include "lib/pipeline/charset_labels.h"

namespace velk {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_nocase(std::string_view text, size_t pos, std::string_view word) {
  if (text.size() - pos < word.size()) {
    return false;
  }
  for (size_t i = 0; i < word.size(); ++i) {
    if (lower(text[pos + i]) != word[i]) {
      return false;
    }
  }
  return true;
}

struct PrescanAttribute {
  std::string name;
  std::string value;
};

class Prescanner {
 public:
  explicit Prescanner(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::string> run() {
    while (pos_ < bytes_.size()) {
      if (bytes_.compare(pos_, 4, "<!--") == 0) {
        skip_comment();
      } else if (starts_with_nocase(bytes_, pos_, "<meta") && pos_ + 5 < bytes_.size() &&
                 (is_space(bytes_[pos_ + 5]) || bytes_[pos_ + 5] == '/')) {
        pos_ += 6;
        if (std::optional<std::string> found = read_meta()) {
          return found;
        }
      } else if (at_tag_start()) {
        skip_tag();
      } else if (bytes_.compare(pos_, 2, "<!") == 0 || bytes_.compare(pos_, 2, "</") == 0 ||
                 bytes_.compare(pos_, 2, "<?") == 0) {
        skip_to_gt();
      }
      ++pos_;
    }
    return std::nullopt;
  }

 private:
  // Leaves pos_ on the ">" of the "-->" whose hyphens follow the "<".
  void skip_comment() {
    const size_t end = bytes_.find("-->", pos_ + 2);
    pos_ = end == std::string_view::npos ? bytes_.size() : end + 2;
  }

  bool at_tag_start() const {
    if (bytes_[pos_] != '<' || pos_ + 1 >= bytes_.size()) {
      return false;
    }
    if (is_letter(bytes_[pos_ + 1])) {
      return true;
    }
    return bytes_[pos_ + 1] == '/' && pos_ + 2 < bytes_.size() && is_letter(bytes_[pos_ + 2]);
  }

  // A tag other than meta: its name, then its attributes, read only to be stepped over.
  void skip_tag() {
    while (pos_ < bytes_.size() && !is_space(bytes_[pos_]) && bytes_[pos_] != '>') {
      ++pos_;
    }
    PrescanAttribute attribute;
    while (read_attribute(&attribute)) {
    }
  }

  void skip_to_gt() {
    const size_t end = bytes_.find('>', pos_);
    pos_ = end == std::string_view::npos ? bytes_.size() : end;
  }

  std::optional<std::string> read_meta() {
    std::vector<std::string> seen;
    bool got_pragma = false;
    int need_pragma = -1;  // unknown, no, yes
    std::optional<std::string> charset;
    PrescanAttribute attribute;
    while (read_attribute(&attribute)) {
      bool repeated = false;
      for (const std::string& name : seen) {
        repeated = repeated || name == attribute.name;
      }
      if (repeated) {
        continue;
      }
      seen.push_back(attribute.name);
      if (attribute.name == "http-equiv" && attribute.value == "content-type") {
        got_pragma = true;
      } else if (attribute.name == "content" && !charset) {
        charset = charset_from_content_type(attribute.value);
        if (charset) {
          need_pragma = 1;
        }
      } else if (attribute.name == "charset") {
        charset = attribute.value;
        need_pragma = 0;
      }
    }
    if (need_pragma < 0 || (need_pragma == 1 && !got_pragma) || !charset ||
        lookup_charset_label(*charset) == nullptr) {
      return std::nullopt;
    }
    return charset;
  }

  // One attribute of a tag, names and values lower-cased; false at the tag's end or the
  // end of the bytes. pos_ is left on the ">" that ends the tag.
  bool read_attribute(PrescanAttribute* attribute) {
    attribute->name.clear();
    attribute->value.clear();
    while (pos_ < bytes_.size() && (is_space(bytes_[pos_]) || bytes_[pos_] == '/')) {
      ++pos_;
    }
    if (pos_ >= bytes_.size() || bytes_[pos_] == '>') {
      return false;
    }
    for (;;) {
      if (pos_ >= bytes_.size()) {
        return false;
      }
      const char c = bytes_[pos_];
      if (c == '=' && !attribute->name.empty()) {
        ++pos_;
        return read_value(attribute);
      }
      if (is_space(c)) {
        while (pos_ < bytes_.size() && is_space(bytes_[pos_])) {
          ++pos_;
        }
        if (pos_ < bytes_.size() && bytes_[pos_] == '=') {
          ++pos_;
          return read_value(attribute);
        }
        return true;
      }
      if (c == '/' || c == '>') {
        return true;
      }
      attribute->name.push_back(lower(c));
      ++pos_;
    }
  }

  bool read_value(PrescanAttribute* attribute) {
    while (pos_ < bytes_.size() && is_space(bytes_[pos_])) {
      ++pos_;
    }
    if (pos_ >= bytes_.size()) {
      return false;
    }
    const char quote = bytes_[pos_];
    if (quote == '"' || quote == '\'') {
      for (++pos_; pos_ < bytes_.size(); ++pos_) {
        if (bytes_[pos_] == quote) {
          ++pos_;
          return true;
        }
        attribute->value.push_back(lower(bytes_[pos_]));
      }
      return false;
    }
    if (quote == '>') {
      return true;
    }
    for (; pos_ < bytes_.size(); ++pos_) {
      if (is_space(bytes_[pos_]) || bytes_[pos_] == '>') {
        return true;
      }
      attribute->value.push_back(lower(bytes_[pos_]));
    }
    return false;
  }

  std::string_view bytes_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<std::string> prescan_meta_charset(std::string_view bytes) {
  return Prescanner(bytes.substr(0, kPrescanLength)).run();
}

std::optional<std::string> charset_from_content_type(std::string_view content) {
  size_t pos = 0;
  for (;;) {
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
    // "charset" not followed by "=": look again from here.
  }
  ++pos;
  while (pos < content.size() && is_space(content[pos])) {
    ++pos;
  }
  if (pos >= content.size()) {
    return std::nullopt;
  }
  const char quote = content[pos];
  if (quote == '"' || quote == '\'') {
    const size_t end = content.find(quote, pos + 1);
    if (end == std::string_view::npos) {
      return std::nullopt;
    }
    return std::string(content.substr(pos + 1, end - pos - 1));
  }
  size_t end = pos;
  while (end < content.size() && !is_space(content[end]) && content[end] != ';') {
    ++end;
  }
  return std::string(content.substr(pos, end - pos));
}

}  // namespace velk
