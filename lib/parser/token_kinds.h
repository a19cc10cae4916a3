// Small questions the content routines ask about a token or element: its kind, its
// element, its content flags. Internal to lib/parser; the helpers have internal linkage so
// that they never merge with same-named helpers of other folders at link time.
#pragma once

#include "lib/dict/elements.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

inline bool is_start_tag(const Node* node) { return node->node_type == NODE_START_TAG; }
inline bool is_end_tag(const Node* node) { return node->node_type == NODE_END_TAG; }
inline bool is_empty_tag(const Node* node) { return node->node_type == NODE_SELF_CLOSING; }
// A start or an empty-element tag.
inline bool is_opening_tag(const Node* node) { return is_start_tag(node) || is_empty_tag(node); }
// A start, end or empty-element tag.
inline bool is_any_tag(const Node* node) { return is_opening_tag(node) || is_end_tag(node); }
inline bool is_text(const Node* node) { return node->node_type == NODE_TEXT; }

inline bool has_flags(const Node* node, ContentFlags flags) {
  return node && node->element_def && (node->element_def->content_flags & flags);
}
inline bool same_element(const Node* a, const Node* b) {
  return a->element_def && a->element_def == b->element_def;
}
inline bool is_heading(const Node* node) { return has_flags(node, CONTENT_HEADING); }

// Some ancestor of `node` (from its parent up) has the definition `def`.
inline bool has_ancestor_def(const Node* node, const ElementDef* def) {
  if (!def) {
    return false;
  }
  for (const Node* above = node->parent_node; above; above = above->parent_node) {
    if (above->element_def == def) {
      return true;
    }
  }
  return false;
}

// Length of a text-bearing node's text.
inline uint32_t text_length(const Node* node) {
  return node->text_end > node->text_start ? node->text_end - node->text_start : 0;
}

}  // namespace
}  // namespace velk
