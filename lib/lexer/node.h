// The document tree: nodes and attributes. Node text lives in the lexer's text buffer and
// is held here as offsets, so the buffer may grow while nodes point into it.
#pragma once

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
