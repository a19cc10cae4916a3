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
  Lexer* lexer = doc->lexer;
  const bool saved_blocks_excluded = lexer->blocks_excluded;
  lexer->moved_out_of_table = true;
  if (clear_blocks_excluded) {
    lexer->blocks_excluded = false;
  }
  restrict_for_bare_body_content(doc, token);
  if (!is_text(token)) {
    co_await dispatch_content(doc, token, TOKEN_MODE_SKIP_SPACE);
  }
  lexer->moved_out_of_table = false;
  if (clear_blocks_excluded) {
    lexer->blocks_excluded = saved_blocks_excluded;
  }
}

RoutineTask table_content(DocContext* doc, Node* table, TokenMode) {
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
      discard_token(doc, table, token);
      continue;
    }
    Node* node = token;
    if (is_opening_tag(token) && (is_cell_tag(token) || is_tag_of(token, TAG_TABLE))) {
      push_back_token(doc);
      node = make_inferred_element(doc, TAG_TR);
      report_tag_warning(doc, table, node, MSG_START_TAG_MISSING);
    } else if (belongs_before_table(token)) {
      insert_sibling_before(table, token);
      report_tag_warning(doc, table, token, MSG_NOT_ALLOWED_INSIDE);
      co_await run_nested(doc, nullptr, parse_moved_out(doc, token, false));
      continue;
    } else if (is_opening_tag(token) && has_flags(token, CONTENT_HEAD)) {
      co_await relocate_to_head(doc, table, token);
      continue;
    } else if (is_end_tag(token)) {
      if (is_tag_of(token, TAG_FORM)) {
        doc->form_help = true;
        discard_token(doc, table, token);
        continue;
      }
      if (has_flags(token, CONTENT_TABLE_PART | CONTENT_CELL | CONTENT_BLOCK | CONTENT_INLINE)) {
        discard_token(doc, table, token);
        continue;
      }
      if (has_ancestor_def(table, token->element_def)) {
        report_tag_warning(doc, table, token, MSG_END_TAG_MISSING_BEFORE);
        push_back_token(doc);
        co_return;
      }
    }
    if (!has_flags(node, CONTENT_TABLE_PART)) {
      push_back_token(doc);
      report_tag_warning(doc, table, node, MSG_NOT_ALLOWED_INSIDE);
      co_return;
    }
    if (!is_opening_tag(node)) {
      discard_token(doc, table, node);
      continue;
    }
    append_child(table, node);
    const BounceWatch watch(doc, token);
    co_await dispatch_content(doc, node, TOKEN_MODE_SKIP_SPACE);
    if (node != token) {
      watch.discard_if_bounced(doc, table);
    }
  }
}

RoutineTask row_group_content(DocContext* doc, Node* group, TokenMode) {
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
    if (!token) {
      co_return;
    }
    if (same_element(token, group) && !is_empty_tag(token)) {
      if (is_end_tag(token)) {
        group->explicit_end = true;
        free_token(doc, token);
      } else {
        push_back_token(doc);
      }
      co_return;
    }
    if (is_end_tag(token) && is_tag_of(token, TAG_TABLE)) {
      push_back_token(doc);
      co_return;
    }
    if (place_misc_token(group, token)) {
      continue;
    }
    if (!is_text(token) && !token->element_def) {
      discard_token(doc, group, token);
      continue;
    }
    Node* node = token;
    if (is_opening_tag(token) && is_cell_tag(token)) {
      push_back_token(doc);
      node = make_inferred_element(doc, TAG_TR);
      report_tag_warning(doc, group, node, MSG_START_TAG_MISSING);
    } else if (belongs_before_table(token)) {
      // The report names the token, so it comes only once the token has a place to live.
      if (!move_before_table(group, token)) {
        discard_token(doc, group, token);
        continue;
      }
      report_tag_warning(doc, group, token, MSG_NOT_ALLOWED_INSIDE);
      co_await run_nested(doc, nullptr, parse_moved_out(doc, token, false));
      continue;
    } else if (is_opening_tag(token) && has_flags(token, CONTENT_HEAD)) {
      co_await relocate_to_head(doc, group, token);
      continue;
    } else if (is_end_tag(token)) {
      if (is_tag_of(token, TAG_FORM)) {
        doc->form_help = true;
        discard_token(doc, group, token);
        continue;
      }
      if (has_flags(token, CONTENT_BLOCK | CONTENT_INLINE) || is_tag_of(token, TAG_TR) ||
          is_cell_tag(token)) {
        discard_token(doc, group, token);
        continue;
      }
      if (has_ancestor_def(group, token->element_def)) {
        push_back_token(doc);
        co_return;
      }
    }
    if (is_opening_tag(node) && has_flags(node, CONTENT_ROW_GROUP)) {
      push_back_token(doc);
      co_return;
    }
    if (is_end_tag(node)) {
      discard_token(doc, group, node);
      continue;
    }
    if (!is_tag_of(node, TAG_TR)) {
      node = make_inferred_element(doc, TAG_TR);
      report_tag_warning(doc, group, node, MSG_START_TAG_MISSING);
      push_back_token(doc);
    }
    append_child(group, node);
    const BounceWatch watch(doc, token);
    co_await dispatch_content(doc, node, TOKEN_MODE_SKIP_SPACE);
    if (node != token) {
      watch.discard_if_bounced(doc, group);
    }
  }
}

