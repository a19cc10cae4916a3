// Which elements of an HTML5 document the printer may set on lines of their own, and which
// hold raw text. A page parsed as a browser parses it must render the same once printed, so
// line breaks go only where the rendering drops white space.
#include <string_view>

#include "lib/dict/elements.h"
#include "lib/dict/html5_elements.h"
#include "lib/tree/node.h"
#include "lib/print/print_internal.h"

namespace velk {
namespace {

// clang-format off
// Elements whose content the parser reads as text up to their end tag (plaintext: up to the
// end of the file).
constexpr std::string_view kRawTextElements[] = {
    "script", "style", "xmp", "iframe", "noembed", "noframes", "plaintext",
};

// The elements an HTML5 serializer writes with no content and no end tag.
constexpr std::string_view kVoidElements[] = {
    "area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "img", "input",
    "keygen", "link", "meta", "param", "source", "track", "wbr",
};

// clang-format on

// The name of an HTML element; empty for SVG, MathML and unknown elements, whose names mean
// something else.
std::string_view html_name(const Node* node) {
  if (!is_element_node(node) || node->element_def == nullptr ||
      node->element_def->name == nullptr || node->element_def->name[0] == '\0' ||
      node_name(node) == nullptr) {
    return {};
  }
  return node_name(node);
}

template <size_t N>
bool listed(const std::string_view (&names)[N], std::string_view name) {
  if (name.empty()) {
    return false;
  }
  for (std::string_view row : names) {
    if (row == name) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool is_html5_raw_text(const DocContext* doc, const Node* node) {
  return doc->html5_document && listed(kRawTextElements, html_name(node));
}

bool prints_void(const DocContext* doc, const Node* node) {
  if (!doc->html5_document) {
    return is_empty_element(node);
  }
  // The standard's serializer writes exactly these without an end tag; the older dictionary
  // also calls spacer or isindex empty, which an HTML5 parser reads as holding what follows.
  return listed(kVoidElements, html_name(node));
}

bool is_html5_plaintext(const DocContext* doc, const Node* node) {
  return doc->html5_document && html_name(node) == "plaintext";
}

// A sibling beside which the rendering drops white space in any case: a block that is not
// itself boxless, or, at the edge, a parent that is a block.
bool ends_text_run(const Node* parent, const Node* sibling) {
  if (sibling == nullptr) {
    return parent != nullptr && (parent->node_type == NODE_ROOT || !is_inline_element(parent));
  }
  return is_element_node(sibling) && !is_inline_element(sibling) &&
         !html5_makes_no_box(html_name(sibling));
}

bool prints_inline(const DocContext* doc, const Node* node) {
  if (is_inline_element(node)) {
    return true;
  }
  if (!doc->html5_document || !html5_makes_no_box(html_name(node))) {
    return false;
  }
  // The head shows nothing, so its children may take lines of their own there; in the
  // body only one that stands between blocks may.
  if (has_ancestor(node, TAG_HEAD)) {
    return false;
  }
  return !ends_text_run(node->parent_node, prev_sibling(node)) ||
         !ends_text_run(node->parent_node, node->next_sibling);
}

bool breaks_flow(const DocContext* doc, const Node* node) {
  if (!is_element_node(node)) {
    return false;
  }
  return !prints_inline(doc, node) || element_id_of(node) == TAG_BR;
}

}  // namespace velk
