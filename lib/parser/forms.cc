// Form controls with restricted content: select with its options and option groups, and
// the text-only fields option and textarea.
#include "lib/context/doc_context.h"
#include "lib/dict/elements.h"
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

RoutineTask select_content(DocContext* doc, Node* select, TokenMode) {
  // Formatting cannot stand among options, so none is re-opened here.
  doc->inline_stack.insert_pos = nullptr;
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
    if (!token) {
      report_tag_warning(doc, select, nullptr, MSG_END_TAG_MISSING);
      co_return;
    }
    if (is_end_tag(token) && same_element(token, select)) {
      free_token(doc, token);
      select->explicit_end = true;
      trim_element_edges(doc, select);
      co_return;
    }
    if (place_misc_token(select, token)) {
      continue;
    }
    // A select holds only options, groups and scripts; browsers ignore any other markup in it.
    if (is_start_tag(token) && (is_tag_of(token, TAG_OPTION) ||
                                is_tag_of(token, TAG_OPTGROUP) ||
                                is_tag_of(token, TAG_SCRIPT))) {
      append_child(select, token);
      co_await dispatch_content(doc, token, TOKEN_MODE_SKIP_SPACE);
      continue;
    }
    discard_token(doc, select, token);
  }
}

RoutineTask opt_group_content(DocContext* doc, Node* group, TokenMode) {
  // Formatting cannot stand among options, so none is re-opened here.
  doc->inline_stack.insert_pos = nullptr;
  while (Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE)) {
    if (is_end_tag(token) && same_element(token, group)) {
      free_token(doc, token);
      group->explicit_end = true;
      trim_element_edges(doc, group);
      co_return;
    }
    if (is_end_tag(token) && is_tag_of(token, TAG_SELECT) &&
        has_ancestor_with_id(group, TAG_SELECT)) {
      // The select's end tag closes an open group too; discarding it would leave the
      // select swallowing the rest of the document.
      push_back_token(doc);
      trim_element_edges(doc, group);
      co_return;
    }
    if (place_misc_token(group, token)) {
      continue;
    }
    if (is_start_tag(token) &&
        (is_tag_of(token, TAG_OPTION) || is_tag_of(token, TAG_OPTGROUP))) {
      if (is_tag_of(token, TAG_OPTGROUP)) {
        // Option groups do not nest; the inner one is kept as written, but reported.
        report_tag_warning(doc, group, token, MSG_NESTING_FORBIDDEN);
      }
      append_child(group, token);
      co_await dispatch_content(doc, token, TOKEN_MODE_MIXED);
      continue;
    }
    // An option group holds only options.
    discard_token(doc, group, token);
  }
}

// A textarea's white space is its value and is printed as it stands, so its edges are kept:
// trimming them would take one more space off at every cleaning.
void trim_field_edges(DocContext* doc, Node* field, TokenMode mode) {
  if (mode != TOKEN_MODE_PRESERVE) {
    trim_element_edges(doc, field);
  }
}

RoutineTask text_only_content(DocContext* doc, Node* field, TokenMode) {
  // An option or textarea holds plain text, where re-opened formatting cannot stand.
  doc->inline_stack.insert_pos = nullptr;
  const ContentFlags flags = field->element_def->content_flags;
  const TokenMode mode =
      is_tag_of(field, TAG_TEXTAREA) ? TOKEN_MODE_PRESERVE : TOKEN_MODE_MIXED;
  for (;;) {
    Node* token = read_token(doc, mode);
    if (!token) {
      if (!(flags & CONTENT_END_OPTIONAL)) {
        report_tag_warning(doc, field, nullptr, MSG_END_TAG_MISSING);
      }
      co_return;
    }
    if (is_end_tag(token) && same_element(token, field)) {
      free_token(doc, token);
      field->explicit_end = true;
      trim_field_edges(doc, field, mode);
      co_return;
    }
    if (place_misc_token(field, token)) {
      continue;
    }
    if (is_text(token)) {
      // Text that the lexer's space handling left empty is no content.
      if (text_length(token) > 0) {
        append_child(field, token);
      } else {
        free_token(doc, token);
      }
      continue;
    }
    // A block, an unknown tag or another control ends the field; an option's end tag is optional,
    // so only a textarea is reported.
    if (!token->element_def || !has_flags(token, CONTENT_INLINE) ||
        has_flags(token, CONTENT_FORM_FIELD)) {
      if (!(flags & CONTENT_END_OPTIONAL)) {
        report_tag_warning(doc, field, token, MSG_END_TAG_MISSING_BEFORE);
      }
      push_back_token(doc);
      trim_field_edges(doc, field, mode);
      co_return;
    }
    // The field holds plain text only: an inline tag in it goes, and its text stays.
    discard_token(doc, field, token);
  }
}

}  // namespace

void build_select(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, select_content(doc, element, mode));
}

void build_opt_group(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, opt_group_content(doc, element, mode));
}

void build_text_only(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, text_only_content(doc, element, mode));
}

}  // namespace velk
