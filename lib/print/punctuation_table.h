// The punctuation table behind punctuation_class; shared inside lib/print only.
#pragma once

#include <cstdint>
#include <span>

namespace velk {

// Unicode general categories that give a break class.
enum PunctuationCategory : uint8_t {
  PUNCT_NONE = 0,
  PUNCT_PC = 1,   // connector
  PUNCT_PD = 2,   // dash
  PUNCT_PE = 3,   // close
  PUNCT_PS = 4,   // open
  PUNCT_PI = 5,   // initial quote
  PUNCT_PF = 6,   // final quote
  PUNCT_PO = 7,   // other punctuation
  PUNCT_ZS = 8,   // space separator
  PUNCT_ZL = 9,   // line separator
  PUNCT_ZP = 10,  // paragraph separator
};

struct PunctuationEntry {
  uint32_t code_point;
  PunctuationCategory category;
};

// All rows, sorted by code point, the closing zero pair included.
std::span<const PunctuationEntry> punctuation_table();

}  // namespace velk
