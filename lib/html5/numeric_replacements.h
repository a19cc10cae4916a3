// The code points that numeric character references in 0x80-0x9F stand for: the characters
// windows-1252 has at those bytes, which is what such references were written to mean.
#pragma once

#include <cstdint>
#include <span>

namespace velk::html5 {

struct NumericReplacement {
  uint32_t number;
  char32_t code_point;
};

// The 27 rows in number order; numbers without a row keep their value.
std::span<const NumericReplacement> numeric_replacement_rows();

}  // namespace velk::html5
