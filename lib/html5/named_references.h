// The named character references of HTML and the longest-match lookup the tokenizer uses.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace velk::html5 {

struct NamedReference {
  const char* name;  // without the '&'; ends with ';' unless it is a legacy form
  char32_t first;
  char32_t second;  // 0 when the reference stands for one code point
};

// The 2,231 rows in the order of their source.
std::span<const NamedReference> named_reference_rows();

struct NamedMatch {
  const NamedReference* row = nullptr;  // null when no name matches
  size_t length = 0;                     // code points of `text` the name covers
};

// The longest row name that is a prefix of `text` (the input after an '&').
NamedMatch longest_named_reference(std::string_view text);

}  // namespace velk::html5
