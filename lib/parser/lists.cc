// Lists (ul, ol, dir, menu) and definition lists: missing items are inferred, and the
// list ends when a token belongs to an enclosing element.
#include "lib/context/doc_context.h"
#include "lib/dict/elements.h"
#include "lib/lexer/lexer.h"
#include "lib/tree/node.h"
#include "lib/parser/descent.h"
#include "lib/parser/inline_stack.h"
#include "lib/parser/placement.h"
#include "lib/parser/relocation.h"
#include "lib/parser/token_kinds.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

// The style that keeps an inferred item from showing a bullet the author never wrote.
constexpr char kInferredItemStyle[] = "list-style: none";

// The end tag belongs to an element between the list and the nearest body.
bool closes_enclosing_element(const Node* list, const Node* token) {
  for (const Node* above = list->parent_node; above; above = above->parent_node) {
    if (is_tag_of(above, TAG_BODY)) {
      return false;
    }
    if (above->element_def == token->element_def) {
      return true;
    }
  }
  return false;
}

RoutineTask list_content(DocContext* doc, Node* list, TokenMode) {
  // Formatting re-opened here would stand between the items, where nothing but items may; each
  // item's own block re-opens it instead.
  doc->inline_stack.insert_pos = nullptr;
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
    if (!token) {
      report_tag_warning(doc, list, nullptr, MSG_END_TAG_MISSING);
      co_return;
    }
    if (is_end_tag(token) && same_element(token, list)) {
      free_token(doc, token);
      list->explicit_end = true;
      co_return;
    }
    if (place_misc_token(list, token)) {
      continue;
    }
    if (!is_text(token) && !token->element_def) {
      // A tag the dictionary does not know cannot be placed.
      discard_token(doc, list, token);
      continue;
    }
    if (is_end_tag(token)) {
      if (is_tag_of(token, TAG_FORM)) {
        // A misplaced </form> puts the form's extent in doubt, so later discards count as errors.
        doc->form_help = true;
        discard_token(doc, list, token);
      } else if (has_flags(token, CONTENT_INLINE)) {
        // An inline end tag between items still ends its formatting, so the next item does not
        // re-open it.
        unstack_inline_element(doc, token);
        discard_token(doc, list, token);
      } else if (closes_enclosing_element(list, token)) {
        // An end tag of an element around the list ends the list first; the search stops at the
        // body, which a list never closes.
        report_tag_warning(doc, list, token, MSG_END_TAG_MISSING_BEFORE);
        push_back_token(doc);
        co_return;
      } else {
        // Any other end tag closes nothing from inside a list.
        discard_token(doc, list, token);
      }
      continue;
    }
    // <li/> is an item too; handing it to an inferred item would only bounce it back.
    if (is_opening_tag(token) && is_tag_of(token, TAG_LI)) {
      append_child(list, token);
      co_await dispatch_content(doc, token, TOKEN_MODE_SKIP_SPACE);
      continue;
    }
    push_back_token(doc);
    // A list inferred for a stray item takes only items: a block ends it, as the author never
    // opened the list.
    if (has_flags(token, CONTENT_BLOCK) && doc->descent->blocks_excluded) {
      report_tag_warning(doc, list, token, MSG_END_TAG_MISSING_BEFORE);
      co_return;
    }
    // In content moved out of a table, a table part means the table resumes: the list ends and
    // hands the tag back.
    if (doc->descent->moved_out_of_table &&
        has_flags(token, CONTENT_TABLE_PART | CONTENT_ROW_GROUP | CONTENT_CELL)) {
      co_return;
    }
    // Content between items gets an item of its own, so the list stays a list of items.
    Node* item = make_inferred_element(doc, TAG_LI);
    add_style_declaration(doc, item, kInferredItemStyle);
    report_tag_warning(doc, list, item, MSG_START_TAG_MISSING);
    append_child(list, item);
    const BounceWatch watch(doc, token);
    co_await dispatch_content(doc, item, TOKEN_MODE_SKIP_SPACE);
    // A token that the inferred item hands straight back fits nowhere; it is discarded so the list
    // does not infer an item for it again and again.
    watch.discard_if_bounced(doc, list);
  }
}

