// Presentational attributes into declarations: font face, color and size, and align.
#include <iterator>

#include "lib/clean/attribute_edits.h"
#include "lib/clean/clean_rules.h"
#include "lib/clean/style_rules.h"
#include "lib/context/doc_context.h"
#include "lib/dict/elements.h"
#include "lib/dict/tag_table.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/mem.h"
#include "lib/io/strings.h"
#include "lib/tree/document_arena.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// These limits include the property name: "font-family: " takes 13 of the 255 characters, which
// leaves 242 for the face value.
constexpr size_t kFaceSize = 256;       // at most 255 characters
constexpr size_t kColorSize = 128;      // at most 127
constexpr size_t kFontSizeSize = 64;    // at most 63
constexpr size_t kTextAlignSize = 116;  // at most 115

// clang-format off
// size 0 to 6 written alone, after a minus sign, and after any other first character
constexpr const char* kPlainSizes[]    = {"60%",  "70%",  "80%",  nullptr, "120%", "150%", "200%"};
// The digit is the index, so "-2" picks "64%" here and "+2" picks "144%" from the table below.
constexpr const char* kSmallerSizes[]  = {"100%", "80%",  "64%",  "51%",   "40%",  "32%",  "26%"};
constexpr const char* kLargerSizes[]   = {"100%", "120%", "144%", "172%",  "207%", "248%", "298%"};
// clang-format on
static_assert(std::size(kPlainSizes) == 7 && std::size(kSmallerSizes) == 7 &&
              std::size(kLargerSizes) == 7);

// Guards the table lookups: '0' to '6' maps to 0 to 6, exactly the range of the seven-entry
// tables. The terminator fails the test, so a lone "-" or "+" never becomes an index.
bool is_size_digit(char ch) {
  return ch >= '0' && ch <= '6';
}

// Large font sizes on a paragraph are its way of being a heading.
bool size_makes_heading(DocContext* doc, Node* target, const char* size) {
  // The definition may be null, so it is tested before its id is read.
  if (!is_element_node(target) || target->element_def == nullptr ||
      target->element_def->id != TAG_P) {
    return false;
  }
  const char* heading = nullptr;
  // The whole text must match. "+6" or "60" on a paragraph makes no heading and goes on to
  // css_font_size, which gives "298%" and "200%".
  if (cstr_compare(size, "6") == 0) {
    heading = "h1";
  } else if (cstr_compare(size, "5") == 0) {
    heading = "h2";
  } else if (cstr_compare(size, "4") == 0) {
    heading = "h3";
  } else {
    return false;
  }
  // Definition and name change together, so that checks by definition and output by name agree on
  // the element.
  set_element_def(target, element_def_by_name(&doc->tag_table, heading));
  set_tag_name(target, heading);
  return true;
}

// The heading is tried first and replaces the declaration: size "5" turns a p into an h2 without a
// style, while another element gets "font-size: 150%". A null from css_font_size, as for "3", adds
// nothing.
void put_font_size(DocContext* doc, Node* target, const char* size) {
  if (size_makes_heading(doc, target, size)) {
    return;
  }
  const char* value = css_font_size(size);
  if (value == nullptr) {
    return;
  }
  char text[kFontSizeSize];
  cstr_format(text, sizeof text, "font-size: %s", value);
  put_style_declaration(doc, target, text);
}

// A class or style value of the child joins the node's attribute of that name; a missing
// (or valueless) attribute on the node takes the child's value.
void merge_value_from(DocContext* doc, Node* node, const Node* child, const char* name,
                      bool combine_styles) {
  const char* child_value = attribute_value(child, name);
  if (child_value == nullptr) {
    return;
  }
  Attribute* own = find_attribute(node, name);
  if (own == nullptr) {
    prepend_named_attribute(doc, node, name, child_value);
  } else if (own->attr_value == nullptr) {
    take_attribute_value(own, part_string(own, child_value));
  } else if (combine_styles) {
    // The node's own text goes first and so wins: "color: red" here against "color: blue" on the
    // child stays red.
    take_attribute_value(own, combine_style_texts(own->attr_value, child_value));
  } else {
    const size_t length = cstr_len(own->attr_value);
    // Room for both texts, the space and the terminator: "a" and "b c" need 1 + 1 + 3 + 1 = 6
    // bytes.
    auto* joined = static_cast<char*>(mem_alloc(length + 1 + cstr_len(child_value) + 1));
    cstr_copy(joined, own->attr_value);
    joined[length] = ' ';
    cstr_copy(joined + length + 1, child_value);
    take_attribute_value(own, joined);
  }
}

}  // namespace

// At most the first two characters decide: "12" gives "70%" by its 1, and "7" gives "larger"
// because it is neither a listed digit nor a minus. Null means that no declaration is needed,
// which covers "3" as well as an empty value. Reading the second character is in bounds because
// the first is not the terminator.
const char* css_font_size(const char* value) {
  if (value == nullptr || value[0] == '\0') {
    return nullptr;
  }
  if (is_size_digit(value[0])) {
    return kPlainSizes[value[0] - '0'];
  }
  if (value[0] == '-') {
    return is_size_digit(value[1]) ? kSmallerSizes[value[1] - '0'] : "smaller";
  }
  return is_size_digit(value[1]) ? kLargerSizes[value[1] - '0'] : "larger";
}

// Attributes are taken in list order and stay in their list. As put_style_declaration lets
// existing declarations win, a color already in the target's style beats the one found here.
void font_attributes_to_style(DocContext* doc, Node* target, const Attribute* attrs) {
  for (const Attribute* attr = attrs; attr != nullptr; attr = attr->next_attr) {
    if (attr->attr_value == nullptr || attribute_name(attr) == nullptr) {
      continue;
    }
    if (cstr_compare(attribute_name(attr), "face") == 0) {
      char text[kFaceSize];
      cstr_format(text, sizeof text, "font-family: %s", attr->attr_value);
      put_style_declaration(doc, target, text);
    } else if (cstr_compare(attribute_name(attr), "color") == 0) {
      char text[kColorSize];
      cstr_format(text, sizeof text, "color: %s", attr->attr_value);
      put_style_declaration(doc, target, text);
    } else if (cstr_compare(attribute_name(attr), "size") == 0) {
      put_font_size(doc, target, attr->attr_value);
    }
  }
}

void align_to_text_align(DocContext* doc, Node* node) {
  Attribute* align = find_attribute(node, "align");
  if (align == nullptr) {
    return;
  }
  // The text is copied first because it is still needed once the attribute has been removed. The
  // attribute goes even when there is no value to convert.
  char* value = cstr_dup(align->attr_value);
  remove_attribute(doc, node, align);
  if (value == nullptr) {
    return;
  }
  char text[kTextAlignSize];
  cstr_format(text, sizeof text, "text-align: %s", cstr_to_lower(value));
  mem_release(value);
  put_style_declaration(doc, node, text);
}

void merge_class_style_from(DocContext* doc, Node* node, const Node* child) {
  merge_value_from(doc, node, child, "class", false);
  merge_value_from(doc, node, child, "style", true);
}

}  // namespace velk
