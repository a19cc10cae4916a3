// The body: block and inline content at the top of the document, misplaced head and
// structure elements, stray list items, table parts and form controls, and the content
// that follows the body's end tag.
#include "lib/context/doc_context.h"
#include "lib/dict/elements.h"
#include "lib/lexer/lexer.h"
#include "lib/tree/node.h"
#include "lib/parser/block.h"
#include "lib/parser/descent.h"
#include "lib/parser/inline_stack.h"
#include "lib/parser/placement.h"
#include "lib/parser/relocation.h"
#include "lib/parser/token_kinds.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

// HTML 2.0 and the strict versions allow no text or inline element directly in body.
constexpr VersionSet kNoBareInline = DT_HTML20 | DT_ALL_STRICT;

bool is_lone_space(const Lexer* lexer, const Node* text) {
  const uint32_t length = text_length(text);
  return length == 0 || (length == 1 && lexer->text_buf[text->text_start] == ' ');
}

bool has_non_param_child(const Node* object) {
  for (const Node* child = object->first_child; child; child = child->next_sibling) {
    if (!is_tag_of(child, TAG_PARAM)) {
      return true;
    }
  }
  return false;
}

// Handles a tag that is neither block nor inline (rule set for misplaced tags). Returns the
// container to parse in its place, or null when the token was dealt with.
Node* container_for_misplaced(DocContext* doc, Node* body, Node* token) {
  // Head elements are reported where they are moved to the head; any other tag here is out of
  // place in a body.
  if (!has_flags(token, CONTENT_HEAD)) {
    report_tag_warning(doc, body, token, MSG_NOT_ALLOWED_INSIDE);
  }
  if (has_flags(token, CONTENT_DOC_STRUCTURE)) {
    // A <body/> tag (a start tag was discarded earlier) lends its attributes to an inferred
    // body, so that attributes the author wrote are not lost.
    if (is_tag_of(token, TAG_BODY) && body->inferred && !body->attr_list) {
      body->attr_list = token->attr_list;
      token->attr_list = nullptr;
    }
    // A structure tag inside the body opens nothing; the content after it stays in this body.
    free_token(doc, token);
    return nullptr;
  }
  const ContentFlags contained = CONTENT_LIST_ITEM | CONTENT_DEF_ITEM | CONTENT_TABLE_PART |
                                 CONTENT_ROW_GROUP | CONTENT_CELL | CONTENT_FORM_FIELD;
  if (is_end_tag(token) && (has_flags(token, contained) || is_tag_of(token, TAG_INPUT))) {
    // A stray end tag of a list item, table part or control closes nothing here; an
    // inferred container for it would only swallow the content that follows.
    free_token(doc, token);
    return nullptr;
  }
  Node* container = nullptr;
  if (has_flags(token, CONTENT_LIST_ITEM)) {
    // A list item outside a list gets the list a browser would draw it in; blocks_excluded lets
    // the next block close that list again instead of nesting in an item.
    container = make_inferred_list(doc);
  } else if (has_flags(token, CONTENT_DEF_ITEM)) {
    // A term or definition outside a list gets its definition list, closed again by a block.
    container = make_inferred_element(doc, TAG_DL);
  } else if (has_flags(token, CONTENT_TABLE_PART | CONTENT_ROW_GROUP | CONTENT_CELL)) {
    // A row, cell or row group outside a table gets an inferred table to hold it.
    container = make_inferred_element(doc, TAG_TABLE);
  } else if (is_tag_of(token, TAG_INPUT)) {
    // A control belongs to a form, which is what sends its value; an input directly in the body
    // gets an inferred form.
    container = make_inferred_element(doc, TAG_FORM);
  } else if (has_flags(token, CONTENT_FORM_FIELD)) {
    // An option or option group outside a select means nothing; the tag goes and its text
    // stays as body text.
    free_token(doc, token);
    return nullptr;
  }
  if (!container) {
    // Only a frame is left here: a body inside noframes hands frame markup back before this.
    // Ending the body for it would end the document and lose everything after it, and no body
    // can show a frame: the frame goes, the content after it stays.
    free_token(doc, token);
    return nullptr;
  }
  push_back_token(doc);
  doc->descent->blocks_excluded = true;
  return container;
}