// What a stray end tag in a definition list does: 1 discarded, 2 ends the list (pushed
// back), 0 goes on to the item rules.
int end_tag_in_def_list(DocContext* doc, Node* list, Node* token) {
  if (is_tag_of(token, TAG_FORM)) {
    // A misplaced </form> puts the form's extent in doubt, so later discards count as errors.
    doc->form_help = true;
    discard_token(doc, list, token);
    return 1;
  }
  for (const Node* above = list->parent_node; above; above = above->parent_node) {
    if (is_tag_of(above, TAG_BODY)) {
      // The body and what is above it are never closed from inside a list; the tag goes.
      discard_token(doc, list, token);
      return 1;
    }
    if (above->element_def == token->element_def) {
      // An end tag of an element around the list ends the list first.
      report_tag_warning(doc, list, token, MSG_END_TAG_MISSING_BEFORE);
      push_back_token(doc);
      return 2;
    }
  }
  return 0;
}

RoutineTask def_list_content(DocContext* doc, Node* list, TokenMode given_mode) {
  // Formatting re-opened here would stand between the items; each item re-opens it instead.
  doc->inline_stack.insert_pos = nullptr;
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
    if (!token) {
      report_tag_warning(doc, list, nullptr, MSG_END_TAG_MISSING);
      co_return;
    }
    if (is_end_tag(token) && same_element(token, list)) {
      free_token(doc, token);
      list->explicit_end = true;
      co_return;
    }
    if (place_misc_token(list, token)) {
      continue;
    }
    Node* node = token;
    if (is_text(token)) {
      push_back_token(doc);
      // Text directly in a definition list is most likely a term; it gets an inferred dt.
      node = make_inferred_element(doc, TAG_DT);
      report_tag_warning(doc, list, node, MSG_START_TAG_MISSING);
    } else if (!token->element_def) {
      // A tag the dictionary does not know cannot be placed.
      discard_token(doc, list, token);
      continue;
    } else if (is_end_tag(token)) {
      const int outcome = end_tag_in_def_list(doc, list, token);
      if (outcome == 1) {
        continue;
      }
      if (outcome == 2) {
        co_return;
      }
    }
    if (is_opening_tag(node) && is_tag_of(node, TAG_CENTER)) {
      // A center splits the list: it stands beside it, and a new list takes up the items
      // that follow it.
      if (!list->first_child) {
        insert_sibling_before(list, node);
      } else {
        insert_sibling_after(list, node);
      }
      doc->descent->blocks_excluded = false;
      co_await dispatch_content(doc, node, given_mode);
      doc->descent->blocks_excluded = true;
      if (!node->next_sibling) {
        Node* rest = make_inferred_element(doc, TAG_DL);
        insert_sibling_after(node, rest);
        switch_routine_element(doc, list, rest);
        list = rest;
      }
      continue;
    }
    if (!is_tag_of(node, TAG_DT) && !is_tag_of(node, TAG_DD)) {
      push_back_token(doc);
      // A tag that is neither block nor inline (a table part, a list item) has no place in a
      // definition either, so the list ends and hands it on.
      if (!has_flags(node, CONTENT_BLOCK | CONTENT_INLINE)) {
        report_tag_warning(doc, list, node, MSG_NOT_ALLOWED_INSIDE);
        co_return;
      }
      // A definition list inferred for a stray item takes only items: a block ends it.
      if (!has_flags(node, CONTENT_INLINE) && doc->descent->blocks_excluded) {
        co_return;
      }
      // Other content between items is most likely a definition; it gets an inferred dd.
      node = make_inferred_element(doc, TAG_DD);
      report_tag_warning(doc, list, node, MSG_START_TAG_MISSING);
    }
    if (is_end_tag(node)) {
      // An item end tag that matches no open item closes nothing.
      discard_token(doc, list, node);
      continue;
    }
    append_child(list, node);
    const BounceWatch watch(doc, token);
    co_await dispatch_content(doc, node, TOKEN_MODE_SKIP_SPACE);
    if (node != token) {
      // A token that the inferred item hands straight back fits nowhere; it is discarded so the
      // list does not infer an item for it again and again.
      watch.discard_if_bounced(doc, list);
    }
  }
}

}  // namespace

void build_list(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, list_content(doc, element, mode));
}

void build_def_list(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, def_list_content(doc, element, mode));
}

}  // namespace velk
