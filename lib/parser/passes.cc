// The passes over the finished tree: attribute checks, obsolete elements, white space at
// block boundaries, and the optional wrapping of loose text in paragraphs. Every walk is
// iterative and carries what it needs to know about the ancestors, so any depth is safe.
#include <vector>

#include "lib/context/doc_context.h"
#include "lib/context/landmarks.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/lexer/lexer.h"
#include "lib/parser/element_repairs.h"
#include "lib/parser/parser.h"
#include "lib/parser/placement.h"
#include "lib/parser/token_kinds.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

bool is_preformatted_routine(const Node* node) {
  return node && node->element_def && node->element_def->content_routine == ROUTINE_PREFORMATTED;
}

// The next node of a pre-order walk over `first`, its following siblings and their
// subtrees; `under_pre` counts the preformatted elements above the node returned.
Node* next_in_walk(Node* node, const Node* stop, int* under_pre, bool descend = true) {
  if (descend && node->first_child) {
    if (is_preformatted_routine(node)) {
      ++*under_pre;
    }
    return node->first_child;
  }
  while (node && !node->next_sibling) {
    node = node->parent_node;
    if (node == stop) {
      return nullptr;
    }
    if (is_preformatted_routine(node)) {
      --*under_pre;
    }
  }
  return node ? node->next_sibling : nullptr;
}

bool is_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

bool lacks_inline(const Node* node) { return !has_flags(node, CONTENT_INLINE); }

bool starts_with_white(const Lexer* lexer, const Node* node) {
  return is_text_node(node) && text_length(node) > 0 &&
         is_white(lexer->text_buf[node->text_start]);
}

bool drops_leading_space(const Node* text) {
  const Node* prev = prev_sibling(text);
  const Node* parent = text->parent_node;
  // Browsers show no space at the start of a line or of a block, nor right after a block, so there
  // it is layout and goes.
  if (is_tag_of(prev, TAG_BR)) {
    return true;
  }
  if (!prev && lacks_inline(parent)) {
    return true;
  }
  if (prev && is_element_node(prev) && lacks_inline(prev)) {
    return true;
  }
  return !prev && parent && !prev_sibling(parent) && lacks_inline(parent->parent_node);
}

bool drops_trailing_space(const Lexer* lexer, const Node* text) {
  const Node* next = text->next_sibling;
  const Node* parent = text->parent_node;
  if (!next) {
    // As at the leading edge: the last text of the last inline child of a block ends the
    // block, and the parser drops that space when it reads the output again.
    return lacks_inline(parent) ||
           (parent && parent->next_sibling && lacks_inline(parent->next_sibling)) ||
           (parent && !parent->next_sibling && lacks_inline(parent->parent_node));
  }
  if (is_tag_of(next, TAG_BR)) {
    return true;
  }
  return lacks_inline(next) && (is_element_node(next) || starts_with_white(lexer, next));
}

void trim_text_edges(const Lexer* lexer, Node* text) {
  const Node* parent = text->parent_node;
  // Script and style text is code, whose spacing matters, and a doctype's text is not content.
  if (!parent || parent->node_type == NODE_DOCTYPE ||
      (parent->element_def && parent->element_def->content_routine == ROUTINE_SCRIPT)) {
    return;
  }
  if (drops_leading_space(text)) {
    while (text->text_start < text->text_end && is_white(lexer->text_buf[text->text_start])) {
      ++text->text_start;
    }
  }
  if (drops_trailing_space(lexer, text)) {
    while (text->text_start < text->text_end && is_white(lexer->text_buf[text->text_end - 1])) {
      --text->text_end;
    }
  }
}

bool is_blank(const Lexer* lexer, const Node* node) { return is_blank_text(lexer, node); }

// A run of loose content starts here: non-blank text or an inline-only element.
bool starts_run(const Lexer* lexer, const Node* node) {
  return (is_text_node(node) && !is_blank(lexer, node)) ||
         (is_element_node(node) && is_inline_only(node));
}