RoutineTask col_group_content(DocContext* doc, Node* group, TokenMode) {
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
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
        doc->form_help = true;
        discard_token(doc, group, token);
        continue;
      }
      if (has_ancestor_def(group, token->element_def)) {
        push_back_token(doc);
        co_return;
      }
    }
    if (is_text(token)) {
      push_back_token(doc);
      co_return;
    }
    if (place_misc_token(group, token)) {
      continue;
    }
    if (!token->element_def) {
      discard_token(doc, group, token);
      continue;
    }
    if (!is_tag_of(token, TAG_COL)) {
      push_back_token(doc);
      co_return;
    }
    if (is_end_tag(token)) {
      discard_token(doc, group, token);
      continue;
    }
    append_child(group, token);
    co_await dispatch_content(doc, token, TOKEN_MODE_SKIP_SPACE);
  }
}

// Parses one cell of the row, with blocks allowed inside it whatever the row's context.
RoutineTask cell_content(DocContext* doc, Node* cell) {
  Lexer* lexer = doc->lexer;
  const bool saved_blocks_excluded = lexer->blocks_excluded;
  lexer->blocks_excluded = false;
  co_await dispatch_content(doc, cell, TOKEN_MODE_SKIP_SPACE);
  lexer->blocks_excluded = saved_blocks_excluded;
  // Formatting opened inside the cell ends with it.
  while (doc->inline_stack.base < doc->inline_stack.depth) {
    unstack_inline_element(doc, nullptr);
  }
}

RoutineTask row_content(DocContext* doc, Node* row, TokenMode) {
  for (;;) {
    Node* token = read_token(doc, TOKEN_MODE_SKIP_SPACE);
    if (!token) {
      co_return;
    }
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
      if ((has_flags(token, CONTENT_TABLE_PART | CONTENT_DOC_STRUCTURE) ||
           is_tag_of(token, TAG_TABLE)) &&
          has_ancestor_def(row, token->element_def)) {
        push_back_token(doc);
        co_return;
      }
      if (is_tag_of(token, TAG_FORM)) {
        doc->form_help = true;
        discard_token(doc, row, token);
        continue;
      }
      if (has_flags(token, CONTENT_BLOCK | CONTENT_INLINE) || is_cell_tag(token)) {
        discard_token(doc, row, token);
        continue;
      }
    }
    if (place_misc_token(row, token)) {
      continue;
    }
    if (!is_text(token) && !token->element_def) {
      discard_token(doc, row, token);
      continue;
    }
    if (is_tag_of(token, TAG_TABLE)) {
      discard_token(doc, row, token);
      continue;
    }
    if (has_flags(token, CONTENT_ROW_GROUP)) {
      push_back_token(doc);
      co_return;
    }
    if (is_end_tag(token)) {
      discard_token(doc, row, token);
      continue;
    }
    Node* node = token;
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
      co_await run_nested(doc, nullptr, parse_moved_out(doc, token, true));
      continue;
    } else if (is_opening_tag(token) && has_flags(token, CONTENT_HEAD)) {
      co_await relocate_to_head(doc, row, token);
      continue;
    }
    if (!is_cell_tag(node)) {
      report_tag_warning(doc, row, node, MSG_NOT_ALLOWED_INSIDE);
      free_token(doc, node);
      continue;
    }
    append_child(row, node);
    const BounceWatch watch(doc, token);
    co_await run_nested(doc, nullptr, cell_content(doc, node));
    if (node != token) {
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
