// Element-level tree edits shared by the cleanup passes.
#include "lib/clean/tree_helpers.h"

#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/mem.h"
#include "lib/io/strings.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// Moves every child of `from` just before `ref` (under ref's parent), in order.
void move_children_before(Node* from, Node* ref) {
  while (Node* child = from->first_child) {
    detach_node(child);
    insert_sibling_before(ref, child);
  }
}

}  // namespace

void rename_as_element(Node* node, int element_id) {
  const ElementDef* def = element_def_by_id(static_cast<uint32_t>(element_id));
  set_element_def(node, def);
  set_tag_name(node, def != nullptr ? def->name : nullptr);
}

void unwrap_element(DocContext* doc, Node* node, Node** next) {
  if (node->first_child == nullptr) {
    *next = drop_node(doc, node);
    return;
  }
  *next = node->first_child;
  move_children_before(node, node);
  drop_node(doc, node);
}

void absorb_only_child(DocContext* doc, Node* node) {
  Node* child = node->first_child;
  if (child == nullptr) {
    return;
  }
  detach_node(child);
  while (Node* grandchild = child->first_child) {
    detach_node(grandchild);
    append_child(node, grandchild);
  }
  release_nodes(doc, child);
}

}  // namespace velk
