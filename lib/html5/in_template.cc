// The "in template" insertion mode, and the "text" mode of raw text and RCDATA elements.
#include "lib/html5/tree_builder.h"

namespace velk::html5 {

void TreeBuilder::in_template(Token& token) {
  switch (token.kind) {
    case TOKEN_CHARACTERS:
    case TOKEN_COMMENT:
    case TOKEN_DOCTYPE: in_body(token); return;
    case TOKEN_START_TAG: {
      if (is_start(token, {"base", "basefont", "bgsound", "link", "meta", "noframes", "script",
                           "style", "template", "title"})) {
        in_head(token);
        return;
      }
      // The first element decides what the template holds: table parts, rows, cells or
      // flow content.
      InsertionMode next = MODE_IN_BODY;
      if (is_start(token, {"caption", "colgroup", "tbody", "tfoot", "thead"})) {
        next = MODE_IN_TABLE;
      } else if (token.name == "col") {
        next = MODE_IN_COLUMN_GROUP;
      } else if (token.name == "tr") {
        next = MODE_IN_TABLE_BODY;
      } else if (token.name == "td" || token.name == "th") {
        next = MODE_IN_ROW;
      }
      template_modes_.back() = next;
      mode_ = next;
      process(token);
      return;
    }
    case TOKEN_END_TAG:
      if (token.name == "template") {
        in_head(token);
        return;
      }
      unexpected(token);
      return;
    case TOKEN_END_OF_FILE:
      if (!stack_has("template")) {
        return;
      }
      error("closing <template> at the end of the file", token.position);
      pop_until("template");
      clear_formatting_to_marker();
      template_modes_.pop_back();
      reset_insertion_mode();
      process(token);
      return;
  }
}

void TreeBuilder::text(Token& token) {
  switch (token.kind) {
    case TOKEN_CHARACTERS: insert_characters(token.data, token.position); return;
    case TOKEN_END_OF_FILE:
      error("closing <" + std::string(document_.name(current_node())) + "> at the end of the file",
            token.position);
      pop();
      mode_ = original_mode_;
      process(token);
      return;
    case TOKEN_END_TAG:
      // Scripts are not run: a script's end tag only closes it.
      pop();
      mode_ = original_mode_;
      return;
    case TOKEN_DOCTYPE:
    case TOKEN_COMMENT:
    case TOKEN_START_TAG: return;  // the tokenizer gives none in raw text
  }
}

}  // namespace velk::html5
