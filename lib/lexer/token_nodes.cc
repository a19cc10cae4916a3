// Nodes made at the lexer's place: the current token's text and inferred elements.
#include "lib/context/doc_context.h"
#include "lib/dict/elements.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/tree/node.h"

namespace velk {

// Both functions copy the lexer's current text_start and text_end, which are offsets into its text
// buffer, so that range must be set before the call; the caller links the node into the tree.
Node* make_text_node(Lexer* lexer) {
  Node* node = make_node(lexer);
  node->text_start = lexer->text_start;
  node->text_end = lexer->text_end;
  return node;
}

Node* make_inferred_element(DocContext* doc, int element_id) {
  Lexer* lexer = doc->lexer;
  Node* node = make_node(lexer);
  const ElementDef* def = element_def_by_id(static_cast<uint32_t>(element_id));
  node->node_type = NODE_START_TAG;
  // The block and body routines report nodes with this flag as inserted markup.
  node->inferred = true;
  set_element_def(node, def);
  set_tag_name(node, def != nullptr ? def->name : nullptr);
  // Without a lexer, the node keeps the range make_node gave it.
  if (lexer != nullptr) {
    node->text_start = lexer->text_start;
    node->text_end = lexer->text_end;
  }
  return node;
}

}  // namespace velk