// Moves the run starting at `first` into a new inferred p put in its place.
Node* wrap_run(DocContext* doc, Node* first, bool preformatted_above) {
  Node* paragraph = make_inferred_element(doc, TAG_P);
  insert_sibling_before(first, paragraph);
  Node* node = first;
  while (node && (!is_element_node(node) || is_inline_only(node))) {
    Node* next = node->next_sibling;
    detach_node(node);
    append_child(paragraph, node);
    node = next;
  }
  trim_element_edges_known(doc, paragraph, preformatted_above);
  return paragraph;
}

bool wraps_leading_text(const Node* node) {
  return is_element_node(node) &&
         (is_tag_of(node, TAG_FORM) || is_tag_of(node, TAG_NOSCRIPT) ||
          is_tag_of(node, TAG_BLOCKQUOTE));
}

}  // namespace

bool is_inline_only(const Node* node) {
  return has_flags(node, CONTENT_INLINE) && !has_flags(node, CONTENT_BLOCK);
}

void check_tree_attributes(DocContext* doc, Node* node) {
  int unused = 0;
  const Node* stop = node ? node->parent_node : nullptr;
  for (Node* at = node; at; at = next_in_walk(at, stop, &unused)) {
    if (!is_element_node(at)) {
      continue;
    }
    if (at->element_def && at->element_def->attribute_check) {
      at->element_def->attribute_check(doc, at);
    } else {
      examine_node_attributes(doc, at);
    }
  }
}

void retire_obsolete_elements(DocContext* doc, Node* node) {
  int unused = 0;
  const Node* stop = node ? node->parent_node : nullptr;
  for (Node* at = node; at; at = next_in_walk(at, stop, &unused)) {
    // Later versions dropped dir and menu for ul, and xmp, listing and plaintext for pre; the
    // replacement keeps the content and reads the same.
    if (is_tag_of(at, TAG_DIR) || is_tag_of(at, TAG_MENU)) {
      retag_node(doc, at, TAG_UL, true, false);
    } else if (is_tag_of(at, TAG_XMP) || is_tag_of(at, TAG_LISTING) ||
               is_tag_of(at, TAG_PLAINTEXT)) {
      retag_node(doc, at, TAG_PRE, true, false);
    }
  }
}

void trim_block_whitespace(DocContext* doc, Node* node) {
  const Lexer* lexer = doc->lexer;
  int under_pre = 0;
  const Node* stop = node ? node->parent_node : nullptr;
  Node* at = node;
  while (at) {
    if (!is_text_node(at)) {
      at = next_in_walk(at, stop, &under_pre);
      continue;
    }
    // Preformatted text keeps its white space.
    if (under_pre == 0) {
      trim_text_edges(lexer, at);
    }
    Node* next = next_in_walk(at, stop, &under_pre, false);
    // Text left empty, by trimming or before it, prints as nothing and goes.
    if (at->text_start >= at->text_end) {
      drop_node(doc, at);
    }
    at = next;
  }
}

void wrap_body_text_runs(DocContext* doc, Node*) {
  // Loose text and inline elements directly in the body are invalid in the strict versions;
  // enclose-text puts each run of them into a paragraph.
  Node* body = locate_body(doc);
  if (!body) {
    return;
  }
  Node* child = body->first_child;
  while (child) {
    if (starts_run(doc->lexer, child)) {
      child = wrap_run(doc, child, has_preformatted_ancestor(child))->next_sibling;
    } else {
      child = child->next_sibling;
    }
  }
}

void wrap_leading_block_text(DocContext* doc, Node* node) {
  // Children before their parent: collect the elements in pre-order, then handle them in
  // reverse, which visits every child before its parent.
  struct Candidate {
    Node* element;
    bool preformatted_above;  // for the new p: the element or one above it
  };
  // Text at the start of a form, noscript or blockquote is invalid in the strict versions;
  // enclose-block-text puts that first run into a paragraph.
  std::vector<Candidate> candidates;
  int under_pre = 0;
  const Node* stop = node ? node->parent_node : nullptr;
  for (Node* at = node; at; at = next_in_walk(at, stop, &under_pre)) {
    if (wraps_leading_text(at)) {
      candidates.push_back({at, under_pre > 0 || is_preformatted_routine(at)});
    }
  }
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    Node* first = it->element->first_child;
    if (first && starts_run(doc->lexer, first)) {
      wrap_run(doc, first, it->preformatted_above);
    }
  }
}

}  // namespace velk
