// Tables, row groups, column groups and rows. Missing rows and cells are inferred; text and
// elements that cannot stand between rows are moved before the table and parsed there.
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

// Formatting opened outside a table stays outside its cells: the inline stack is based at
// the table while its content is parsed, and the old base comes back on every way out.
class TableBase {
 public:
  explicit TableBase(InlineStack& stack) : stack_(stack), saved_(stack.base) {
    stack_.base = stack_.depth;
  }
  ~TableBase() { stack_.base = saved_; }
  TableBase(const TableBase&) = delete;
  TableBase& operator=(const TableBase&) = delete;

 private:
  InlineStack& stack_;
  uint32_t saved_;
};

// Text and block or inline tokens may stand where the table part is not; they are moved
// before the table.
bool belongs_before_table(const Node* token) {
  return is_text(token) ||
         (is_opening_tag(token) && has_flags(token, CONTENT_BLOCK | CONTENT_INLINE));
}

bool is_cell_tag(const Node* token) {
  return is_tag_of(token, TAG_TD) || is_tag_of(token, TAG_TH);
}

// Parses a token moved before the table while the table is remembered as its origin.
RoutineTask parse_moved_out(DocContext* doc, Node* token, bool clear_blocks_excluded) {
  const bool saved_blocks_excluded = doc->descent->blocks_excluded;
  doc->descent->moved_out_of_table = true;
  if (clear_blocks_excluded) {
    doc->descent->blocks_excluded = false;
  }
  restrict_for_bare_body_content(doc, token);
  if (!is_text(token)) {
    co_await dispatch_content(doc, token, TOKEN_MODE_SKIP_SPACE);
  }
  doc->descent->moved_out_of_table = false;
  if (clear_blocks_excluded) {
    doc->descent->blocks_excluded = saved_blocks_excluded;
  }
}

RoutineTask table_content(DocContext* doc, Node* table, TokenMode) {
  // Re-opened formatting would land between the rows, where it cannot stand; the base below keeps
  // outside formatting out of the cells as well.
  cancel_reinsertion(doc);
  TableBase base(doc->inline_stack);
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
    if (!token) {
      report_tag_warning(doc, table, nullptr, MSG_END_TAG_MISSING);
      co_return;
    }
    if (is_end_tag(token) && is_tag_of(token, TAG_TABLE)) {
      free_token(doc, token);
      table->explicit_end = true;
      co_return;
    }
    if (place_misc_token(table, token)) {
      continue;
    }
    if (!is_text(token) && !token->element_def) {
      // A tag the dictionary does not know cannot be placed.
      discard_token(doc, table, token);
      continue;
    }
    Node* node = token;
    // A cell directly in a table gets the row it needs. A table tag there gets a row too; the row
    // then drops it, since a table can stand only inside a cell.
    if (is_opening_tag(token) && (is_cell_tag(token) || is_tag_of(token, TAG_TABLE))) {
      push_back_token(doc);
      node = make_inferred_element(doc, TAG_TR);
      report_tag_warning(doc, table, node, MSG_START_TAG_MISSING);
    } else if (belongs_before_table(token)) {
      // Text and elements cannot stand between rows, and browsers show them before the table; so
      // they are moved there and parsed, and nothing is lost.
      insert_sibling_before(table, token);
      report_tag_warning(doc, table, token, MSG_NOT_ALLOWED_INSIDE);
      co_await run_nested(doc, nullptr, parse_moved_out(doc, token, false));
      continue;
    } else if (is_opening_tag(token) && has_flags(token, CONTENT_HEAD)) {
      // A head element written in a table still describes the document; it moves to the head.
      co_await relocate_to_head(doc, table, token);
      continue;
    } else if (is_end_tag(token)) {
      if (is_tag_of(token, TAG_FORM)) {
        // A misplaced </form> puts the form's extent in doubt, so later discards count as errors.
        doc->form_help = true;
        discard_token(doc, table, token);
        continue;
      }
      // These end tags match nothing open between the rows and close nothing.
      if (has_flags(token, CONTENT_TABLE_PART | CONTENT_CELL | CONTENT_BLOCK | CONTENT_INLINE)) {
        discard_token(doc, table, token);
        continue;
      }
      if (has_ancestor_def(table, token->element_def)) {
        // An end tag of an element around the table ends the table first.
        report_tag_warning(doc, table, token, MSG_END_TAG_MISSING_BEFORE);
        push_back_token(doc);
        co_return;
      }
    }
    // Anything else (a list item, say) cannot stand in a table: the table ends, and its parent
    // takes the tag.
    if (!has_flags(node, CONTENT_TABLE_PART)) {
      push_back_token(doc);
      report_tag_warning(doc, table, node, MSG_NOT_ALLOWED_INSIDE);
      co_return;
    }
    if (!is_opening_tag(node)) {
      // A table part's end tag that matches nothing open closes nothing.
      discard_token(doc, table, node);
      continue;
    }
    append_child(table, node);
    const BounceWatch watch(doc, token);
    co_await dispatch_content(doc, node, TOKEN_MODE_SKIP_SPACE);
    if (node != token) {
      // A token that the inferred row hands straight back fits nowhere; it is discarded so the
      // table does not infer a row for it again and again.
      watch.discard_if_bounced(doc, table);
    }
  }
}

