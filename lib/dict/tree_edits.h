// Tree edits that keep the dictionary in step: attributes are bound to their definitions,
// and an element's anchor entry goes when the element does.
#pragma once

#include "lib/velk.h"

namespace velk {

// Frees `node`, its subtree and every following sibling. A NODE_ROOT is never freed: only
// its children are released and its first_child / last_child cleared.
void release_nodes(DocContext* doc, Node* node);
// Frees the node's attribute list (dropping its anchor entry first where it has one).
void release_attributes(DocContext* doc, Node* node);
// Frees one attribute: its server nodes, its strings and the record.
void release_attribute(DocContext* doc, Attribute* attr);
// Detaches and releases `node` (with its subtree); returns its former next sibling.
Node* drop_node(DocContext* doc, Node* node);

void remove_attribute(DocContext* doc, Node* node, Attribute* attr);
// Appends a new attribute with copies of name and value (null stays null), quote 34 and its
// dictionary entry; returns it.
Attribute* add_attribute(DocContext* doc, Node* node, const char* name, const char* value);
// Replaces the value of the named attribute, or adds it when missing; returns it.
Attribute* set_attribute(DocContext* doc, Node* node, const char* name, const char* value);

}  // namespace velk
