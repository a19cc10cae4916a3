// Tree edits that keep the dictionary in step: attributes bound to their definitions, and
// anchors dropped with the elements that define them.
#include "lib/dict/tree_edits.h"

#include "lib/context/doc_context.h"
#include "lib/dict/attribute_table.h"
#include "lib/dict/attributes.h"
#include "lib/io/strings.h"
#include "lib/tree/document_arena.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

// Frees one node's own storage; its children must already be taken care of.
void free_node_record(DocContext* doc, Node* node) {
  release_attributes(doc, node);
  release_tag_name(node);
  part_release(node);
}

}  // namespace

void release_nodes(DocContext* doc, Node* node) {
  if (node != nullptr && node->node_type == NODE_ROOT) {
    Node* children = node->first_child;
    node->first_child = nullptr;
    node = children;
  }
  // Splice each node's children in front of its following siblings before freeing it, so
  // the whole forest is freed in one pass without a stack.
  while (node != nullptr) {
    Node* next = node->next_sibling;
    if (node->first_child != nullptr) {
      last_child(node)->next_sibling = next;
      next = node->first_child;
    }
    if (node->node_type == NODE_ROOT) {
      node->first_child = nullptr;
    } else {
      free_node_record(doc, node);
    }
    node = next;
  }
}

void release_attributes(DocContext* doc, Node* node) {
  Attribute* attr = node->attr_list;
  node->attr_list = nullptr;
  while (attr != nullptr) {
    Attribute* next = attr->next_attr;
    // An anchor entry must not outlive the element that defines it.
    if (attr->attr_def != nullptr &&
        (attr->attr_def->id == ATTR_ID || attr->attr_def->id == ATTR_NAME)) {
      drop_node_anchor(doc, node);
    }
    release_attribute(doc, attr);
    attr = next;
  }
}

void release_attribute(DocContext* doc, Attribute* attr) {
  if (attr == nullptr) {
    return;
  }
  release_nodes(doc, attr->server_node);
  release_attribute_name(attr);
  part_release(attr->attr_value);
  part_release(attr);
}

void remove_attribute(DocContext* doc, Node* node, Attribute* attr) {
  detach_attribute(node, attr);
  release_attribute(doc, attr);
}

Attribute* add_attribute(DocContext* doc, Node* node, const char* name, const char* value) {
  Attribute* attr = make_attribute_of(node);
  attr->quote_char = '"';
  set_attribute_name(attr, name);
  attr->attr_value = part_string(attr, value);
  attr->attr_def = attribute_def_by_name(&doc->attribute_table, name);
  add_attribute_node(node, attr);
  return attr;
}

Attribute* set_attribute(DocContext* doc, Node* node, const char* name, const char* value) {
  Attribute* attr = find_attribute(node, name);
  if (attr == nullptr) {
    return add_attribute(doc, node, name, value);
  }
  part_release(attr->attr_value);
  attr->attr_value = part_string(attr, value);
  return attr;
}

Node* drop_node(DocContext* doc, Node* node) {
  if (node == nullptr) {
    return nullptr;
  }
  Node* next = node->next_sibling;
  detach_node(node);
  release_nodes(doc, node);
  return next;
}

}  // namespace velk
