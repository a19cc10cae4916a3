// The document tree: nodes and attributes. Node text lives in the document's text buffer
// and is held here as offsets, so the buffer may grow while nodes point into it.
#pragma once

#include <cstdint>

#include "lib/tree/attribute_def.h"
#include "lib/tree/document_state.h"
#include "lib/tree/element_def.h"
#include "lib/tree/definition_link.h"
#include "lib/tree/owned_names.h"
#include "lib/tree/tree_link.h"
#include "lib/velk.h"

namespace velk {

// Nodes and attributes come from indexed blocks (make_node, make_attribute), since links
// to them are block indexes; a Node or Attribute anywhere else must not be linked.
struct Attribute {
  char* attr_value = nullptr;  // owned; null when written without a value
  TreeLink<Attribute> next_attr;
  // An ASP or PHP block standing in place of an attribute (asp_node and php_node read it).
  TreeLink<Node> server_node;
  AttributeLink attr_def;  // null when the name is unknown
  char quote_char = 0;     // '"' or '\''
  // The name is not a field (attribute_name reads it): either the definition's own string or
  // a copy kept beside the tree, as for nodes.
  bool name_shared : 1 = false;
  bool name_owned : 1 = false;
};
static_assert(sizeof(void*) != 8 || !VELK_SMALL_BLOCKS || sizeof(Attribute) <= 24);

// Laid out by size, widest first, so that no padding is left between the fields: a large
// page has millions of nodes. The name is not a field: node_name reads it.
struct Node {
  TreeLink<Node> parent_node;
  // The sibling before; for a first child, the last child of the parent (prev_sibling and
  // last_child read it).
  TreeLink<Node> prev_or_last;
  TreeLink<Node> next_sibling;
  TreeLink<Node> first_child;
  TreeLink<Attribute> attr_list;
  uint32_t text_start = 0;
  uint32_t text_end = 0;
  int src_line = 0;
  int src_column = 0;
  ElementLink element_def;
  // Two bytes of kind and flags; a bit field does not straddle a byte of its own type.
  NodeType node_type : 4 = NODE_ROOT;
  bool explicit_end : 1 = false;
  bool inferred : 1 = false;
  bool newline_after : 1 = false;
  bool name_shared : 1 = false;              // the name is the definition's own string
  ElementId original_id : 7 = TAG_UNKNOWN;  // a built-in element retagged: what it was
  bool name_owned : 1 = false;               // the name is the node's own copy, kept beside the tree
};
static_assert(kElementCount < 128, "original_id holds a built-in element id in 7 bits");
static_assert(sizeof(void*) != 8 || !VELK_SMALL_BLOCKS || sizeof(Node) <= 40);

}  // namespace velk

