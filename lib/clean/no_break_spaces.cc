// The no-break space rewrite of the save step: U+00A0 into a plain space, in place in the
// lexer's text buffer.
#include "lib/clean/tree_walk.h"
#include "lib/clean/word2000.h"
#include "lib/context/doc_context.h"
#include "lib/parser/content_routines.h"
#include "lib/dict/elements.h"
#include "lib/lexer/lexer.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// U+00A0 is two bytes in UTF-8; the text shrinks by one byte for each.
void plain_spaces_in_text(Lexer* lexer, Node* node) {
  auto* text = reinterpret_cast<unsigned char*>(lexer->text_buf);
  uint32_t write = node->text_start;
  for (uint32_t read = node->text_start; read < node->text_end; ++read) {
    if (text[read] == 0xC2 && read + 1 < node->text_end && text[read + 1] == 0xA0) {
      text[write++] = ' ';
      ++read;
    } else {
      text[write++] = text[read];
    }
  }
  node->text_end = write;
}

bool is_preformatted(const Node* node) {
  return is_element_node(node) && node->element_def != nullptr &&
         node->element_def->content_routine == ROUTINE_PREFORMATTED;
}

}  // namespace

void nbsp_to_plain_space(Lexer* lexer, Node* first) {
  if (first == nullptr || lexer == nullptr || lexer->text_buf == nullptr) {
    return;
  }
  const Node* bound = first->parent_node;
  for (Node* node = first; node != nullptr; node = next_preorder(node, bound)) {
    if (node->node_type == NODE_TEXT) {
      plain_spaces_in_text(lexer, node);
    }
  }
}

void plain_spaces_in_preformatted(DocContext* doc, Node* root) {
  Node* node = root->first_child;
  while (node != nullptr) {
    if (is_preformatted(node)) {
      nbsp_to_plain_space(doc->lexer, node->first_child);
      node = next_after_subtree(node, root);
    } else {
      node = next_preorder(node, root);
    }
  }
}

}  // namespace velk