RoutineTask row_group_content(DocContext* doc, Node* group, TokenMode) {
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
    // A row group's end tag is optional, so the input's end closes it without a message.
    if (!token) {
      co_return;
    }
    // The group's own end tag closes it, and a new start tag of the same group ends it too, since
    // its end tag is optional.
    if (same_element(token, group) && !is_empty_tag(token)) {
      if (is_end_tag(token)) {
        group->explicit_end = true;
        free_token(doc, token);
      } else {
        push_back_token(doc);
      }
      co_return;
    }
    // The table's end tag ends the open group too.
    if (is_end_tag(token) && is_tag_of(token, TAG_TABLE)) {
      push_back_token(doc);
      co_return;
    }
    if (place_misc_token(group, token)) {
      continue;
    }
    if (!is_text(token) && !token->element_def) {
      // A tag the dictionary does not know cannot be placed.
      discard_token(doc, group, token);
      continue;
    }
    Node* node = token;
    if (is_opening_tag(token) && is_cell_tag(token)) {
      push_back_token(doc);
      node = make_inferred_element(doc, TAG_TR);
      // A cell directly in a row group gets the row it needs.
      report_tag_warning(doc, group, node, MSG_START_TAG_MISSING);
    } else if (belongs_before_table(token)) {
      // The report names the token, so it comes only once the token has a place to live.
      if (!move_before_table(group, token)) {
        // A group at the top of the tree has no outside to move the token to.
        discard_token(doc, group, token);
        continue;
      }
      report_tag_warning(doc, group, token, MSG_NOT_ALLOWED_INSIDE);
      // Text and elements cannot stand between rows; moved before the table, where browsers show
      // them, they are parsed there and nothing is lost.
      co_await run_nested(doc, nullptr, parse_moved_out(doc, token, false));
      continue;
    } else if (is_opening_tag(token) && has_flags(token, CONTENT_HEAD)) {
      // A head element written in a table still describes the document; it moves to the head.
      co_await relocate_to_head(doc, group, token);
      continue;
    } else if (is_end_tag(token)) {
      if (is_tag_of(token, TAG_FORM)) {
        // A misplaced </form> puts the form's extent in doubt, so later discards count as errors.
        doc->form_help = true;
        discard_token(doc, group, token);
        continue;
      }
      // These end tags match nothing open in the group and close nothing.
      if (has_flags(token, CONTENT_BLOCK | CONTENT_INLINE) || is_tag_of(token, TAG_TR) ||
          is_cell_tag(token)) {
        discard_token(doc, group, token);
        continue;
      }
      // An end tag of an element around the group ends the group, whose end tag is optional.
      if (has_ancestor_def(group, token->element_def)) {
        push_back_token(doc);
        co_return;
      }
    }
    // Row groups do not nest: another group ends this one.
    if (is_opening_tag(node) && has_flags(node, CONTENT_ROW_GROUP)) {
      push_back_token(doc);
      co_return;
    }
    if (is_end_tag(node)) {
      // Other end tags close nothing in a row group.
      discard_token(doc, group, node);
      continue;
    }
    // Anything else in a group gets a row to stand in, which keeps what a row can hold.
    if (!is_tag_of(node, TAG_TR)) {
      node = make_inferred_element(doc, TAG_TR);
      report_tag_warning(doc, group, node, MSG_START_TAG_MISSING);
      push_back_token(doc);
    }
    append_child(group, node);
    const BounceWatch watch(doc, token);
    co_await dispatch_content(doc, node, TOKEN_MODE_SKIP_SPACE);
    if (node != token) {
      // A token that the inferred row hands straight back fits nowhere; it is discarded so the
      // group does not infer a row for it again and again.
      watch.discard_if_bounced(doc, group);
    }
  }
}

RoutineTask col_group_content(DocContext* doc, Node* group, TokenMode) {
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
    // A column group's end tag is optional, so the input's end closes it without a message.
    if (!token) {
      co_return;
    }
    if (is_end_tag(token) && same_element(token, group)) {
      free_token(doc, token);
      group->explicit_end = true;
      co_return;
    }
    if (is_end_tag(token)) {
      if (is_tag_of(token, TAG_FORM)) {
        // A misplaced </form> puts the form's extent in doubt, so later discards count as errors.
        doc->form_help = true;
        discard_token(doc, group, token);
        continue;
      }
      // An end tag of an element around the column group ends it, as its end tag is optional.
      if (has_ancestor_def(group, token->element_def)) {
        push_back_token(doc);
        co_return;
      }
    }
    // Text cannot stand among columns: the group ends, and the table moves the text out.
    if (is_text(token)) {
      push_back_token(doc);
      co_return;
    }
    if (place_misc_token(group, token)) {
      continue;
    }
    if (!token->element_def) {
      // A tag the dictionary does not know cannot be placed.
      discard_token(doc, group, token);
      continue;
    }
    // Anything but a column ends the column group, whose end tag is optional.
    if (!is_tag_of(token, TAG_COL)) {
      push_back_token(doc);
      co_return;
    }
    if (is_end_tag(token)) {
      // A column is empty: its end tag closes nothing.
      discard_token(doc, group, token);
      continue;
    }
    append_child(group, token);
    co_await dispatch_content(doc, token, TOKEN_MODE_SKIP_SPACE);
  }
}

