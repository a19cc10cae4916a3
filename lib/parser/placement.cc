// Placement helpers: tokens placed where they stand, and the space at an element's edges.
#include "lib/parser/placement.h"

#include "lib/context/doc_context.h"
#include "lib/dict/elements.h"
#include "lib/lexer/lexer.h"
#include "lib/tree/node.h"
#include "lib/parser/descent.h"
#include "lib/parser/token_kinds.h"

namespace velk {
namespace {

bool starts_with_space(const Lexer* lexer, const Node* text) {
  return text_length(text) > 0 && lexer->text_buf[text->text_start] == ' ';
}

bool ends_with_space(const Lexer* lexer, const Node* text) {
  return text_length(text) > 0 && lexer->text_buf[text->text_end - 1] == ' ';
}

// Inline elements pass their edge spaces to their surroundings; form fields keep them.
bool passes_space_on(const Node* element) {
  return has_flags(element, CONTENT_INLINE) && !has_flags(element, CONTENT_FORM_FIELD);
}

}  // namespace

int place_misc_token(Node* element, Node* node) {
  switch (node->node_type) {
    // Comments, instructions, marked sections and server code stand where they are written,
    // whatever element they are in.
    case NODE_COMMENT:
    case NODE_PI:
    case NODE_CDATA:
    case NODE_SECTION:
    case NODE_ASP:
    case NODE_JSTE:
    case NODE_PHP:
      append_child(element, node);
      return 1;
    // An XML declaration is valid only first in the document, wherever it was written.
    case NODE_XML_DECL: {
      Node* root = element;
      while (root->parent_node) {
        root = root->parent_node;
      }
      prepend_child(root, node);
      return 1;
    }
    default:
      break;
  }
  // Tags declared through new-empty-tags stand where they are written, like comments.
  const ElementDef* def = node->element_def;
  if (is_opening_tag(node) && def && def->id == TAG_UNKNOWN &&
      (def->content_flags & CONTENT_EMPTY) && (def->versions & DT_ALL_PROPRIETARY)) {
    append_child(element, node);
    return 1;
  }
  return 0;
}

void trim_element_edges(DocContext* doc, Node* element) {
  trim_element_edges_known(doc, element, preformatted_ancestor_fast(doc, element));
}

void trim_element_edges_known(DocContext* doc, Node* element, bool preformatted_above) {
  // Space inside preformatted text is content, not layout.
  if (is_tag_of(element, TAG_PRE) || preformatted_above) {
    return;
  }
  Node* first = element->first_child;
  if (is_text_node(first)) {
    move_leading_space_out(doc, element, first);
    // A discarded tag can leave the leading space in two texts; read again they are one
    // text with one space, which the move above has taken already.
    for (Node* next = first->next_sibling;
         text_length(first) == 0 && is_text_node(next) && starts_with_space(doc->lexer, next);
         first = next, next = next->next_sibling) {
      ++next->text_start;
    }
  }
  if (is_text_node(last_child(element))) {
    drop_trailing_space(doc, element, last_child(element));
  }
}

void move_leading_space_out(DocContext* doc, Node* element, Node* text) {
  Lexer* lexer = doc->lexer;
  if (!is_text_node(text) || !starts_with_space(lexer, text)) {
    return;
  }
  // A space at the start of an inline element separates it from the text before, so it moves out in
  // front of the element; at a block's edge it is layout and goes.
  if (passes_space_on(element)) {
    Node* before = prev_sibling(element);
    if (is_text_node(before)) {
      // The previous text gains the space, unless it has one already. It can grow in
      // place only when its end is the very byte being moved; otherwise the byte after it
      // belongs to other text, so the space goes into a node of its own.
      if (!ends_with_space(lexer, before)) {
        if (before->text_end == text->text_start) {
          ++before->text_end;
        } else {
          insert_sibling_before(element, make_literal_node(lexer, " "));
        }
      }
    } else {
      insert_sibling_before(element, make_literal_node(lexer, " "));
    }
  }
  ++text->text_start;
}

void drop_trailing_space(DocContext* doc, Node* element, Node* text) {
  if (!is_text_node(text) || !ends_with_space(doc->lexer, text)) {
    return;
  }
  --text->text_end;
  // Likewise the lexer puts an inline element's last space back after the element.
  if (passes_space_on(element)) {
    doc->lexer->space_pending = true;
  }
}

bool has_ancestor_with_id(const Node* node, uint32_t id) {
  for (const Node* above = node->parent_node; above; above = above->parent_node) {
    if (above->element_def && above->element_def->id == id) {
      return true;
    }
  }
  return false;
}

bool has_preformatted_ancestor(const Node* node) {
  for (const Node* above = node->parent_node; above; above = above->parent_node) {
    if (above->element_def && above->element_def->content_routine == ROUTINE_PREFORMATTED) {
      return true;
    }
  }
  return false;
}

}  // namespace velk
