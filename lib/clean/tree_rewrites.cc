// The always-on tree rewrites (repeated emphasis, lists used for indentation, inferred
// blockquotes) and logical emphasis.
#include "lib/clean/tree_rewrites.h"

#include "lib/clean/style_rules.h"
#include "lib/clean/tree_helpers.h"
#include "lib/clean/tree_walk.h"
#include "lib/dict/elements.h"
#include "lib/io/strings.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

constexpr size_t kMarginSize = 32;  // at most 31 characters

const Node* only_child(const Node* node) {
  const Node* child = node->first_child;
  return child != nullptr && child == last_child(node) ? child : nullptr;
}

bool is_inferred_blockquote(const Node* node) {
  return node != nullptr && is_element(node, TAG_BLOCKQUOTE) && node->inferred;
}

}  // namespace

void drop_repeated_emphasis(DocContext* doc, Node* root) {
  Node* node = root->first_child;
  while (node != nullptr) {
    Node* parent = node->parent_node;
    const bool repeated = (is_element(node, TAG_B) || is_element(node, TAG_I)) &&
                          parent != nullptr && is_element_node(parent) &&
                          parent->element_def == node->element_def;
    if (!repeated) {
      node = next_preorder(node, root);
      continue;
    }
    // The content is examined next, so a b inside the removed b inside a b goes as well.
    Node* next = nullptr;
    unwrap_element(doc, node, &next);
    node = next != nullptr ? next : next_after_subtree(parent, root);
  }
}

void indent_lists_to_blockquotes(DocContext* doc, Node* root) {
  // Children first: a list turned into a blockquote can make its parent list qualify.
  for (Node* node = deepest_first(root); node != nullptr; node = next_postorder(node, root)) {
    if (!is_element_node(node) || node->element_def == nullptr ||
        node->element_def->content_routine != ROUTINE_LIST) {
      continue;
    }
    const Node* child = only_child(node);
    if (child == nullptr || !child->inferred) {
      continue;
    }
    absorb_only_child(doc, node);
    rename_as_element(node, TAG_BLOCKQUOTE);
    node->inferred = true;
  }
}

void inferred_blockquotes_to_divs(DocContext* doc, Node* root) {
  for (Node* node = root->first_child; node != nullptr; node = next_preorder(node, root)) {
    if (!is_inferred_blockquote(node)) {
      continue;
    }
    // An authored blockquote inside keeps its own meaning; only inferred ones merge.
    int count = 1;
    while (is_inferred_blockquote(only_child(node))) {
      absorb_only_child(doc, node);
      ++count;
    }
    rename_as_element(node, TAG_DIV);
    char margin[kMarginSize];
    cstr_format(margin, sizeof margin, "margin-left: %dem", 2 * count);
    put_style_declaration(doc, node, margin);
  }
}

void apply_logical_emphasis(DocContext*, Node* root) {
  for (Node* node = root->first_child; node != nullptr; node = next_preorder(node, root)) {
    if (is_element(node, TAG_I)) {
      rename_as_element(node, TAG_EM);
    } else if (is_element(node, TAG_B)) {
      rename_as_element(node, TAG_STRONG);
    }
  }
}

}  // namespace velk
