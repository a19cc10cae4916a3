// Lookups over the encoding label rows.
#include "lib/html5/encoding_labels.h"

#include <string>

namespace velk::html5 {

namespace {

bool is_label_space(char c) {
  return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

}  // namespace

std::string_view encoding_for_label(std::string_view label) {
  // Trimming only narrows the view, so the caller's bytes stay as they are.
  while (!label.empty() && is_label_space(label.front())) {
    label.remove_prefix(1);
  }
  while (!label.empty() && is_label_space(label.back())) {
    label.remove_suffix(1);
  }
  // The rows are in lower case, so a lowered copy can be compared directly: " UTF-8 " is looked up
  // as "utf-8".
  std::string lower(label);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c + 0x20);
    }
  }
  for (const EncodingLabel& row : encoding_label_rows()) {
    if (lower == row.label) {
      return row.name;
    }
  }
  return {};
}

// Matches case exactly, so pass a canonical name, not a label.
int velk_encoding_for(std::string_view name) {
  for (const VelkEncoding& row : velk_encoding_rows()) {
    if (name == row.name) {
      return row.id;
    }
  }
  return -1;
}

}  // namespace velk::html5
