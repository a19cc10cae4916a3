// Iterative tree walks for the cleanup passes: documents may nest far deeper than the
// call stack allows, so no pass recurses along the tree.
#pragma once

#include "lib/tree/node.h"

namespace velk {

// The node after `node`'s subtree in document order, staying below `root`; null at the end.
inline Node* next_after_subtree(const Node* node, const Node* root) {
  while (node != nullptr && node != root) {
    if (node->next_sibling != nullptr) {
      return node->next_sibling;
    }
    node = node->parent_node;
  }
  return nullptr;
}

// The next node in document order (children first), staying below `root`.
inline Node* next_preorder(const Node* node, const Node* root) {
  if (node->first_child != nullptr) {
    return node->first_child;
  }
  return next_after_subtree(node, root);
}

// The first node of a post-order walk from `node`: its deepest first descendant.
inline Node* deepest_first(Node* node) {
  while (node->first_child != nullptr) {
    node = node->first_child;
  }
  return node;
}

// The node a post-order walk visits after `node`, ending with `root` itself; null after
// the root. The node's next sibling and parent must still be its own.
inline Node* next_postorder(const Node* node, const Node* root) {
  if (node == root) {
    return nullptr;
  }
  if (node->next_sibling != nullptr) {
    return deepest_first(node->next_sibling);
  }
  return node->parent_node;
}

}  // namespace velk
