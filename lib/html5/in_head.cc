// The insertion modes before the body: initial, before html, before head, in head, in head
// noscript and after head.
#include "lib/html5/quirks.h"
#include "lib/html5/tree_builder.h"

namespace velk::html5 {
// Leading whitespace is dropped here, so "  x" goes on as "x" and a blank token ends at once.
// Comments leave the mode alone and a doctype is used up, while any other token is handed on to
// the next mode.
void TreeBuilder::initial(Token& token) {
  if (token.kind == TOKEN_CHARACTERS) {
    take_leading_whitespace(token);
    if (token.data.empty()) {
      return;
    }
  }
  if (token.kind == TOKEN_COMMENT) {
    insert_comment(token, {document_.root(), nullptr});
    return;
  }
  if (token.kind == TOKEN_DOCTYPE) {
    // <!DOCTYPE html SYSTEM "about:legacy-compat"> passes without an error; any other system
    // identifier, or any public one, is reported. The doctype is kept either way.
    bool legacy_compat = token.has_system_id && token.system_id == "about:legacy-compat";
    if (!token.has_name || token.name != "html" || token.has_public_id ||
        (token.has_system_id && !legacy_compat)) {
      error("keeping a doctype that is not <!DOCTYPE html>", token.position);
    }
    Node* doctype = document_.create_doctype(token.has_name ? token.name : "", token.position);
    // The flags are stored beside the strings so that an absent identifier can be told from an
    // empty one.
    doctype->has_public_id = token.has_public_id;
    doctype->has_system_id = token.has_system_id;
    // The public identifier is kept in the node's general text field, while the system identifier
    // goes through the document.
    doctype->text = document_.store_text(token.public_id);
    document_.set_system_id(doctype, token.system_id);
    document_.append_child(document_.root(), doctype);
    document_.set_quirks_mode(quirks_mode_for_doctype(token));
    mode_ = MODE_BEFORE_HTML;
    return;
  }
  // A document without a doctype is rendered in quirks mode, so it is parsed as one.
  error("missing <!DOCTYPE html>: parsing in quirks mode", token.position);
  document_.set_quirks_mode(QUIRKS_FULL);
  mode_ = MODE_BEFORE_HTML;
  // The mode is changed before the token is processed again; otherwise it would come straight back
  // to this method.
  process(token);
}

// Creates the root element from an <html> tag or, failing that, from an implied one. Only the
// implied path processes the token again, because a real <html> tag has been used up.
void TreeBuilder::before_html(Token& token) {
  switch (token.kind) {
    case TOKEN_DOCTYPE: unexpected(token); return;
    case TOKEN_COMMENT: insert_comment(token, {document_.root(), nullptr}); return;
    case TOKEN_CHARACTERS:
      take_leading_whitespace(token);
      if (token.data.empty()) {
        return;
      }
      break;
    case TOKEN_START_TAG:
      if (token.name == "html") {
        Node* html = create_element_for(token, NS_HTML);
        // The root goes directly under the document and is pushed by hand, as there is no open
        // element yet to insert it into.
        document_.append_child(document_.root(), html);
        push(html);
        mode_ = MODE_BEFORE_HEAD;
        return;
      }
      break;
    case TOKEN_END_TAG:
      // These four end tags fall through and bring the implied element into being, while one such
      // as </p> is dropped with no change of mode.
      if (!is_end(token, {"head", "body", "html", "br"})) {
        unexpected(token);
        return;
      }
      break;
    case TOKEN_END_OF_FILE: break;
  }
  // Every document has an <html> root, whether or not the markup names it.
  Token html = implied_start_tag("html", token.position);
  Node* element = create_element_for(html, NS_HTML);
  document_.append_child(document_.root(), element);
  push(element);
  mode_ = MODE_BEFORE_HEAD;
  process(token);
}

// An end-of-file token also falls through to the implied <head>, so an empty document still gets
// <html>, <head> and <body> as the token passes from mode to mode.
void TreeBuilder::before_head(Token& token) {
  switch (token.kind) {
    case TOKEN_CHARACTERS:
      take_leading_whitespace(token);
      if (token.data.empty()) {
        return;
      }
      break;
    case TOKEN_COMMENT: insert_comment(token); return;
    case TOKEN_DOCTYPE: unexpected(token); return;
    case TOKEN_START_TAG:
      if (token.name == "html") {
        in_body(token);
        return;
      }
      if (token.name == "head") {
        // head_ is remembered after the element leaves the stack, because after_head pushes it
        // again for late head content.
        head_ = insert_html_element(token);
        mode_ = MODE_IN_HEAD;
        return;
      }
      break;
    case TOKEN_END_TAG:
      if (!is_end(token, {"head", "body", "html", "br"})) {
        unexpected(token);
        return;
      }
      break;
    case TOKEN_END_OF_FILE: break;
  }
  // Every <html> has a <head>, whether or not the markup names it.
  Token head = implied_start_tag("head", token.position);
  head_ = insert_html_element(head);
  mode_ = MODE_IN_HEAD;
  process(token);
}

void TreeBuilder::in_head(Token& token) {
  switch (token.kind) {
    case TOKEN_CHARACTERS: {
      // A mixed token is split: for " x" the space stays in the head, then "x" closes the head and
      // is processed again.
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
      if (is_start(token, {"base", "basefont", "bgsound", "link", "meta"})) {
        insert_html_element(token);
        // These elements take no content, so they leave the stack at once and cannot become the
        // parent of what follows.
        pop();
        self_closing_acknowledged_ = true;
        return;
      }
      if (token.name == "title") {
        parse_raw_text(token, TOKENIZER_RCDATA);
        return;
      }
      // This test must come before the plain "noscript" one below, which is thereby reached only
      // with scripting off, when the content is parsed as markup.
      if ((token.name == "noscript" && scripting_) || token.name == "noframes" ||
          token.name == "style") {
        parse_raw_text(token, TOKENIZER_RAWTEXT);
        return;
      }
      if (token.name == "noscript") {
        insert_html_element(token);
        mode_ = MODE_IN_HEAD_NOSCRIPT;
        return;
      }
      if (token.name == "script") {
        parse_raw_text(token, TOKENIZER_SCRIPT_DATA);
        return;
      }
      if (token.name == "template") {
        insert_html_element(token);
        // The marker and the template mode pushed here are matched by the </template> branch,
        // which removes both along with the element.
        push_marker();
        frameset_ok_ = false;
        mode_ = MODE_IN_TEMPLATE;
        template_modes_.push_back(MODE_IN_TEMPLATE);
        return;
      }
      if (token.name == "head") {
        unexpected(token);
        return;
      }
      break;
    case TOKEN_END_TAG:
      if (token.name == "head") {
        pop();
        mode_ = MODE_AFTER_HEAD;
        return;
      }
      if (token.name == "template") {
        // Without an open <template> the tag is dropped before any of the stacks is unwound, since
        // there would be no matching entries to remove.
        if (!stack_has("template")) {
          unexpected(token);
          return;
        }
        generate_all_implied_end_tags_thoroughly();
        if (!is_html(current_node(), "template")) {
          error("closing elements left open in <template>", token.position);
        }
        pop_until("template");
        clear_formatting_to_marker();
        template_modes_.pop_back();
        // This runs last so that the new mode is chosen with the closed template already gone from
        // the stacks.
        reset_insertion_mode();
        return;
      }
      if (!is_end(token, {"body", "html", "br"})) {
        unexpected(token);
        return;
      }
      break;
    case TOKEN_END_OF_FILE: break;
  }
  // Anything else belongs after the head: the head ends here.
  pop();
  mode_ = MODE_AFTER_HEAD;
  process(token);
}

// Entered from in_head only when scripting is off. A tag outside the accepted set closes the
// <noscript> and is retried in the head: <title> then lands in the head, while <p> goes on to
// close the head and open the body.
void TreeBuilder::in_head_noscript(Token& token) {
  switch (token.kind) {
    case TOKEN_DOCTYPE: unexpected(token); return;
    case TOKEN_COMMENT: in_head(token); return;
    case TOKEN_CHARACTERS: {
      std::string space = take_leading_whitespace(token);
      insert_characters(space, token.position);
      if (token.data.empty()) {
        return;
      }
      break;
    }
    case TOKEN_START_TAG:
      if (token.name == "html") {
        in_body(token);
        return;
      }
      if (is_start(token, {"basefont", "bgsound", "link", "meta", "noframes", "style"})) {
        in_head(token);
        return;
      }
      if (is_start(token, {"head", "noscript"})) {
        unexpected(token);
        return;
      }
      break;
    case TOKEN_END_TAG:
      if (token.name == "noscript") {
        pop();
        mode_ = MODE_IN_HEAD;
        return;
      }
      // </br> is the one other end tag that closes the <noscript>; the rest are dropped.
      if (token.name != "br") {
        unexpected(token);
        return;
      }
      break;
    case TOKEN_END_OF_FILE: break;
  }
  // Only head content may sit in a <noscript> of the head; anything else closes it.
  error("closing <noscript> in the head before unexpected content", token.position);
  pop();
  mode_ = MODE_IN_HEAD;
  process(token);
}

void TreeBuilder::after_head(Token& token) {
  switch (token.kind) {
    case TOKEN_CHARACTERS: {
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
      if (token.name == "body") {
        insert_html_element(token);
        // Only an explicit <body> clears this flag here; the implied one at the end of the method
        // leaves it as it was.
        frameset_ok_ = false;
        mode_ = MODE_IN_BODY;
        return;
      }
      if (token.name == "frameset") {
        insert_html_element(token);
        mode_ = MODE_IN_FRAMESET;
        return;
      }
      if (is_start(token, {"base", "basefont", "bgsound", "link", "meta", "noframes", "script",
                           "style", "template", "title"})) {
        // Head content after the head still belongs in the head.
        error("moving <" + token.name + "> into the head", token.position);
        // The closed head is put back on the stack so that in_head inserts into it.
        push(head_);
        in_head(token);
        // The head is removed by identity and not with pop(), because in_head may have left a new
        // element, such as a <template>, above it.
        remove_from_stack(head_);
        return;
      }
      if (token.name == "head") {
        unexpected(token);
        return;
      }
      break;
    case TOKEN_END_TAG:
      // A <template> opened by late head content may need closing, so in_head does the check and
      // the unwinding.
      if (token.name == "template") {
        in_head(token);
        return;
      }
      if (!is_end(token, {"body", "html", "br"})) {
        unexpected(token);
        return;
      }
      break;
    case TOKEN_END_OF_FILE: break;
  }
  // Content after the head opens the body, whether or not the markup names it.
  Token body = implied_start_tag("body", token.position);
  insert_html_element(body);
  mode_ = MODE_IN_BODY;
  process(token);
}

}  // namespace velk::html5
