// The document tree: nodes and attributes. Node text lives in the lexer's text buffer and
// is held here as offsets, so the buffer may grow while nodes point into it.
#pragma once

#include <cstdint>

#include "lib/velk.h"

namespace velk {

struct Attribute {
  Attribute* next_attr = nullptr;
  const AttributeDef* attr_def = nullptr;  // null when the name is unknown
  Node* asp_node = nullptr;                // ASP block standing in place of an attribute
  Node* php_node = nullptr;                // PHP block standing in place of an attribute
  int quote_char = 0;                      // 34 or 39
  char* attr_name = nullptr;               // owned
  char* attr_value = nullptr;              // owned; null when written without a value
};

struct Node {
  Node* parent_node = nullptr;
  Node* prev_sibling = nullptr;
  Node* next_sibling = nullptr;
  Node* first_child = nullptr;
  Node* last_child = nullptr;
  Attribute* attr_list = nullptr;
  const ElementDef* original_def = nullptr;
  const ElementDef* element_def = nullptr;
  char* tag_name = nullptr;  // owned
  uint32_t text_start = 0;
  uint32_t text_end = 0;
  NodeType node_type = NODE_ROOT;
  int src_line = 0;
  int src_column = 0;
  bool explicit_end = false;
  bool inferred = false;
  bool newline_after = false;
};

}  // namespace velk

namespace velk {

// ---- Creation and copying. Every node comes zero-filled from the allocator. ----

// A NODE_TEXT node; with a lexer, positioned at its token_line / token_column.
Node* make_node(Lexer* lexer);
// make_node over the lexer's current text_start .. text_end.
Node* make_text_node(Lexer* lexer);
// A text node holding one LF, appended to the lexer's text buffer.
Node* make_newline_node(Lexer* lexer);
// A text node holding the bytes of `text` (ASCII), appended to the text buffer.
Node* make_literal_node(Lexer* lexer, const char* text);
// An inferred NODE_START_TAG for the built-in element `element_id`, named as the dictionary
// names it, at the lexer's current text position.
Node* make_inferred_element(DocContext* doc, int element_id);
// A detached node at the lexer's position with an empty text range at text_length; with
// `node`, a shallow copy of its kind, flags, definition, name and (deep) attribute list.
Node* copy_node(DocContext* doc, const Node* node);

// ---- Freeing. ----

// Frees `node`, its subtree and every following sibling. A NODE_ROOT is never freed: only
// its children are released and its first_child / last_child cleared.
void release_nodes(DocContext* doc, Node* node);
// Frees the node's attribute list (dropping its anchor entry first where it has one).
void release_attributes(DocContext* doc, Node* node);
// Frees one attribute: its server nodes, its strings and the record.
void release_attribute(DocContext* doc, Attribute* attr);

// ---- Attribute lists. ----

Attribute* make_attribute();
void append_attribute(Attribute** list_head, Attribute* attr);
void add_attribute_node(Node* node, Attribute* attr);
void prepend_attribute(Node* node, Attribute* attr);
// Unlinks `attr` from the node's list; its own next_attr is left as it was.
void detach_attribute(Node* node, Attribute* attr);
void remove_attribute(DocContext* doc, Node* node, Attribute* attr);
// First attribute with exactly this name (case-sensitive), or null.
Attribute* find_attribute(const Node* node, const char* name);
// Appends a new attribute with copies of name and value (null stays null), quote 34 and its
// dictionary entry; returns it.
Attribute* add_attribute(DocContext* doc, Node* node, const char* name, const char* value);
// Replaces the value of the named attribute, or adds it when missing; returns it.
Attribute* set_attribute(DocContext* doc, Node* node, const char* name, const char* value);

// ---- Links. None of them frees anything; callers pass detached nodes. ----

void prepend_child(Node* element, Node* node);
void append_child(Node* element, Node* node);
// `node` goes just before / after `ref`, under ref's parent (which must exist).
void insert_sibling_before(Node* ref, Node* node);
void insert_sibling_after(Node* ref, Node* node);
// Unlinks `node` from its parent and siblings; its subtree stays with it.
void detach_node(Node* node);
// Detaches and releases `node` (with its subtree); returns its former next sibling.
Node* drop_node(DocContext* doc, Node* node);

// ---- Element repairs. ----

// Turns an element into `element_id`, keeping attributes and content, and reports it:
// obsolete -> "replacing obsolete element %s by %s", unexpected -> "replacing unexpected %s
// by %s", else "replacing %s by %s".
void retag_node(DocContext* doc, Node* node, int element_id, bool obsolete, bool unexpected);
bool is_trimmable(DocContext* doc, const Node* node);
// Drops the node when it is trimmable ("trimming empty %s" for elements); returns the node
// that follows it.
Node* trim_if_empty(DocContext* doc, Node* node);
// Trims empty elements and empty texts from `node` and its following siblings, children first.
void trim_empty_tree(DocContext* doc, Node* node);

// ---- Predicates and queries. ----

// Every pass of the tree asks these of each node, so they are inline.
inline bool is_text_node(const Node* node) {
  return node != nullptr && node->node_type == NODE_TEXT;
}
inline bool is_element_node(const Node* node) {
  return node != nullptr &&
         (node->node_type == NODE_START_TAG || node->node_type == NODE_SELF_CLOSING);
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
bool is_blank_text(const Lexer* lexer, const Node* node);

// ---- Finders; each returns null when the landmark is missing. ----

Node* locate_doctype(DocContext* doc);
Node* locate_xml_decl(DocContext* doc);
Node* locate_html(DocContext* doc);
Node* locate_head(DocContext* doc);
Node* locate_title(DocContext* doc);
// The body, or for a frameset the body inside its first noframes.
Node* locate_body(DocContext* doc);
// Closest ancestor (not the node itself) that is not an inline element.
Node* nearest_block_ancestor(const Node* node);

// True when every sibling and parent link below (and around) `node` is mutual. Walks the
// tree without recursion, so any nesting depth is safe.
bool verify_tree_links(const Node* node);

}  // namespace velk
