// <selectedcontent>: a copy of the content of the select's chosen option, refreshed when an
// option closes, so the select's button shows what is chosen.
#include "lib/html5/tree_builder.h"

namespace velk::html5 {
namespace {

// The next node in tree order within `root`, or null at the end.
Node* next_in(Node* node, const Node* root) {
  if (node->first_child) {
    return node->first_child;
  }
  while (node != root) {
    if (node->next_sibling) {
      return node->next_sibling;
    }
    node = node->parent;
  }
  return nullptr;
}

bool is_element(const Node* node, std::string_view name) {
  return node->kind == NODE_ELEMENT && node->ns == NS_HTML && node->name == name;
}

}  // namespace

void TreeBuilder::maybe_clone_option(Node* option) {
  if (!seen_selectedcontent_) {
    return;
  }
  Node* select = option->parent;
  while (select && !is_element(select, "select")) {
    select = select->parent;
  }
  if (!select) {
    return;
  }
  Node* target = nullptr;
  Node* first_option = nullptr;
  bool any_selected = false;
  for (Node* node = select->first_child; node; node = next_in(node, select)) {
    if (!target && is_element(node, "selectedcontent")) {
      target = node;
    }
    if (is_element(node, "option")) {
      if (!first_option) {
        first_option = node;
      }
      any_selected = any_selected || document_.find_attribute(node, "selected");
    }
  }
  // The chosen option is the one marked selected, else the first.
  bool chosen = document_.find_attribute(option, "selected") ||
                (!any_selected && option == first_option);
  if (!target || !chosen) {
    return;
  }
  while (Node* child = target->first_child) {
    document_.remove_child(child);
  }
  for (Node* child = option->first_child; child; child = child->next_sibling) {
    document_.append_child(target, document_.clone_subtree(child));
  }
}

}  // namespace velk::html5
