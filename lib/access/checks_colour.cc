// Colour checks: the contrast of text and link colours against the background colour, and
// the reminder that colour alone must not carry information.
#include <cstdlib>

#include "lib/access/access_checks.h"
#include "lib/access/colour.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// Returns -1 for anything but a hexadecimal digit, which callers must rule out before doing
// arithmetic with the result.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// clang-format off
// attribute, message
struct ColourAttribute {
  AttributeId id;
  MessageCode code;
};
// The background attribute has no row here, so foreground_message gives 0 for it and the contrast
// loop passes over it.
constexpr ColourAttribute kForegrounds[] = {
  {ATTR_TEXT,  ACC_2_2_1_1},
  {ATTR_LINK,  ACC_2_2_1_2},
  {ATTR_ALINK, ACC_2_2_1_3},
  {ATTR_VLINK, ACC_2_2_1_4},
};

// element, message
constexpr ElementCode kColourAlone[] = {
  {TAG_IMG,    ACC_2_1_1_1},
  {TAG_APPLET, ACC_2_1_1_2},
  {TAG_OBJECT, ACC_2_1_1_3},
  {TAG_SCRIPT, ACC_2_1_1_4},
  {TAG_INPUT,  ACC_2_1_1_5},
};
// clang-format on

MessageCode foreground_message(AttributeId id) {
  for (const ColourAttribute& row : kForegrounds) {
    if (row.id == id) {
      return row.code;
    }
  }
  return static_cast<MessageCode>(0);
}

}  // namespace

std::optional<Colour> colour_from_text(std::string_view text) {
  for (const ColourName& row : colour_names()) {
    if (text_contains(row.name, text)) {
      return Colour{row.red, row.green, row.blue};
    }
  }
  // Past the names only the form "#rrggbb" is read; a short form such as "#fff" has four
  // characters and gives no colour.
  if (text.size() != 7 || text[0] != '#') {
    return std::nullopt;
  }
  int channels[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    // Channel i takes the digits at 1 + 2i and 2 + 2i, so "#ff8000" becomes 255, 128, 0.
    const int high = hex_digit(text[1 + 2 * i]);
    const int low = hex_digit(text[2 + 2 * i]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    channels[i] = high * 16 + low;
  }
  return Colour{channels[0], channels[1], channels[2]};
}

int brightness(const Colour& colour) {
  // The weights add up to 1000, so the result stays within 0 to 255; pure red gives 76245 / 1000 =
  // 76.
  return (colour.red * 299 + colour.green * 587 + colour.blue * 114) / 1000;
}

bool contrast_ok(const Colour& background, const Colour& foreground) {
  const int brightness_difference = std::abs(brightness(background) - brightness(foreground));
  const int colour_difference = std::abs(background.red - foreground.red) +
                                std::abs(background.green - foreground.green) +
                                std::abs(background.blue - foreground.blue);
  // Both limits are strict and both must be passed. Red on white differs by 510 in colour but only
  // by 255 - 76 = 179 in brightness, so it fails; blue on white passes with 226 and 510.
  return brightness_difference > 180 && colour_difference > 500;
}

void check_colour_contrast(AccessRun& run, const Node* node) {
  if (!priority3(run)) {
    return;
  }
  // White is assumed when the element sets no background colour of its own.
  Colour background{255, 255, 255};
  bool background_known = true;
  for (const Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    if (attribute_id(attr) == ATTR_BGCOLOR && has_text_value(attr)) {
      const std::optional<Colour> colour = colour_from_text(attr->attr_value);
      // The last non-blank bgcolor decides: an unreadable one after a readable one still makes the
      // background unknown.
      background_known = colour.has_value();
      if (colour) {
        background = *colour;
      }
    }
  }
  // Against a background we cannot read, no contrast can be judged.
  if (!background_known) {
    return;
  }
  for (const Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    const MessageCode code = foreground_message(attribute_id(attr));
    if (code == 0 || !has_text_value(attr)) {
      continue;
    }
    const std::optional<Colour> colour = colour_from_text(attr->attr_value);
    // A foreground that cannot be read is passed over without a message, and each failing
    // attribute gets its own.
    if (colour && !contrast_ok(background, *colour)) {
      access_report(run, node, code);
    }
  }
}

// Expects an element listed in kColourAlone; for another one the lookup would give 0 and that
// would be reported as the code.
void check_colour_alone(AccessRun& run, const Node* node) {
  if (priority1(run)) {
    access_report(run, node, code_for_element(kColourAlone, element_id(node)));
  }
}

}  // namespace velk