// Moves objects with content from the head to the start of the body.
void bump_head_objects(DocContext*, Node* html) {
  if (!html) {
    return;
  }
  Node* head = nullptr;
  Node* body = nullptr;
  for (Node* child = html->first_child; child; child = child->next_sibling) {
    if (!head && is_tag_of(child, TAG_HEAD)) {
      head = child;
    } else if (!body && is_tag_of(child, TAG_BODY)) {
      body = child;
    }
  }
  if (!head || !body) {
    return;
  }
  // An object with content is a visible object that was written too early.
  Node* child = head->first_child;
  while (child) {
    Node* next = child->next_sibling;
    if (is_tag_of(child, TAG_OBJECT) && has_non_param_child(child)) {
      detach_node(child);
      prepend_child(body, child);
    }
    child = next;
  }
}

RoutineTask body_content(DocContext* doc, Node* body, TokenMode) {
  Lexer* lexer = doc->lexer;
  bump_head_objects(doc, body->parent_node);
  TokenMode mode = TOKEN_MODE_SKIP_SPACE;
  bool check_reinsertion = true;
  ReinsertionBefore reinsertion;
  while (Node* token = read_token(doc, mode)) {
    if (is_start_tag(token) && is_tag_of(token, TAG_BODY)) {
      // The document has its body already; a second body start tag cannot open another.
      discard_token(doc, body, token);
      continue;
    }
    if (is_tag_of(token, TAG_HTML)) {
      if (is_end_tag(token) && !doc->descent->html_end_seen) {
        // The first </html> usually just ends the file; it closes nothing early, since whatever
        // follows it still goes into the body as a browser would show it.
        doc->descent->html_end_seen = true;
        free_token(doc, token);
      } else {
        // Any other html tag inside the body opens or closes nothing.
        discard_token(doc, body, token);
      }
      continue;
    }
    if (doc->descent->body_end_seen && is_any_tag(token)) {
      // Markup after </body> is kept in the body, where browsers show it, but the author put it
      // outside.
      report_tag_warning(doc, body, token, MSG_TEXT_AFTER_BODY_END);
    }
    if (is_end_tag(token) && is_tag_of(token, TAG_BODY)) {
      // The body's end tag does not end the parse: content after it still lands in the body.
      body->explicit_end = true;
      trim_element_edges(doc, body);
      free_token(doc, token);
      doc->descent->body_end_seen = true;
      // The space after </body> is layout, not content.
      mode = TOKEN_MODE_SKIP_SPACE;
      // A body inside noframes ends here, so the rest of the noframes and frameset is parsed.
      if (is_tag_of(body->parent_node, TAG_NOFRAMES)) {
        co_return;
      }
      continue;
    }
    if (is_start_tag(token) && is_tag_of(token, TAG_NOFRAMES)) {
      // Its own routine would open a body inside this body; as a plain block it keeps its
      // content here.
      append_child(body, token);
      co_await run_nested(doc, token, block_content(doc, token, mode));
      continue;
    }
    const bool in_noframes = is_tag_of(body->parent_node, TAG_NOFRAMES);
    if (in_noframes && ((is_end_tag(token) && is_tag_of(token, TAG_NOFRAMES)) ||
                        is_tag_of(token, TAG_FRAME) || is_tag_of(token, TAG_FRAMESET))) {
      // A body inside noframes ends with the noframes or where frame markup resumes; the tag is
      // left to the noframes or the frameset.
      trim_element_edges(doc, body);
      push_back_token(doc);
      co_return;
    }
    if (place_misc_token(body, token)) {
      continue;
    }
    if (is_text(token)) {
      // A lone space between blocks is the layout of the source, not text.
      if (mode == TOKEN_MODE_SKIP_SPACE && is_lone_space(lexer, token)) {
        free_token(doc, token);
        continue;
      }
      restrict_versions(doc, ~kNoBareInline);
      // The first text after a block is where formatting left open before that block resumes:
      // the open inline elements are re-opened first, and the text comes after them.
      if (check_reinsertion) {
        check_reinsertion = false;
        if (reinsertion.schedule(doc, token)) {
          continue;
        }
      }
      append_child(body, token);
      mode = TOKEN_MODE_MIXED;
      continue;
    }
    if (token->node_type == NODE_DOCTYPE) {
      // A doctype written inside the document still declares it; it moves before html when it is
      // the only one.
      relocate_late_doctype(doc, body, token);
      continue;
    }
    // A tag the dictionary does not know cannot be placed, and param means something only in an
    // object or applet.
    if (!token->element_def || is_tag_of(token, TAG_PARAM)) {
      discard_token(doc, body, token);
      continue;
    }
    // This tag stands directly in the body, where blocks nest again: the exclusion that closed
    // an inferred list or table ends here.
    doc->descent->blocks_excluded = false;
    Node* node = token;
    if (!has_flags(token, CONTENT_BLOCK | CONTENT_INLINE) || is_tag_of(token, TAG_INPUT)) {
      if (has_flags(token, CONTENT_HEAD) && !has_flags(token, CONTENT_DOC_STRUCTURE)) {
        // A head element written in the body still describes the document; it moves to the head.
        co_await relocate_to_head(doc, body, token);
        continue;
      }
      node = container_for_misplaced(doc, body, token);
      if (!node) {
        continue;
      }
    }
    if (is_end_tag(node)) {
      if (is_tag_of(node, TAG_BR)) {
        // </br> is a common slip for <br>, and browsers break the line for it too.
        node->node_type = NODE_START_TAG;
      } else if (is_tag_of(node, TAG_P)) {
        // A lone </p> stands for an empty paragraph.
        node->node_type = NODE_SELF_CLOSING;
        node->inferred = true;
      } else {
        // An inline end tag with nothing open here still closes its formatting, so that it is not
        // re-opened in the next block.
        if (has_flags(node, CONTENT_INLINE)) {
          unstack_inline_element(doc, node);
        }
        discard_token(doc, body, node);
        continue;
      }
    }
    if (has_flags(node, CONTENT_INLINE) && !has_flags(node, CONTENT_BLOCK_OR_INLINE)) {
      // Bare inline content in the body rules out the versions that want it inside a block; an
      // img is allowed there in HTML 2.0.
      restrict_versions(doc, is_tag_of(node, TAG_IMG) ? ~DT_ALL_STRICT : ~kNoBareInline);
      // Formatting left open before the last block is re-opened around this inline content;
      // re-opened tags are inferred, so they do not trigger this again.
      if (check_reinsertion && !node->inferred) {
        check_reinsertion = false;
        if (reinsertion.schedule(doc, node)) {
          continue;
        }
      }
      mode = TOKEN_MODE_MIXED;
    } else {
      // A block start tag: the inline content after it is the next place to re-open formatting.
      check_reinsertion = true;
      mode = TOKEN_MODE_SKIP_SPACE;
    }
    if (node->inferred) {
      // Inferred markup (a container, or the paragraph a lone </p> stands for) is reported: the
      // author did not write it.
      report_tag_warning(doc, body, node, MSG_IMPLICIT_TAG_INSERTED);
    }
    append_child(body, node);
    const BounceWatch watch(doc, token);
    co_await dispatch_content(doc, node, mode);
    if (node != token) {
      // A token that the inferred container hands straight back fits nowhere; it is discarded
      // so the body does not infer the container for it again and again.
      watch.discard_if_bounced(doc, body);
    }
  }
}

}  // namespace

void restrict_for_bare_body_content(DocContext* doc, const Node* node) {
  if (!is_tag_of(node->parent_node, TAG_BODY)) {
    return;
  }
  if (is_text(node)) {
    restrict_versions(doc, ~kNoBareInline);
  } else if (has_flags(node, CONTENT_INLINE) && !has_flags(node, CONTENT_BLOCK_OR_INLINE)) {
    restrict_versions(doc, is_tag_of(node, TAG_IMG) ? ~DT_ALL_STRICT : ~kNoBareInline);
  }
}

void build_body(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, body_content(doc, element, mode));
}

}  // namespace velk
