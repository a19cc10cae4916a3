// The table family of insertion modes: in table, in table text, in caption, in column group,
// in table body, in row and in cell.
#include "lib/html5/tree_builder.h"

namespace velk::html5 {
namespace {

// The first attribute named type decides, compared with the literal without regard to ASCII case.
// The length check keeps the index inside the literal and rejects padded values: "HIDDEN" matches,
// while " hidden" has seven bytes and does not. A token with no such attribute gives false.
bool type_is_hidden(const Token& token) {
  for (const TokenAttribute& attribute : token.attributes) {
    if (attribute.name == "type") {
      std::string_view value = attribute.value;
      if (value.size() != 6) {
        return false;
      }
      for (size_t i = 0; i < 6; ++i) {
        char c = value[i] >= 'A' && value[i] <= 'Z' ? static_cast<char>(value[i] + 32) : value[i];
        if (c != "hidden"[i]) {
          return false;
        }
      }
      return true;
    }
  }
  return false;
}

}  // namespace

void TreeBuilder::in_table(Token& token) {
  switch (token.kind) {
    case TOKEN_CHARACTERS:
      if (is_html_one_of(current_node(), {"table", "tbody", "template", "tfoot", "thead", "tr"})) {
        pending_table_text_.clear();
        pending_table_text_dirty_ = false;
        pending_table_text_position_ = token.position;
        // The saved mode need not be MODE_IN_TABLE: in_table_body and in_row also hand their text
        // here, and in_table_text must return to the mode they were in.
        original_mode_ = mode_;
        mode_ = MODE_IN_TABLE_TEXT;
        // The token's text has not been stored yet, so in_table_text has to receive it as the
        // first piece of the run.
        process(token);
        return;
      }
      break;
    case TOKEN_COMMENT: insert_comment(token); return;
    case TOKEN_DOCTYPE: unexpected(token); return;
    case TOKEN_START_TAG: {
      const std::string& name = token.name;
      if (name == "caption") {
        clear_stack_back_to({"table", "template", "html"});
        // in_caption clears the formatting list back to this marker when the caption closes, so
        // formatting opened inside does not carry on outside.
        push_marker();
        insert_html_element(token);
        mode_ = MODE_IN_CAPTION;
        return;
      }
      if (name == "colgroup") {
        clear_stack_back_to({"table", "template", "html"});
        insert_html_element(token);
        mode_ = MODE_IN_COLUMN_GROUP;
        return;
      }
      if (name == "col") {
        // Columns live in a column group, named or not.
        clear_stack_back_to({"table", "template", "html"});
        insert_html_element(implied_start_tag("colgroup", token.position));
        mode_ = MODE_IN_COLUMN_GROUP;
        process(token);
        return;
      }
      if (name == "tbody" || name == "tfoot" || name == "thead") {
        clear_stack_back_to({"table", "template", "html"});
        insert_html_element(token);
        mode_ = MODE_IN_TABLE_BODY;
        return;
      }
      if (name == "td" || name == "th" || name == "tr") {
        // Rows live in a row group, named or not.
        error("inserting implicit <tbody>", token.position);
        clear_stack_back_to({"table", "template", "html"});
        // Each mode adds one missing level and passes the token on: a td directly in a table gets
        // a tbody here and a tr in in_table_body, and is itself inserted by in_row.
        insert_html_element(implied_start_tag("tbody", token.position));
        mode_ = MODE_IN_TABLE_BODY;
        process(token);
        return;
      }
      if (name == "table") {
        // Tables do not nest directly: a second one closes the first.
        error("closing <table> before a nested <table>", token.position);
        if (!has_in_scope("table", SCOPE_TABLE)) {
          return;
        }
        pop_until("table");
        reset_insertion_mode();
        process(token);
        return;
      }
      if (name == "style" || name == "script" || name == "template") {
        in_head(token);
        return;
      }
      if (name == "input" && type_is_hidden(token)) {
        // A hidden input shows nothing, so it may stay in the table.
        error("keeping a hidden <input> inside the table", token.position);
        insert_html_element(token);
        // The element is popped at once because an input has no content; left on the stack, it
        // would take the tokens that follow as children.
        pop();
        self_closing_acknowledged_ = true;
        return;
      }
      if (name == "form") {
        error("keeping an empty <form> inside the table", token.position);
        if (stack_has("template") || form_) {
          return;
        }
        form_ = insert_html_element(token);
        pop();
        return;
      }
      break;
    }
    case TOKEN_END_TAG:
      if (token.name == "table") {
        if (!has_in_scope("table", SCOPE_TABLE)) {
          unexpected(token);
          return;
        }
        pop_until("table");
        reset_insertion_mode();
        return;
      }
      if (is_end(token, {"body", "caption", "col", "colgroup", "html", "tbody", "td", "tfoot", "th",
                         "thead", "tr"})) {
        unexpected(token);
        return;
      }
      if (token.name == "template") {
        in_head(token);
        return;
      }
      break;
    case TOKEN_END_OF_FILE: in_body(token); return;
  }
  // Content a table may not hold is moved in front of the table.
  if (token.kind == TOKEN_CHARACTERS) {
    error("moving text out of the table", token.position);
  } else {
    error("moving <" + token.name + "> out of the table", token.position);
  }
  // in_body applies its usual rules to the token while the flag redirects insertion. The flag has
  // to go off again before the next token, which may belong inside the table.
  foster_parenting_ = true;
  in_body(token);
  foster_parenting_ = false;
}

// Text is judged as a whole run, which may span several tokens: whitespace followed by a token
// holding "a" moves out together, whitespace included, while a run of whitespace alone stays in
// the table. The first token of another kind ends the run, flushes it and is then handled in the
// saved mode.
void TreeBuilder::in_table_text(Token& token) {
  if (token.kind == TOKEN_CHARACTERS) {
    for (char c : token.data) {
      if (c == '\0') {
        error("discarding NUL characters", token.position);
        continue;
      }
      // Once set, the flag stays set for the rest of the run. NULs were skipped above, so they
      // neither count as text nor reach the buffer.
      pending_table_text_dirty_ = pending_table_text_dirty_ || !is_whitespace(c);
      pending_table_text_ += c;
    }
    return;
  }
  if (!pending_table_text_.empty()) {
    Token text;
    text.kind = TOKEN_CHARACTERS;
    text.position = pending_table_text_position_;
    text.data = std::move(pending_table_text_);
    pending_table_text_.clear();
    if (pending_table_text_dirty_) {
      // Text other than whitespace cannot sit between table parts: it goes before the table.
      error("moving text out of the table", text.position);
      foster_parenting_ = true;
      // in_body is called directly because mode_ is still MODE_IN_TABLE_TEXT, and process would
      // collect the text again.
      in_body(text);
      foster_parenting_ = false;
    } else {
      insert_characters(text.data, text.position);
    }
  }
  // Restoring the mode first keeps process from bringing the same token back to this method.
  mode_ = original_mode_;
  process(token);
}

void TreeBuilder::in_caption(Token& token) {
  bool closes = is_end(token, {"caption", "table"}) ||
                is_start(token, {"caption", "col", "colgroup", "tbody", "td", "tfoot", "th",
                                 "thead", "tr"});
  if (closes) {
    if (!has_in_scope("caption", SCOPE_TABLE)) {
      unexpected(token);
      return;
    }
    generate_implied_end_tags();
    // Elements whose end tags may be omitted are already popped, so a mismatch here means
    // something else was left open, such as a b element.
    if (!is_html(current_node(), "caption")) {
      error("closing elements left open in <caption>", token.position);
    }
    pop_until("caption");
    clear_formatting_to_marker();
    mode_ = MODE_IN_TABLE;
    // The caption's own end tag is used up by closing it. Any other token that closed it still has
    // work to do: a tr start tag goes on to in_table, which opens a row group for it.
    if (!is_end(token, {"caption"})) {
      process(token);
    }
    return;
  }
  if (is_end(token, {"body", "col", "colgroup", "html", "tbody", "td", "tfoot", "th", "thead",
                     "tr"})) {
    unexpected(token);
    return;
  }
  in_body(token);
}

void TreeBuilder::in_column_group(Token& token) {
  switch (token.kind) {
    case TOKEN_CHARACTERS: {
      // The leading whitespace is split off the token and kept at the current node. For " x" the
      // space is inserted and "x" stays in the token, to end the group below.
      std::string space = take_leading_whitespace(token);
      insert_characters(space, token.position);
      if (token.data.empty()) {
        return;
      }
      break;
    }
    case TOKEN_COMMENT: insert_comment(token); return;
    case TOKEN_DOCTYPE: unexpected(token); return;
    case TOKEN_START_TAG:
      if (token.name == "html") {
        in_body(token);
        return;
      }
      if (token.name == "col") {
        insert_html_element(token);
        pop();
        self_closing_acknowledged_ = true;
        return;
      }
      if (token.name == "template") {
        in_head(token);
        return;
      }
      break;
    case TOKEN_END_TAG:
      if (token.name == "colgroup") {
        if (!is_html(current_node(), "colgroup")) {
          unexpected(token);
          return;
        }
        pop();
        mode_ = MODE_IN_TABLE;
        return;
      }
      if (token.name == "col") {
        unexpected(token);
        return;
      }
      if (token.name == "template") {
        in_head(token);
        return;
      }
      break;
    case TOKEN_END_OF_FILE: in_body(token); return;
  }
  // A column group holds only columns: anything else ends it.
  if (!is_html(current_node(), "colgroup")) {
    unexpected(token);
    return;
  }
  pop();
  mode_ = MODE_IN_TABLE;
  process(token);
}

void TreeBuilder::in_table_body(Token& token) {
  if (is_start(token, {"tr"})) {
    clear_stack_back_to({"tbody", "tfoot", "thead", "template", "html"});
    insert_html_element(token);
    mode_ = MODE_IN_ROW;
    return;
  }
  if (is_start(token, {"th", "td"})) {
    // Cells live in a row, named or not.
    error("inserting implicit <tr>", token.position);
    clear_stack_back_to({"tbody", "tfoot", "thead", "template", "html"});
    insert_html_element(implied_start_tag("tr", token.position));
    mode_ = MODE_IN_ROW;
    process(token);
    return;
  }
  if (is_end(token, {"tbody", "tfoot", "thead"})) {
    if (!has_in_scope(token.name, SCOPE_TABLE)) {
      unexpected(token);
      return;
    }
    clear_stack_back_to({"tbody", "tfoot", "thead", "template", "html"});
    pop();
    mode_ = MODE_IN_TABLE;
    return;
  }
  if (is_start(token, {"caption", "col", "colgroup", "tbody", "tfoot", "thead"}) ||
      is_end(token, {"table"})) {
    // in_template can enter this mode with no section open. clear_stack_back_to would then stop at
    // the template and the pop would remove it.
    if (!has_one_in_scope({"tbody", "thead", "tfoot"}, SCOPE_TABLE)) {
      unexpected(token);
      return;
    }
    clear_stack_back_to({"tbody", "tfoot", "thead", "template", "html"});
    pop();
    mode_ = MODE_IN_TABLE;
    process(token);
    return;
  }
  if (is_end(token, {"body", "caption", "col", "colgroup", "html", "td", "th", "tr"})) {
    unexpected(token);
    return;
  }
  in_table(token);
}

void TreeBuilder::in_row(Token& token) {
  if (is_start(token, {"th", "td"})) {
    clear_stack_back_to({"tr", "template", "html"});
    insert_html_element(token);
    mode_ = MODE_IN_CELL;
    push_marker();
    return;
  }
  if (is_end(token, {"tr"})) {
    if (!has_in_scope("tr", SCOPE_TABLE)) {
      unexpected(token);
      return;
    }
    clear_stack_back_to({"tr", "template", "html"});
    pop();
    mode_ = MODE_IN_TABLE_BODY;
    return;
  }
  bool ends_row = is_start(token, {"caption", "col", "colgroup", "tbody", "tfoot", "thead", "tr"}) ||
                  is_end(token, {"table"});
  if (is_end(token, {"tbody", "tfoot", "thead"})) {
    if (!has_in_scope(token.name, SCOPE_TABLE)) {
      unexpected(token);
      return;
    }
    // The end tag is not finished with here: once the row is closed, in_table_body receives it and
    // closes the section.
    ends_row = true;
  }
  if (ends_row) {
    if (!has_in_scope("tr", SCOPE_TABLE)) {
      unexpected(token);
      return;
    }
    clear_stack_back_to({"tr", "template", "html"});
    pop();
    mode_ = MODE_IN_TABLE_BODY;
    process(token);
    return;
  }
  if (is_end(token, {"body", "caption", "col", "colgroup", "html", "td", "th"})) {
    unexpected(token);
    return;
  }
  in_table(token);
}

// Callers check first that a td or th is in table scope, since the pop needs one to stop at. The
// mode ends as MODE_IN_ROW, and the caller then processes its token again from there.
void TreeBuilder::close_cell(Position position) {
  generate_implied_end_tags();
  if (!is_html_one_of(current_node(), {"td", "th"})) {
    error("closing elements left open in the table cell", position);
  }
  pop_until_one_of({"td", "th"});
  clear_formatting_to_marker();
  mode_ = MODE_IN_ROW;
}

void TreeBuilder::in_cell(Token& token) {
  if (is_end(token, {"td", "th"})) {
    // The tag's own name is checked, so a th end tag does not close an open td.
    if (!has_in_scope(token.name, SCOPE_TABLE)) {
      unexpected(token);
      return;
    }
    generate_implied_end_tags();
    if (!is_html(current_node(), token.name)) {
      error("closing elements left open in <" + token.name + ">", token.position);
    }
    pop_until(token.name);
    clear_formatting_to_marker();
    mode_ = MODE_IN_ROW;
    return;
  }
  if (is_start(token, {"caption", "col", "colgroup", "tbody", "td", "tfoot", "th", "thead",
                       "tr"})) {
    if (!has_one_in_scope({"td", "th"}, SCOPE_TABLE)) {
      unexpected(token);
      return;
    }
    // A new table part ends the open cell.
    close_cell(token.position);
    process(token);
    return;
  }
  if (is_end(token, {"body", "caption", "col", "colgroup", "html"})) {
    unexpected(token);
    return;
  }
  if (is_end(token, {"table", "tbody", "tfoot", "thead", "tr"})) {
    if (!has_in_scope(token.name, SCOPE_TABLE)) {
      unexpected(token);
      return;
    }
    close_cell(token.position);
    // A table end tag unwinds one level per mode: the cell closes here, the row in in_row, the
    // section in in_table_body and the table in in_table.
    process(token);
    return;
  }
  in_body(token);
}

}  // namespace velk::html5
