// Table checks: summaries, captions, header cells and their abbreviations, and the header
// analyses whose results accumulate over the document.
#include <algorithm>
#include <string_view>

#include "lib/access/access_checks.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// Header texts longer than this need an abbreviation.
constexpr size_t kLongHeaderText = 15;

// A th whose first child is a text node with non-blank text.
bool is_named_header(AccessRun& run, const Node* cell) {
  // Tested left to right, so node_text only gets a child already known to be a text node. A th
  // that wraps its text in another element, such as b, counts as unnamed.
  return is_element(cell, TAG_TH) && is_text_node(cell->first_child) &&
         !is_blank(node_text(run, cell->first_child));
}

// Judges the summary attributes; true when the table has any.
bool check_summary(AccessRun& run, const Node* table) {
  bool summarised = false;
  for (const Attribute* attr = table->attr_list; attr != nullptr; attr = attr->next_attr) {
    if (attribute_id(attr) != ATTR_SUMMARY) {
      continue;
    }
    summarised = true;
    const char* value = attr->attr_value;
    if (value == nullptr || *value == '\0') {
      access_report(run, table, ACC_5_5_1_2);
    } else if (is_blank(value)) {
      access_report(run, table, ACC_5_5_1_3);
    } else if (text_contains_nocase(value, "summary") && text_contains_nocase(value, "table")) {
      // Both words are needed, in any case and order: "A summary of the table" is taken for
      // placeholder text.
      access_report(run, table, ACC_5_5_1_6);
    }
  }
  return summarised;
}

bool spans_more_than_one(const Node* cell, AttributeId id) {
  for (const Attribute* attr = cell->attr_list; attr != nullptr; attr = attr->next_attr) {
    if (attribute_id(attr) == id && decimal_value(attr->attr_value) > 1) {
      return true;
    }
  }
  return false;
}

// Header cells that span rows or columns need explicit header markup.
void check_header_markup(AccessRun& run, const Node* table) {
  bool row_problem = false;
  bool column_problem = false;
  bool first_row = true;
  for (const Node* row = table->first_child; row != nullptr; row = row->next_sibling) {
    if (!is_element(row, TAG_TR)) {
      continue;
    }
    // Rowspan counts on the first child of each tr, colspan on every th of the first tr only. Rows
    // inside a tbody are not children of the table and are not visited.
    const Node* first_cell = row->first_child;
    if (is_element(first_cell, TAG_TH) && spans_more_than_one(first_cell, ATTR_ROWSPAN)) {
      row_problem = true;
    }
    if (first_row) {
      for (const Node* cell = row->first_child; cell != nullptr; cell = cell->next_sibling) {
        if (is_element(cell, TAG_TH) && spans_more_than_one(cell, ATTR_COLSPAN)) {
          column_problem = true;
        }
      }
      first_row = false;
    }
  }
  if (row_problem) {
    access_report(run, table, ACC_5_2_1_2);
    emit_table_header_help(run.doc);
  }
  if (column_problem) {
    access_report(run, table, ACC_5_2_1_1);
    emit_table_header_help(run.doc);
  }
}

// Passes only when the caption is the table's first child and begins with non-blank text; a
// caption that is blank or opens with an element such as b is reported as missing.
void check_caption(AccessRun& run, const Node* table) {
  AccessState& state = *run.state;
  const Node* caption = table->first_child;
  if (is_element(caption, TAG_CAPTION) && is_text_node(caption->first_child)) {
    const std::string_view text = node_text(run, caption->first_child);
    std::copy(text.begin(), text.end(), state.caption_text);
    state.caption_text[text.size()] = '\0';
    state.caption_length = static_cast<uint32_t>(text.size());
    if (!is_blank(text)) {
      return;
    }
  }
  access_report(run, table, ACC_5_5_2_1);
}

// The first row: the table's first child when it is a tr, or the row right after a caption.
const Node* first_row_of(const Node* table) {
  const Node* first = table->first_child;
  if (is_element(first, TAG_TR)) {
    return first;
  }
  if (is_element(first, TAG_CAPTION) && is_element(first->next_sibling, TAG_TR)) {
    return first->next_sibling;
  }
  // With another first child, such as a tbody, there is no row to analyse and check_table leaves
  // header_analyses as it was.
  return nullptr;
}

void analyse_columns(AccessRun& run, const Node* row) {
  AccessState& state = *run.state;
  // Counted before the early return, so a first row that starts with a td still counts towards the
  // two analyses check_missing_headers waits for.
  ++state.header_analyses;
  if (!is_element(row->first_child, TAG_TH)) {
    return;
  }
  state.th_seen = true;
  int named_headers = 0;
  bool data_cells = false;
  for (const Node* cell = row->first_child; cell != nullptr; cell = cell->next_sibling) {
    if (!is_element(cell, TAG_TH)) {
      data_cells = true;
    } else if (is_named_header(run, cell)) {
      ++named_headers;
    }
  }
  // A row of th cells with at least one named sets column_headers. Beside data cells two named
  // ones are needed: th, th, td sets partial_column_headers, while th, td sets neither.
  if (!data_cells && named_headers > 0) {
    state.column_headers = true;
  }
  if (data_cells && named_headers >= 2) {
    state.partial_column_headers = true;
  }
}

