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
// container to parse in its place, or null when the token was dealt with; sets `leave`
// when the body must end (the token is pushed back for the caller).
Node* container_for_misplaced(DocContext* doc, Node* body, Node* token, bool* leave) {
  Lexer* lexer = doc->lexer;
  if (!has_flags(token, CONTENT_HEAD)) {
    report_tag_warning(doc, body, token, MSG_NOT_ALLOWED_INSIDE);
  }
  if (has_flags(token, CONTENT_DOC_STRUCTURE)) {
    // A second body start tag lends its attributes to an inferred body.
    if (is_tag_of(token, TAG_BODY) && body->inferred && !body->attr_list) {
      body->attr_list = token->attr_list;
      token->attr_list = nullptr;
    }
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
    container = make_inferred_list(doc);
  } else if (has_flags(token, CONTENT_DEF_ITEM)) {
    container = make_inferred_element(doc, TAG_DL);
  } else if (has_flags(token, CONTENT_TABLE_PART | CONTENT_ROW_GROUP | CONTENT_CELL)) {
    container = make_inferred_element(doc, TAG_TABLE);
  } else if (is_tag_of(token, TAG_INPUT)) {
    container = make_inferred_element(doc, TAG_FORM);
  } else if (has_flags(token, CONTENT_FORM_FIELD)) {
    free_token(doc, token);
    return nullptr;
  }
  push_back_token(doc);
  if (!container) {
    *leave = true;
    return nullptr;
  }
  lexer->blocks_excluded = true;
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
      discard_token(doc, body, token);
      continue;
    }
    if (is_tag_of(token, TAG_HTML)) {
      if (is_end_tag(token) && !lexer->html_end_seen) {
        lexer->html_end_seen = true;
        free_token(doc, token);
      } else {
        discard_token(doc, body, token);
      }
      continue;
    }
    if (lexer->body_end_seen && is_any_tag(token)) {
      report_tag_warning(doc, body, token, MSG_TEXT_AFTER_BODY_END);
    }
    if (is_end_tag(token) && is_tag_of(token, TAG_BODY)) {
      body->explicit_end = true;
      trim_element_edges(doc, body);
      free_token(doc, token);
      lexer->body_end_seen = true;
      mode = TOKEN_MODE_SKIP_SPACE;
      if (is_tag_of(body->parent_node, TAG_NOFRAMES)) {
        co_return;
      }
      continue;
    }
    if (is_start_tag(token) && is_tag_of(token, TAG_NOFRAMES)) {
      append_child(body, token);
      co_await run_nested(doc, token, block_content(doc, token, mode));
      continue;
    }
    const bool in_noframes = is_tag_of(body->parent_node, TAG_NOFRAMES);
    if (in_noframes && ((is_end_tag(token) && is_tag_of(token, TAG_NOFRAMES)) ||
                        is_tag_of(token, TAG_FRAME) || is_tag_of(token, TAG_FRAMESET))) {
      trim_element_edges(doc, body);
      push_back_token(doc);
      co_return;
    }
    if (place_misc_token(body, token)) {
      continue;
    }
    if (is_text(token)) {
      if (mode == TOKEN_MODE_SKIP_SPACE && is_lone_space(lexer, token)) {
        free_token(doc, token);
        continue;
      }
      restrict_versions(doc, ~kNoBareInline);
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
      relocate_late_doctype(doc, body, token);
      continue;
    }
    if (!token->element_def || is_tag_of(token, TAG_PARAM)) {
      discard_token(doc, body, token);
      continue;
    }
    lexer->blocks_excluded = false;
    Node* node = token;
    if (!has_flags(token, CONTENT_BLOCK | CONTENT_INLINE) || is_tag_of(token, TAG_INPUT)) {
      if (has_flags(token, CONTENT_HEAD) && !has_flags(token, CONTENT_DOC_STRUCTURE)) {
        co_await relocate_to_head(doc, body, token);
        continue;
      }
      bool leave = false;
      node = container_for_misplaced(doc, body, token, &leave);
      if (leave) {
        co_return;
      }
      if (!node) {
        continue;
      }
    }
    if (is_end_tag(node)) {
      if (is_tag_of(node, TAG_BR)) {
        node->node_type = NODE_START_TAG;
      } else if (is_tag_of(node, TAG_P)) {
        // A lone </p> stands for an empty paragraph.
        node->node_type = NODE_SELF_CLOSING;
        node->inferred = true;
      } else {
        if (has_flags(node, CONTENT_INLINE)) {
          unstack_inline_element(doc, node);
        }
        discard_token(doc, body, node);
        continue;
      }
    }
    if (has_flags(node, CONTENT_INLINE) && !has_flags(node, CONTENT_BLOCK_OR_INLINE)) {
      restrict_versions(doc, is_tag_of(node, TAG_IMG) ? ~DT_ALL_STRICT : ~kNoBareInline);
      if (check_reinsertion && !node->inferred) {
        check_reinsertion = false;
        if (reinsertion.schedule(doc, node)) {
          continue;
        }
      }
      mode = TOKEN_MODE_MIXED;
    } else {
      check_reinsertion = true;
      mode = TOKEN_MODE_SKIP_SPACE;
    }
    if (node->inferred) {
      report_tag_warning(doc, body, node, MSG_IMPLICIT_TAG_INSERTED);
    }
    append_child(body, node);
    const BounceWatch watch(doc, token);
    co_await dispatch_content(doc, node, mode);
    if (node != token) {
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
