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

}  // namespace

void TreeBuilder::maybe_clone_option(Node* option) {
  if (!seen_selectedcontent_) {
    return;
  }
  // The option closes while its select is still open, so the nearest open select is its
  // select; the stack answers that without a walk up a deep tree.
  int position = topmost_open("select");
  if (position < 0) {
    return;
  }
  Node* select = open_[position];
  // The chosen option is the one marked selected, else the first. The walks stop early so
  // that a select with many options does not cost a full walk per option.
  bool marked = document_.find_attribute(option, "selected") != nullptr;
  Node* target = nullptr;
  for (Node* node = select->first_child; node; node = next_in(node, select)) {
    if (!target && is_html(node, "selectedcontent")) {
      target = node;
    }
    if (!marked && is_html(node, "option")) {
      if (node != option) {
        return;  // not the first option
      }
      marked = true;  // the first option: chosen unless another one is marked
      for (Node* other = select->first_child; other; other = next_in(other, select)) {
        if (other != option && is_html(other, "option") &&
            document_.find_attribute(other, "selected")) {
          return;
        }
      }
    }
    if (target && marked) {
      break;
    }
  }
  if (!target || !marked) {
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
