// The XML 1.0 character classes as sorted code point ranges (folder-internal).
#pragma once

#include <cstdint>
#include <span>

namespace velk {

struct CharRange {
  uint32_t first;
  uint32_t last;
};

std::span<const CharRange> xml_base_chars();
std::span<const CharRange> xml_ideographics();
std::span<const CharRange> xml_combining_chars();
std::span<const CharRange> xml_digits();
std::span<const CharRange> xml_extenders();

}  // namespace velk
