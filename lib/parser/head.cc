// The head and the elements whose content is text of their own: title, and the raw
// content of script, style and server.
#include "lib/context/doc_context.h"
#include "lib/context/landmarks.h"
#include "lib/dict/elements.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/parser/descent.h"
#include "lib/parser/inline_stack.h"
#include "lib/parser/placement.h"
#include "lib/parser/relocation.h"
#include "lib/parser/token_kinds.h"
#include "lib/report/reporter.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

bool is_stylesheet_instruction(const Node* token) {
  return token->node_type == NODE_PI && node_name(token) &&
         cstr_compare(node_name(token), "xml-stylesheet") == 0;
}

RoutineTask head_content(DocContext* doc, Node* head, TokenMode) {
  int titles = 0;
  int bases = 0;
  while (Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE)) {
    if (is_end_tag(token) && is_tag_of(token, TAG_HEAD)) {
      free_token(doc, token);
      head->explicit_end = true;
      co_return;
    }
    // The html element and its head are open already; these start tags open nothing.
    if (is_start_tag(token) && (is_tag_of(token, TAG_HEAD) || is_tag_of(token, TAG_HTML))) {
      discard_token(doc, head, token);
      continue;
    }
    if (is_text(token)) {
      // Text ends the head: it is the first content of the body.
      report_tag_warning(doc, head, token, MSG_NOT_ALLOWED_INSIDE);
      push_back_token(doc);
      co_return;
    }
    // A style sheet instruction applies to the whole document and belongs before the root element,
    // so it moves before html.
    if (is_stylesheet_instruction(token)) {
      report_tag_warning(doc, head, token, MSG_NOT_ALLOWED_INSIDE);
      Node* html = locate_html(doc);
      if (html) {
        insert_sibling_before(html, token);
      } else {
        append_child(head, token);
      }
      continue;
    }
    if (place_misc_token(head, token)) {
      continue;
    }
    if (token->node_type == NODE_DOCTYPE) {
      // A doctype written in the head still declares the document; it moves before html when it is
      // the only one.
      relocate_late_doctype(doc, head, token);
      continue;
    }
    if (is_any_tag(token) && token->element_def && !has_flags(token, CONTENT_HEAD)) {
      // The head ends here; the tag opens the body.
      // The head's end tag is optional in HTML; only XHTML, which closes every element, has the
      // early end reported.
      if (doc->lexer->xhtml_doctype_seen) {
        report_tag_warning(doc, head, token, MSG_NOT_ALLOWED_INSIDE);
      }
      push_back_token(doc);
      co_return;
    }
    if (is_opening_tag(token) && has_flags(token, CONTENT_HEAD)) {
      const bool repeated = (is_tag_of(token, TAG_TITLE) && ++titles > 1) ||
                            (is_tag_of(token, TAG_BASE) && ++bases > 1);
      // A document has one title and one base; a second is kept, so no text is lost, but reported.
      if (repeated) {
        report_tag_warning(doc, head, token, MSG_REPEATED_ELEMENT_IN);
      }
      append_child(head, token);
      co_await dispatch_content(doc, token, TOKEN_MODE_SKIP_SPACE);
      continue;
    }
    // End tags of head elements and unknown tags close nothing in the head.
    discard_token(doc, head, token);
  }
}

RoutineTask title_content(DocContext* doc, Node* title, TokenMode) {
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_MIXED);
    if (!token) {
      report_tag_warning(doc, title, nullptr, MSG_END_TAG_MISSING);
      co_return;
    }
    // <title>a<title>: the second tag was meant to close the first.
    if (is_tag_of(token, TAG_TITLE) && is_start_tag(token)) {
      report_tag_warning(doc, title, token, MSG_START_AS_END_TAG);
      token->node_type = NODE_END_TAG;
      push_back_token(doc);
      continue;
    }
    if (is_tag_of(token, TAG_TITLE) && is_end_tag(token)) {
      free_token(doc, token);
      title->explicit_end = true;
      trim_element_edges(doc, title);
      co_return;
    }
    if (is_text(token)) {
      // The space right after <title> is layout, not part of the title.
      if (!title->first_child) {
        move_leading_space_out(doc, title, token);
      }
      // Text that the lexer's space handling left empty is no content.
      if (text_length(token) > 0) {
        append_child(title, token);
      } else {
        free_token(doc, token);
      }
      continue;
    }
    if (place_misc_token(title, token)) {
      continue;
    }
    // A title holds text only; a tag means its end tag was forgotten, and the tag goes back to the
    // head or the body.
    if (token->element_def) {
      report_tag_warning(doc, title, token, MSG_END_TAG_MISSING_BEFORE);
      push_back_token(doc);
      trim_element_edges(doc, title);
      co_return;
    }
    // An unknown tag or a doctype cannot stand in a title.
    discard_token(doc, title, token);
  }
}

}  // namespace

void build_head(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, head_content(doc, element, mode));
}

void build_title(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, title_content(doc, element, mode));
}

// Script, style and server read their whole content as one raw text; nothing nests in
// them, so this routine needs no descent of its own.
void build_script(DocContext* doc, Node* element, TokenMode) {
  Lexer* lexer = doc->lexer;
  lexer->raw_content_parent = element;
  Node* text = read_token(doc, TOKEN_MODE_RAW);
  lexer->raw_content_parent = nullptr;
  if (!text) {
    report_tag_warning(doc, element, nullptr, MSG_END_TAG_MISSING);
    return;
  }
  append_child(element, text);
  Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
  if (token && is_end_tag(token) && same_element(token, element)) {
    free_token(doc, token);
    return;
  }
  // The raw text ends only where the element's end tag starts, so anything else next means that end
  // tag is missing.
  report_tag_warning(doc, element, token, MSG_END_TAG_MISSING);
  if (token) {
    push_back_token(doc);
  }
}

}  // namespace velk