void analyse_rows(AccessRun& run, const Node* first_row) {
  AccessState& state = *run.state;
  ++state.header_analyses;
  int rows = 0;
  int headed_rows = 0;
  for (const Node* row = first_row; row != nullptr; row = row->next_sibling) {
    ++rows;
    const Node* first_cell = row->first_child;
    if (is_element(first_cell, TAG_TH)) {
      state.th_seen = true;
      if (is_named_header(run, first_cell)) {
        ++headed_rows;
      }
    }
  }
  // The walk starts on an existing row, so rows is at least 1 and this cannot hold for zero rows.
  // Two headed rows of three set partial_row_headers below; one of three sets nothing.
  if (rows == headed_rows) {
    state.all_rows_headed = true;
  }
  if (rows >= 2 && headed_rows < rows && headed_rows >= 2 && state.th_seen) {
    state.partial_row_headers = true;
  }
}

void check_layout(AccessRun& run, const Node* table) {
  int rows = 0;
  for (const Node* child = table->first_child; child != nullptr; child = child->next_sibling) {
    rows += is_element(child, TAG_TR) ? 1 : 0;
  }
  if (rows == 1) {
    access_report(run, table, ACC_5_3_1_1);
  }
  if (run.state->th_seen) {
    access_report(run, table, ACC_5_4_1_1);
  }
}

// Judged once, by the table that completes the document's first pair of header analyses.
void check_missing_headers(AccessRun& run, const Node* table) {
  const AccessState& state = *run.state;
  // Counting from zero, a table without column headers adds two analyses by itself; one with them
  // adds a single analysis, and the next table with a first row brings the count to 2.
  if (state.header_analyses != 2) {
    return;
  }
  if (!state.all_rows_headed) {
    if (!state.column_headers && !state.partial_row_headers && !state.partial_column_headers) {
      access_report(run, table, ACC_5_1_2_1);
    }
    if (state.partial_row_headers) {
      access_report(run, table, ACC_5_1_2_3);
    }
  }
  // Kept outside the all_rows_headed test: with the rows th, th, td and th, td, td, each th named,
  // this is the one report made.
  if (!state.column_headers && state.partial_column_headers) {
    access_report(run, table, ACC_5_1_2_2);
  }
}

}  // namespace

void check_table(AccessRun& run, const Node* node) {
  bool summarised = false;
  if (priority3(run)) {
    summarised = check_summary(run, node);
    // An empty table ends here at priority 3 with this one report; at priority 2 it goes on and is
    // told of its missing caption.
    if (node->first_child == nullptr) {
      access_report(run, node, ACC_5_1_2_1);
      return;
    }
  }
  if (priority1(run)) {
    check_header_markup(run, node);
  }
  if (priority2(run)) {
    check_caption(run, node);
  }
  const Node* first_row = first_row_of(node);
  if (first_row != nullptr) {
    analyse_columns(run, first_row);
    // The analyses run at every priority because the later checks read their state. Once
    // column_headers is set, by this table or an earlier one, the rows are no longer analysed.
    if (!run.state->column_headers) {
      analyse_rows(run, first_row);
    }
  }
  // Priority is tested again because summarised is also false when check_summary did not run.
  if (priority3(run) && !summarised) {
    access_report(run, node, ACC_5_5_1_1);
  }
  if (priority2(run)) {
    check_layout(run, node);
  }
  if (priority1(run)) {
    check_missing_headers(run, node);
  }
}

void check_header_abbreviations(AccessRun& run, const Node* node) {
  if (!priority3(run)) {
    return;
  }
  bool abbreviated = false;
  for (const Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    if (attribute_id(attr) != ATTR_ABBR) {
      continue;
    }
    // An abbr in any form, even empty, rules out the length report below.
    abbreviated = true;
    const char* value = attr->attr_value;
    if (value == nullptr || *value == '\0') {
      access_report(run, node, ACC_5_6_1_2);
    } else if (is_blank(value)) {
      access_report(run, node, ACC_5_6_1_3);
    }
  }
  if (abbreviated) {
    return;
  }
  const std::string_view text = node_text(run, node->first_child);
  // The size is in bytes; 15 is still accepted, 16 is not.
  if (!is_blank(text) && text.size() > kLongHeaderText) {
    access_report(run, node, ACC_5_6_1_1);
  }
}

}  // namespace velk
