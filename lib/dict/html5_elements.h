// The element dictionary of HTML5 documents: every element of the HTML standard, the
// obsolete ones it still parses among them, with what the printer and the checks need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace velk {

struct ElementDef;

// How an element is parsed and printed.
enum Html5ElementFlag : uint16_t {
  HTML5_VOID = 0x1,                 // no content and no end tag
  HTML5_RAW_TEXT = 0x2,             // content is text up to the end tag, references not read
  HTML5_ESCAPABLE_RAW_TEXT = 0x4,   // content is text up to the end tag, references read
  HTML5_FORMATTING = 0x8,           // reopened across blocks by the parser's formatting list
  HTML5_BLOCK = 0x10,               // printed on lines of its own
  HTML5_INLINE = 0x20,              // printed in the flow of the text
  HTML5_OBSOLETE = 0x40,            // parsed, but no longer conforming
  HTML5_FOREIGN_ROOT = 0x80,        // svg and math: their attributes are another standard's
};

// The content categories the checks ask about.
enum Html5Category : uint16_t {
  CATEGORY_METADATA = 0x1,
  CATEGORY_FLOW = 0x2,
  CATEGORY_SECTIONING = 0x4,
  CATEGORY_HEADING = 0x8,
  CATEGORY_PHRASING = 0x10,
  CATEGORY_EMBEDDED = 0x20,
  CATEGORY_INTERACTIVE = 0x40,
  CATEGORY_FORM_ASSOCIATED = 0x80,
  CATEGORY_LABELABLE = 0x100,
};

struct Html5ElementDef {
  const char* name;
  uint16_t flags;       // Html5ElementFlag bits
  uint16_t categories;  // Html5Category bits
  const char* advice;   // for an obsolete element, what to do instead; else null
};

inline constexpr std::size_t kHtml5ElementCount = 143;

// Every row, in table order.
std::span<const Html5ElementDef> html5_element_table();

// The row of a lower-case element name, or null when the standard has no such element.
const Html5ElementDef* html5_element_by_name(std::string_view name);

// The definition an HTML5 element gets when the classic dictionary lacks it: a declared
// block, inline or empty tag after its row. Null for names without a row. The result lives
// as long as the process.
const ElementDef* html5_declared_element_def(std::string_view name);

// Elements that make no box in a page's body (script, template, link, ...), so the white
// space on either side of them meets and shows as one space: the converter keeps it and the
// printer adds no line break beside them.
bool html5_makes_no_box(std::string_view name);

}  // namespace velk