// Parses one cell of the row, with blocks allowed inside it whatever the row's context.
RoutineTask cell_content(DocContext* doc, Node* cell) {
  const bool saved_blocks_excluded = doc->descent->blocks_excluded;
  doc->descent->blocks_excluded = false;
  co_await dispatch_content(doc, cell, TOKEN_MODE_SKIP_SPACE);
  doc->descent->blocks_excluded = saved_blocks_excluded;
  // Formatting opened inside the cell ends with it.
  while (doc->inline_stack.base < doc->inline_stack.depth) {
    unstack_inline_element(doc, nullptr);
  }
}

RoutineTask row_content(DocContext* doc, Node* row, TokenMode) {
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
    // A row's end tag is optional, so the input's end closes it without a message.
    if (!token) {
      co_return;
    }
    // A new row ends this one; a row left without a cell gets an inferred one, since a row needs at
    // least one cell.
    if (same_element(token, row)) {
      if (is_end_tag(token)) {
        free_token(doc, token);
        row->explicit_end = true;
      } else {
        push_back_token(doc);
      }
      fill_empty_row(doc, row);
      co_return;
    }
    if (is_end_tag(token)) {
      // An end tag of the group, table or document around the row ends the row, whose end tag is
      // optional.
      if ((has_flags(token, CONTENT_TABLE_PART | CONTENT_DOC_STRUCTURE) ||
           is_tag_of(token, TAG_TABLE)) &&
          has_ancestor_def(row, token->element_def)) {
        push_back_token(doc);
        co_return;
      }
      if (is_tag_of(token, TAG_FORM)) {
        // A misplaced </form> puts the form's extent in doubt, so later discards count as errors.
        doc->form_help = true;
        discard_token(doc, row, token);
        continue;
      }
      // These end tags match nothing open in the row and close nothing; a cell's own end tag has
      // ended the cell before it gets here.
      if (has_flags(token, CONTENT_BLOCK | CONTENT_INLINE) || is_cell_tag(token)) {
        discard_token(doc, row, token);
        continue;
      }
    }
    if (place_misc_token(row, token)) {
      continue;
    }
    if (!is_text(token) && !token->element_def) {
      // A tag the dictionary does not know cannot be placed.
      discard_token(doc, row, token);
      continue;
    }
    // A table can stand only inside a cell; a table tag directly in a row is dropped.
    if (is_tag_of(token, TAG_TABLE)) {
      discard_token(doc, row, token);
      continue;
    }
    // A row group ends the row, whose end tag is optional.
    if (has_flags(token, CONTENT_ROW_GROUP)) {
      push_back_token(doc);
      co_return;
    }
    if (is_end_tag(token)) {
      // Other end tags close nothing in a row.
      discard_token(doc, row, token);
      continue;
    }
    Node* node = token;
    // A form written between a row and its cells (to keep its margin out of the layout) gets a cell
    // to stand in.
    if (is_start_tag(token) && is_tag_of(token, TAG_FORM)) {
      push_back_token(doc);
      node = make_inferred_element(doc, TAG_TD);
      report_tag_warning(doc, row, node, MSG_START_TAG_MISSING);
    } else if (belongs_before_table(token)) {
      // The report names the token, so it comes only once the token has a place to live.
      if (!move_before_table(row, token)) {
        discard_token(doc, row, token);
        continue;
      }
      report_tag_warning(doc, row, token, MSG_NOT_ALLOWED_INSIDE);
      // Text and elements between cells are moved before the table, where browsers show them, and
      // parsed there with blocks allowed again.
      co_await run_nested(doc, nullptr, parse_moved_out(doc, token, true));
      continue;
    } else if (is_opening_tag(token) && has_flags(token, CONTENT_HEAD)) {
      // A head element written in a table still describes the document; it moves to the head.
      co_await relocate_to_head(doc, row, token);
      continue;
    }
    // Anything else (a caption or a column, say) cannot stand in a row.
    if (!is_cell_tag(node)) {
      report_tag_warning(doc, row, node, MSG_NOT_ALLOWED_INSIDE);
      free_token(doc, node);
      continue;
    }
    append_child(row, node);
    const BounceWatch watch(doc, token);
    co_await run_nested(doc, nullptr, cell_content(doc, node));
    if (node != token) {
      // A token that the inferred cell hands straight back fits nowhere; it is discarded so the row
      // does not infer a cell for it again and again.
      watch.discard_if_bounced(doc, row);
    }
  }
}

}  // namespace

void build_table(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, table_content(doc, element, mode));
}

void build_row_group(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, row_group_content(doc, element, mode));
}

void build_col_group(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, col_group_content(doc, element, mode));
}

void build_table_row(DocContext* doc, Node* element, TokenMode mode) {
  start_routine(doc, element, row_content(doc, element, mode));
}

}  // namespace velk
