// Colours as the contrast check reads them: the sixteen colour names and "#rrggbb".
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace velk {

struct Colour {
  int red = 0;
  int green = 0;
  int blue = 0;
};

struct ColourName {
  const char* name;
  int red;
  int green;
  int blue;
};

// The colour names in their fixed order.
std::span<const ColourName> colour_names();

// The first colour name within which `text` occurs (with case); else a text of exactly
// seven characters, "#" and three pairs of hexadecimal digits; else none.
std::optional<Colour> colour_from_text(std::string_view text);
// (R * 299 + G * 587 + B * 114) / 1000.
int brightness(const Colour& colour);
// Brightness differs by more than 180 and the channels by more than 500 in sum.
bool contrast_ok(const Colour& background, const Colour& foreground);

}  // namespace velk