namespace velk {

// ---- Creation and copying. Every node comes zero-filled from the allocator. ----

// An empty NODE_ROOT node, for a tree's root.
Node* make_root_node();
// A NODE_TEXT node; with a state, positioned at its token_line / token_column.
Node* make_node(DocumentState* state);
// A text node holding one LF, appended to the text buffer.
Node* make_newline_node(DocumentState* state);
// A text node holding the bytes of `text` (ASCII), appended to the text buffer.
Node* make_literal_node(DocumentState* state, const char* text);
// A detached node at the state's position with an empty text range at text_length; with
// `node`, a shallow copy of its kind, flags, definition, name and (deep) attribute list.
Node* copy_node(DocumentState* state, const Node* node);
// The node's name (elements, doctypes, processing instructions); null when it has none.
inline const char* node_name(const Node* node) {
  if (node->name_shared) {
    return node->element_def->name;
  }
  return node->name_owned ? owned_name_find(node) : nullptr;
}
// Names the node: with the definition's own string when `name` is the same and the
// definition is built in (those outlive every tree), else with an owned copy. A large page
// names a few hundred thousand elements with the same few dozen names.
void set_tag_name(Node* node, const char* name);
// Names the node with `name`, a string from mem_alloc or an arena that the node now owns
// (null: none). Read the name through the node afterwards: an equal name the document
// already keeps may serve instead, and `name` is then released.
void adopt_tag_name(Node* node, char* name);
// The node's own copy of its name, to change in place; null when the name is shared or none.
char* owned_tag_name(const Node* node);
// Takes the definition's string instead of an owned copy of the same name.
void share_tag_name(Node* node);
// adopt_tag_name, or the definition's string when `name` is the same (and `name` is freed):
// for a node bound before it is named, so that most names never need a copy kept.
void adopt_or_share_tag_name(Node* node, char* name);
// Frees an owned name; the node is left without one.
void release_tag_name(Node* node);
// Gives the node another definition; its name stays what it was (set_tag_name renames).
void set_element_def(Node* node, const ElementDef* def);
// The same for an attribute's name.
void release_attribute_name(Attribute* attr);
// The attribute's name; null for a server block standing in place of one.
inline const char* attribute_name(const Attribute* attr) {
  if (attr->name_shared) {
    return attr->attr_def->name;
  }
  return attr->name_owned ? owned_name_find(attr) : nullptr;
}
// Names the attribute with a copy of `name` (null: none).
void set_attribute_name(Attribute* attr, const char* name);
// Names the attribute with `name`, a string the attribute now owns, as adopt_tag_name.
void adopt_attribute_name(Attribute* attr, char* name);
// Takes the definition's string instead of an owned copy of the same name.
void share_attribute_name(Attribute* attr);
// adopt_attribute_name, or the definition's string (attr_def set first) when `name` is the
// same, and `name` is freed: the table's name serves every attribute of that name.
void adopt_or_share_attribute_name(Attribute* attr, char* name);
inline Node* asp_node(const Attribute* attr) {
  Node* server = attr->server_node;
  return server != nullptr && server->node_type == NODE_ASP ? server : nullptr;
}
inline Node* php_node(const Attribute* attr) {
  Node* server = attr->server_node;
  return server != nullptr && server->node_type == NODE_PHP ? server : nullptr;
}
// Deep copies of the attributes (their server nodes included), in order.
Attribute* copy_attribute_list(DocumentState* state, const Attribute* list);

// ---- Attribute lists. ----

// An attribute of the state's document (of the process without one).
Attribute* make_attribute(DocumentState* state);
// An attribute of the document that `node` belongs to, for that node.
Attribute* make_attribute_of(const Node* node);
void add_attribute_node(Node* node, Attribute* attr);
void prepend_attribute(Node* node, Attribute* attr);
// Unlinks `attr` from the node's list; its own next_attr is left as it was.
void detach_attribute(Node* node, Attribute* attr);
// First attribute with exactly this name (case-sensitive), or null.
Attribute* find_attribute(const Node* node, const char* name);

// ---- Links. None of them frees anything; callers pass detached nodes. ----

inline Node* last_child(const Node* node) {
  const Node* first = node->first_child;
  return first != nullptr ? static_cast<Node*>(first->prev_or_last) : nullptr;
}
inline Node* prev_sibling(const Node* node) {
  const Node* parent = node->parent_node;
  return parent != nullptr && parent->first_child == node ? nullptr
                                                          : static_cast<Node*>(node->prev_or_last);
}

void prepend_child(Node* element, Node* node);
void append_child(Node* element, Node* node);
// `node` goes just before / after `ref`, under ref's parent (which must exist).
void insert_sibling_before(Node* ref, Node* node);
void insert_sibling_after(Node* ref, Node* node);
// Unlinks `node` from its parent and siblings; its subtree stays with it.
void detach_node(Node* node);

// ---- Predicates and queries. ----

// Every pass of the tree asks these of each node, so they are inline.
inline bool is_text_node(const Node* node) {
  return node != nullptr && node->node_type == NODE_TEXT;
}
inline bool is_element_node(const Node* node) {
  return node != nullptr &&
         (node->node_type == NODE_START_TAG || node->node_type == NODE_SELF_CLOSING);
}
// The two ways to ask for a built-in element. Tokens include end tags, so the parser asks
// is_tag_of; the built tree holds only elements, so later passes ask is_element.
// Any tag of `id`: start, end or self-closing.
inline bool is_tag_of(const Node* node, ElementId id) {
  return node != nullptr && node->element_def != nullptr && node->element_def->id == id;
}
// A start or self-closing tag of `id`, never an end tag.
inline bool is_element(const Node* node, ElementId id) {
  return is_element_node(node) && is_tag_of(node, id);
}
bool has_content_flag(const Node* node, uint32_t flags);
bool is_inline_element(const Node* node);
bool is_empty_element(const Node* node);
bool is_heading_element(const Node* node);
// 1-6 for h1-h6, else 0.
int heading_level(const Node* node);
// True for null, for nodes without a definition and for user-declared elements.
bool is_unlisted_element(const Node* node);
// A text node whose text is empty or exactly one space.
bool is_blank_text(const DocumentState* state, const Node* node);
// Closest ancestor (not the node itself) that is not an inline element.
Node* nearest_block_ancestor(const Node* node);
// Whether an ancestor (not the node itself) is an element of `id`.
bool has_ancestor(const Node* node, ElementId id);

// True when every sibling and parent link below (and around) `node` is mutual. Walks the
// tree without recursion, so any nesting depth is safe.
bool verify_tree_links(const Node* node);

}  // namespace velk
