// Repairs shared by the content routines: discarding, moving tokens to where they belong,
// and the inferred containers that need more than make_inferred_element.
#include "lib/parser/relocation.h"

#include <string>

#include "lib/context/doc_context.h"
#include "lib/context/landmarks.h"
#include "lib/context/option_store.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/input_stream.h"
#include "lib/lexer/lexer.h"
#include "lib/parser/inline_stack.h"
#include "lib/parser/token_kinds.h"
#include "lib/report/reporter.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

constexpr char kInferredListStyle[] =
    "padding-left: 2ex; margin-left: 0ex; margin-top: 0ex; margin-bottom: 0ex";

}  // namespace

void free_token(DocContext* doc, Node* token) {
  detach_node(token);
  release_nodes(doc, token);
}

void discard_token(DocContext* doc, Node* element, Node* token) {
  report_tag_warning(doc, element, token, MSG_UNEXPECTED_DISCARDED);
  free_token(doc, token);
}

ChildRun relocate_to_head(DocContext* doc, Node* element, Node* token) {
  detach_node(token);
  Node* head = locate_head(doc);
  // An end tag of a head element closes nothing outside the head, and without a head there is
  // nowhere to move to.
  if (!is_opening_tag(token) || !head) {
    discard_token(doc, element, token);
    return {};
  }
  // A head element found elsewhere still describes the document (a title, a style sheet, a meta),
  // so it moves where it belongs and is parsed there, keeping its content.
  report_tag_warning(doc, element, token, MSG_NOT_ALLOWED_INSIDE);
  append_child(head, token);
  if (!token->element_def->content_routine) {
    return {};
  }
  return dispatch_content(doc, token, TOKEN_MODE_SKIP_SPACE);
}

void relocate_late_doctype(DocContext* doc, Node* element, Node* token) {
  if (locate_doctype(doc)) {
    // A second doctype declares nothing new.
    discard_token(doc, element, token);
    return;
  }
  // A doctype written late still declares the document, so it moves before html.
  report_tag_warning(doc, element, token, MSG_DOCTYPE_TOO_LATE);
  Node* html = element;
  while (html && !is_tag_of(html, TAG_HTML)) {
    html = html->parent_node;
  }
  if (!html || !html->parent_node) {
    // Without an html element in the tree the declaration has nowhere to go.
    free_token(doc, token);
    return;
  }
  insert_sibling_before(html, token);
}

bool move_before_table(Node* row, Node* token) {
  Node* table = row->parent_node;
  while (table && !is_tag_of(table, TAG_TABLE)) {
    table = table->parent_node;
  }
  Node* before = table;
  if (!before) {
    // A stray row or row group: before the outermost of them, so that the content stays in
    // the element holding them (before their parent it could land outside the body).
    before = row;
    while (before->parent_node && has_flags(before->parent_node, CONTENT_TABLE_PART)) {
      before = before->parent_node;
    }
  }
  if (!before->parent_node) {
    return false;
  }
  insert_sibling_before(before, token);
  return true;
}

void fill_empty_row(DocContext* doc, Node* row) {
  if (row->first_child) {
    return;
  }
  // A row needs at least one cell: an empty tr is invalid, and browsers draw nothing for it.
  Node* cell = make_inferred_element(doc, TAG_TD);
  append_child(row, cell);
  report_tag_warning(doc, row, cell, MSG_START_TAG_MISSING);
}

BounceWatch::BounceWatch(DocContext* doc, Node* token)
    : token_(token),
      line_(doc->input ? doc->input->line_no : 0),
      column_(doc->input ? doc->input->col_no : 0) {}

bool BounceWatch::discard_if_bounced(DocContext* doc, Node* element) const {
  Lexer* lexer = doc->lexer;
  const bool input_read =
      doc->input && (doc->input->line_no != line_ || doc->input->col_no != column_);
  if (!lexer->token_pushed_back || lexer->current_token != token_ || input_read) {
    return false;
  }
  lexer->token_pushed_back = false;
  discard_token(doc, element, token_);
  return true;
}

bool ReinsertionBefore::schedule(DocContext* doc, Node* token) {
  if (token == last_deferred_) {
    return false;
  }
  last_deferred_ = token;
  return schedule_reinsertion(doc, token) > 0;
}

void add_style_declaration(DocContext* doc, Node* node, const char* declaration) {
  Attribute* style = find_attribute(node, "style");
  if (!style || !style->attr_value || !*style->attr_value) {
    set_attribute(doc, node, "style", declaration);
    return;
  }
  std::string joined = style->attr_value;
  if (joined.back() != ';') {
    joined += ';';
  }
  joined += ' ';
  joined += declaration;
  set_attribute(doc, node, "style", joined.c_str());
}

void decorate_inferred_ul(DocContext* doc, Node* ul) {
  // Stray items showed with little indent and no space around them; the style keeps the inferred
  // list close to that look.
  if (!option_get_bool(doc, OPT_DECORATE_INFERRED_UL)) {
    return;
  }
  add_style_declaration(doc, ul, kInferredListStyle);
}

Node* make_inferred_list(DocContext* doc) {
  Node* ul = make_inferred_element(doc, TAG_UL);
  decorate_inferred_ul(doc, ul);
  return ul;
}

}  // namespace velk
