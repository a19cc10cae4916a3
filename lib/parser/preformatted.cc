// Preformatted content (pre, listing, plaintext, xmp, declared pre tags), where white space
// is kept and block elements end the element, and empty elements.
#include "lib/context/doc_context.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/lexer/lexer.h"
#include "lib/parser/descent.h"
#include "lib/parser/element_repairs.h"
#include "lib/parser/inline_stack.h"
#include "lib/parser/placement.h"
#include "lib/parser/relocation.h"
#include "lib/parser/token_kinds.h"
#include "lib/report/reporter.h"
#include "lib/tree/node.h"

namespace velk {

bool is_pre_content(const Node* node) {
  if (is_tag_of(node, TAG_P) || is_text(node)) {
    return true;
  }
  return node->element_def && !is_tag_of(node, TAG_PARAM) &&
         has_flags(node, CONTENT_INLINE | CONTENT_USER_DECLARED);
}

namespace {

bool ends_preformatted(const Node* token, const Node* element) {
  return is_end_tag(token) && token->element_def &&
         (same_element(token, element) || has_ancestor_def(element, token->element_def));
}

RoutineTask preformatted_content(DocContext* doc, Node* element, TokenMode) {
  if (has_flags(element, CONTENT_EMPTY)) {
    co_return;
  }
  // Preformatted text is a block: formatting left open before it is re-opened inside.
  schedule_reinsertion(doc, nullptr);
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_PRESERVE);
    if (!token) {
      report_tag_warning(doc, element, nullptr, MSG_END_TAG_MISSING);
      co_return;
    }
    if (ends_preformatted(token, element)) {
      // The element's own end tag, or one of an element around it, ends the text. </body> and
      // </html> go with it, as the body takes what follows anyway.
      if (is_tag_of(token, TAG_BODY) || is_tag_of(token, TAG_HTML)) {
        discard_token(doc, element, token);
      } else if (same_element(token, element)) {
        free_token(doc, token);
      } else {
        // Any other enclosing element's end tag goes back to that element, which it closes.
        report_tag_warning(doc, element, token, MSG_END_TAG_MISSING_BEFORE);
        push_back_token(doc);
      }
      element->explicit_end = true;
      trim_element_edges(doc, element);
      co_return;
    }
    if (is_text(token)) {
      append_child(element, token);
      continue;
    }
    if (place_misc_token(element, token)) {
      continue;
    }
    if (is_pre_content(token)) {
      if (is_tag_of(token, TAG_P)) {
        // A paragraph cannot stand in preformatted text; a line break keeps the break the author
        // wanted. A </p> there closes nothing.
        if (!is_start_tag(token)) {
          discard_token(doc, element, token);
          continue;
        }
        report_tag_warning(doc, element, token, MSG_BR_SUBSTITUTED);
        trim_element_edges(doc, element);
        retag_node(doc, token, TAG_BR, false, false);
        // A paragraph's attributes mean nothing on a line break.
        release_attributes(doc, token);
        append_child(element, token);
        continue;
      }
      if (is_opening_tag(token)) {
        if (is_tag_of(token, TAG_BR)) {
          trim_element_edges(doc, element);
        }
        append_child(element, token);
        co_await dispatch_content(doc, token, TOKEN_MODE_PRESERVE);
        continue;
      }
      // An inline end tag that matches nothing open closes nothing.
      discard_token(doc, element, token);
      continue;
    }
    if (is_start_tag(token)) {
      // A block ends the preformatted text; a new one carries on after the block.
      // A block cannot stand in preformatted text, and the text after it keeps its layout.
      insert_sibling_after(element, token);
      report_tag_warning(doc, element, token, MSG_END_TAG_MISSING_BEFORE);
      co_await dispatch_content(doc, token, TOKEN_MODE_SKIP_SPACE);
      Node* pre = make_inferred_element(doc, TAG_PRE);
      insert_sibling_after(token, pre);
      report_tag_warning(doc, element, pre, MSG_IMPLICIT_TAG_INSERTED);
      switch_routine_element(doc, element, pre);
      element = pre;
      continue;
    }
    // Block end tags that match nothing open, blocks written as empty tags and unknown tags have
    // no place in preformatted text.
    discard_token(doc, element, token);
  }
}

}  // namespace

void build_preformatted(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, preformatted_content(doc, element, mode));
}

// An empty element has no content to parse; only under an XHTML doctype may its own end
// tag follow it, and anything else there means it was left open.
void build_empty(DocContext* doc, Node* element, TokenMode mode) {
  if (!doc->lexer->xhtml_doctype_seen) {
    return;
  }
  Node* token = read_token(doc, mode);
  if (!token) {
    return;
  }
  if (is_end_tag(token) && same_element(token, element)) {
    free_token(doc, token);
    return;
  }
  report_tag_warning(doc, element, token, MSG_NOT_EMPTY_OR_UNCLOSED);
  push_back_token(doc);
}

}  // namespace velk
