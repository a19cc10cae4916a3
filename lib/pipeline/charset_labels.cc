// Finding a charset label in the label table.
#include "lib/pipeline/charset_labels.h"

namespace velk {
namespace {

bool is_ascii_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is lowered, so table labels must be in lower case. The NUL test stops a text
// longer than the label, as "utf-88" against "utf-8"; the last test rejects a mere prefix, as
// "utf".
bool equals_label(std::string_view text, const char* label) {
  size_t i = 0;
  for (; i < text.size(); ++i) {
    if (label[i] == '\0' || ascii_lower(text[i]) != label[i]) {
      return false;
    }
  }
  return label[i] == '\0';
}

}  // namespace

const CharsetLabel* lookup_charset_label(std::string_view label) {
  // A label of nothing but white space becomes empty and gets null, since no row is empty.
  while (!label.empty() && is_ascii_space(label.front())) {
    label.remove_prefix(1);
  }
  while (!label.empty() && is_ascii_space(label.back())) {
    label.remove_suffix(1);
  }
  for (const CharsetLabel& row : charset_label_rows()) {
    if (equals_label(label, row.label)) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace velk
