// Which elements of an HTML5 document are SVG or MathML ones. The tree keeps no namespace,
// so it is read back the way the parser chose it: the svg and math roots, and below them
// every element bound to no HTML definition, until an integration point hands its children
// back to HTML.
#include <string_view>

#include "lib/dict/elements.h"
#include "lib/tree/node.h"
#include "lib/print/print_internal.h"

namespace velk {
namespace {

bool has_html_name(const Node* node) {
  return node->element_def != nullptr && node->element_def->name != nullptr &&
         node->element_def->name[0] != '\0';
}

bool is_foreign_root(const Node* node) {
  const std::string_view name = node_name(node);
  return name == "svg" || name == "math";
}

// The children of these foreign elements are parsed as HTML again, apart from the two
// MathML elements that stay MathML inside its text elements.
bool hands_children_to_html(const Node* parent, const Node* child) {
  const std::string_view name = node_name(parent);
  const std::string_view child_name = node_name(child);
  if (name == "foreignObject" || name == "desc" || name == "title" || name == "annotation-xml") {
    return true;
  }
  if (name == "mi" || name == "mo" || name == "mn" || name == "ms" || name == "mtext") {
    return child_name != "mglyph" && child_name != "malignmark";
  }
  return false;
}

bool is_foreign(const Node* node) {
  for (const Node* at = node;; at = at->parent_node) {
    if (!is_element_node(at) || node_name(at) == nullptr) {
      return false;
    }
    if (is_foreign_root(at)) {
      return true;
    }
    const Node* parent = at->parent_node;
    if (has_html_name(at) || parent == nullptr || !is_element_node(parent) ||
        node_name(parent) == nullptr || hands_children_to_html(parent, at)) {
      return false;
    }
  }
}

}  // namespace

bool is_empty_foreign_element(const DocContext* doc, const Node* node) {
  return doc->html5_document && node->first_child == nullptr && node_name(node) != nullptr &&
         is_foreign(node);
}

}  // namespace velk
