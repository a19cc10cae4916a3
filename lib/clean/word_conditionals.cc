// Word's conditional sections (<![if ...]> ... <![endif]>): blocks for other Office
// versions go with their content; "if !vml" blocks keep theirs.
#include <cstring>

#include "lib/clean/tree_walk.h"
#include "lib/clean/word2000.h"
#include "lib/context/doc_context.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/lexer/lexer.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// Case-sensitive prefix test on the section's text in the lexer buffer.
bool section_starts_with(const Lexer* lexer, const Node* node, const char* prefix) {
  const size_t length = std::strlen(prefix);
  return node->text_end - node->text_start >= length &&
         std::memcmp(lexer->text_buf + node->text_start, prefix, length) == 0;
}

bool is_section(const Node* node) {
  return node->node_type == NODE_SECTION;
}

bool inside_cell(const Node* node) {
  for (; node != nullptr; node = node->parent_node) {
    if (is_element_node(node) && node->element_def != nullptr && node->element_def->id == TAG_TD) {
      return true;
    }
  }
  return false;
}

// Drops a section node; an empty paragraph marker in a table cell leaves a no-break space
// so that the cell keeps its height.
Node* drop_section(DocContext* doc, Node* node) {
  Lexer* lexer = doc->lexer;
  if (section_starts_with(lexer, node, "if !supportEmptyParas") && inside_cell(node)) {
    Node* space = make_node(lexer);
    space->text_start = lexer->text_length;
    text_append_char(lexer, 0xA0);
    space->text_end = lexer->text_length;
    insert_sibling_before(node, space);
  }
  return drop_node(doc, node);
}

// Removes the block opened by the "if" section `first` up to its matching "endif", nested
// blocks included; returns the node after it, or null at the end of the chain.
Node* skip_conditional_block(DocContext* doc, Node* first) {
  const Lexer* lexer = doc->lexer;
  int depth = 0;
  Node* node = first;
  while (node != nullptr) {
    if (is_section(node) && section_starts_with(lexer, node, "if")) {
      ++depth;
    } else if (is_section(node) && section_starts_with(lexer, node, "endif")) {
      node = drop_section(doc, node);
      if (--depth == 0) {
        return node;
      }
      continue;
    }
    node = is_section(node) ? drop_section(doc, node) : drop_node(doc, node);
  }
  return nullptr;
}

}  // namespace

void remove_word_conditionals(DocContext* doc, Node* first) {
  if (first == nullptr) {
    return;
  }
  const Lexer* lexer = doc->lexer;
  const Node* bound = first->parent_node;
  Node* node = first;
  while (node != nullptr) {
    if (!is_section(node)) {
      node = next_preorder(node, bound);
      continue;
    }
    Node* parent = node->parent_node;
    Node* next = nullptr;
    if (!section_starts_with(lexer, node, "if") || section_starts_with(lexer, node, "if !vml")) {
      next = drop_node(doc, node);
    } else {
      next = skip_conditional_block(doc, node);
    }
    node = next != nullptr ? next : next_after_subtree(parent, bound);
  }
}

}  // namespace velk
