// Element-level tree edits shared by the cleanup passes: renaming without a report,
// unwrapping an element into its parent, and absorbing an only child.
#pragma once

#include "lib/velk.h"

namespace velk {

// The node becomes the built-in element `element_id` (definition and a copy of its name);
// nothing is reported.
void rename_as_element(Node* node, int element_id);

// Replaces the element by its children (parents updated) and frees it. *next is the node to
// continue with: its former first child, or for an element without children (which is
// simply removed) its former next sibling.
void unwrap_element(DocContext* doc, Node* node, Node** next);

// The node's only child is removed and its children become the node's children.
void absorb_only_child(DocContext* doc, Node* node);

}  // namespace velk
