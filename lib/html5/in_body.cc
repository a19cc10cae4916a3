// The "in body" insertion mode: the rules for the content of <body>, which most other modes
// fall back on.
#include <algorithm>

#include "lib/html5/tree_builder.h"

namespace velk::html5 {
namespace {

// Only `a` is folded, so `b` must be given in lower case: "HIDDEN" equals "hidden", but swapping
// the arguments would make them differ.
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
    if (x != b[i]) {
      return false;
    }
  }
  return true;
}

// The size is tested first, which keeps both index reads in range and rules out names such as
// "h10". "hr" fails because 'r' lies above '6'.
bool is_heading(std::string_view name) {
  return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
}

}  // namespace

void TreeBuilder::in_body(Token& token) {
  switch (token.kind) {
    case TOKEN_CHARACTERS: in_body_characters(token); return;
    case TOKEN_COMMENT: insert_comment(token); return;
    case TOKEN_DOCTYPE: unexpected(token); return;
    case TOKEN_START_TAG: in_body_start_tag(token); return;
    case TOKEN_END_TAG: in_body_end_tag(token); return;
    case TOKEN_END_OF_FILE: in_body_end_of_file(token); return;
  }
}

// NULs go first, so that text made of nothing else returns before reconstruct_formatting and
// reopens no formatting elements. Reconstruction has to precede the insertion, or the text would
// land outside the formatting elements that should hold it.
void TreeBuilder::in_body_characters(Token& token) {
  if (token.data.find('\0') != std::string::npos) {
    error("discarding NUL characters", token.position);
    token.data.erase(std::remove(token.data.begin(), token.data.end(), '\0'), token.data.end());
    if (token.data.empty()) {
      return;
    }
  }
  reconstruct_formatting();
  insert_characters(token.data, token.position);
  // Whitespace alone leaves frameset_ok_ as it was, so a later <frameset> can still replace the
  // body.
  if (!all_whitespace(token.data)) {
    frameset_ok_ = false;
  }
}

void TreeBuilder::in_body_end_of_file(Token& token) {
  // Inside an open template the template rules decide what the end of the file closes.
  if (!template_modes_.empty()) {
    in_template(token);
    return;
  }
  // Reports the first element whose end tag may not be left out, then stops, so there is at most
  // one error. Nothing is popped here.
  for (Node* node : open_) {
    if (!is_html_one_of(node, {"dd", "dt", "li", "optgroup", "option", "p", "rb", "rp", "rt",
                               "rtc", "tbody", "td", "tfoot", "th", "thead", "tr", "body",
                               "html"})) {
      error("closing <" + std::string(document_.name(node)) + "> at the end of the file",
            token.position);
      break;
    }
  }
}

// Callers make sure a <p> is in button scope, or insert one as end_p does; pop_until relies on
// finding it. Passing "p" keeps the implied end tags from closing the paragraph itself, so the
// check that follows can tell whether other elements were left open in it.
void TreeBuilder::close_p_element(Position position) {
  generate_implied_end_tags("p");
  if (!is_html(current_node(), "p")) {
    error("closing elements left open in <p>", position);
  }
  pop_until("p");
}

void TreeBuilder::in_body_start_tag(Token& token) {
  // A null handler means the name has no rule of its own, and the tag is inserted as an ordinary
  // element.
  TokenHandler handler = find_in_body_start_tag(token.name);
  (this->*(handler ? handler : &TreeBuilder::start_any_other))(token);
}

void TreeBuilder::start_html(Token& token) {
  error("merging the attributes of a second <html>", token.position);
  // open_[0] is the root <html>. With a template open the tag has no effect beyond the error.
  if (!stack_has("template")) {
    merge_attributes(open_[0], token);
  }
}

void TreeBuilder::start_head_content(Token& token) {
  in_head(token);
}

void TreeBuilder::start_body(Token& token) {
  error("merging the attributes of a second <body>", token.position);
  // The size test guards open_[1], since a fragment's stack may hold the root alone. Only when the
  // second element really is the body do the attributes merge and frameset_ok_ turn false.
  if (open_.size() > 1 && is_html(open_[1], "body") && !stack_has("template")) {
    frameset_ok_ = false;
    merge_attributes(open_[1], token);
  }
}

void TreeBuilder::start_frameset(Token& token) {
  if (open_.size() < 2 || !is_html(open_[1], "body") || !frameset_ok_) {
    unexpected(token);
    return;
  }
  // A frameset may still replace a body that holds nothing visible yet.
  error("replacing the body with <frameset>", token.position);
  // Must come before the loop, which pops open_[1] and leaves just the root. The frameset is then
  // inserted into <html>, in the place of the body.
  document_.remove_child(open_[1]);
  while (open_.size() > 1) {
    pop();
  }
  insert_html_element(token);
  mode_ = MODE_IN_FRAMESET;
}

void TreeBuilder::start_block(Token& token) {
  // A block ends an open paragraph: paragraphs hold no blocks.
  if (has_in_scope("p", SCOPE_BUTTON)) {
    close_p_element(token.position);
  }
  insert_html_element(token);
}

// The paragraph closes first, because that can make a heading the current node: in <h1><p><h2> the
// <p> goes, then the <h1>. Only the current node is looked at, so in <h1><span><h2> the new
// heading does nest.
void TreeBuilder::start_heading(Token& token) {
  const std::string& name = token.name;
  if (has_in_scope("p", SCOPE_BUTTON)) {
    close_p_element(token.position);
  }
  // Headings do not nest: a heading inside a heading closes the first.
  if (current_node()->ns == NS_HTML && is_heading(document_.name(current_node()))) {
    error("closing <" + std::string(document_.name(current_node())) + "> before <" + name + ">",
          token.position);
    pop();
  }
  insert_html_element(token);
}

void TreeBuilder::start_pre(Token& token) {
  if (has_in_scope("p", SCOPE_BUTTON)) {
    close_p_element(token.position);
  }
  insert_html_element(token);
  // Asks for a newline directly after the tag to be dropped, so that markup can start its text on
  // the next line.
  skip_next_newline_ = true;
  frameset_ok_ = false;
}

void TreeBuilder::start_form(Token& token) {
  bool in_template = stack_has("template");
  // Forms do not nest; outside templates the form element pointer says one is open.
  if (form_ && !in_template) {
    unexpected(token);
    return;
  }
  if (has_in_scope("p", SCOPE_BUTTON)) {
    close_p_element(token.position);
  }
  Node* form = insert_html_element(token);
  // Inside a template the pointer is neither obeyed nor set, so forms there do not disturb the one
  // outside.
  if (!in_template) {
    form_ = form;
  }
}

void TreeBuilder::start_list_item(Token& token) {
  const std::string& name = token.name;
  frameset_ok_ = false;
  // A new list item closes the open one of its kind, unless a block other than address,
  // div or p lies between them.
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    Node* node = *it;
    // <li> closes only <li>, but <dd> and <dt> close each other.
    bool match = name == "li" ? is_html(node, "li") : is_html_one_of(node, {"dd", "dt"});
    if (match) {
      // The name of the element found, not of the token: in <dt><b><dd> it is "dt". The <b> is
      // reported as left open, and both are popped before the <dd> goes in.
      std::string closing(document_.name(node));
      generate_implied_end_tags(closing);
      if (!is_html(current_node(), closing)) {
        error("closing elements left open in <" + closing + ">", token.position);
      }
      pop_until(closing);
      // The walk has to end here, since popping has changed the stack that `it` runs over.
      break;
    }
    // In <ul><li><ul><li> the inner <ul> stops the walk, so the outer item stays open around the
    // nested list.
    if (is_special(node) && !is_html_one_of(node, {"address", "div", "p"})) {
      break;
    }
  }
  if (has_in_scope("p", SCOPE_BUTTON)) {
    close_p_element(token.position);
  }
  insert_html_element(token);
}

void TreeBuilder::start_plaintext(Token& token) {
  if (has_in_scope("p", SCOPE_BUTTON)) {
    close_p_element(token.position);
  }
  insert_html_element(token);
  // From here on the tokenizer yields only text; no end tag leads out of this state.
  tokenizer_.set_state(TOKENIZER_PLAINTEXT);
}

void TreeBuilder::start_button(Token& token) {
  // Buttons do not nest: a second one closes the first.
  if (has_in_scope("button")) {
    error("closing <button> before a nested <button>", token.position);
    generate_implied_end_tags();
    pop_until("button");
  }
  reconstruct_formatting();
  insert_html_element(token);
  frameset_ok_ = false;
}

void TreeBuilder::start_a(Token& token) {
  // Links do not nest: an open <a> is closed first, as an end tag would close it.
  if (Node* open_a = formatting_after_marker("a")) {
    error("closing <a> before a nested <a>", token.position);
    // Works on a copy, because the original token with its attributes is still needed to insert
    // the new <a>.
    Token end = token;
    end.kind = TOKEN_END_TAG;
    end.attributes.clear();
    adoption_agency(end);
    // The adoption agency may leave the old <a> in the formatting list or on the stack. Left in
    // the list, it would be reopened by the reconstruction below.
    remove_formatting(open_a);
    remove_from_stack(open_a);
  }
  reconstruct_formatting();
  push_formatting(insert_html_element(token));
}

// Reconstruction comes first so that the new element nests inside the formatting already in force.
// Joining the list lets this element be reopened in turn if a block closes it early.
void TreeBuilder::start_formatting(Token& token) {
  reconstruct_formatting();
  push_formatting(insert_html_element(token));
}

void TreeBuilder::start_nobr(Token& token) {
  // Runs before the scope check because it may itself reopen a <nobr>, which then has to be
  // closed. Closing it can end other formatting too, hence the second call below.
  reconstruct_formatting();
  if (has_in_scope("nobr")) {
    error("closing <nobr> before a nested <nobr>", token.position);
    Token end = token;
    end.kind = TOKEN_END_TAG;
    end.attributes.clear();
    adoption_agency(end);
    reconstruct_formatting();
  }
  push_formatting(insert_html_element(token));
}

void TreeBuilder::start_applet(Token& token) {
  reconstruct_formatting();
  insert_html_element(token);
  // The marker keeps formatting opened outside from being reopened inside this element; end_applet
  // clears the list back to it.
  push_marker();
  frameset_ok_ = false;
}

void TreeBuilder::start_table(Token& token) {
  // Quirks mode keeps a table inside an open paragraph, as old browsers did.
  if (document_.quirks_mode() != QUIRKS_FULL && has_in_scope("p", SCOPE_BUTTON)) {
    close_p_element(token.position);
  }
  insert_html_element(token);
  frameset_ok_ = false;
  mode_ = MODE_IN_TABLE;
}

void TreeBuilder::start_void(Token& token) {
  reconstruct_formatting();
  insert_html_element(token);
  // Popped at once, so that what follows becomes a sibling and not a child. The flag below records
  // that a "/" in the tag was proper, so it is not reported.
  pop();
  self_closing_acknowledged_ = true;
  frameset_ok_ = false;
}

void TreeBuilder::start_input(Token& token) {
  // A fragment parsed for a <select> has that element as its context and not on the stack, so the
  // scope check below would miss it.
  if (context_ && is_html(context_, "select")) {
    unexpected(token);
    return;
  }
  // An input cannot sit in a select: the select ends before it.
  if (has_in_scope("select")) {
    error("closing <select> before <input>", token.position);
    pop_until("select");
  }
  reconstruct_formatting();
  insert_html_element(token);
  pop();
  self_closing_acknowledged_ = true;
  // Only type="hidden", in any case of letters, leaves frameset_ok_ alone; an input without a type
  // counts as visible content.
  bool hidden = false;
  for (const TokenAttribute& attribute : token.attributes) {
    if (attribute.name == "type") {
      hidden = equal_ignoring_ascii_case(attribute.value, "hidden");
    }
  }
  if (!hidden) {
    frameset_ok_ = false;
  }
}

// Unlike start_void, this neither reopens formatting nor touches frameset_ok_, since a parameter
// shows nothing.
void TreeBuilder::start_param(Token& token) {
  insert_html_element(token);
  pop();
  self_closing_acknowledged_ = true;
}

void TreeBuilder::start_hr(Token& token) {
  if (has_in_scope("p", SCOPE_BUTTON)) {
    close_p_element(token.position);
  }
  // A rule in a select ends the open option or group.
  if (has_in_scope("select")) {
    // Called without an exception, so open options and groups both end. One can survive under an
    // element that has no implied end: in <select><option><b><hr> the <b> blocks it, and the rule
    // lands inside the <b> with an error.
    generate_implied_end_tags();
    if (has_one_in_scope({"option", "optgroup"})) {
      error("keeping <hr> inside an open <option>", token.position);
    }
  }
  insert_html_element(token);
  pop();
  self_closing_acknowledged_ = true;
  frameset_ok_ = false;
}

void TreeBuilder::start_image(Token& token) {
  // An old spelling of <img>, still read as one.
  error("reading <image> as <img>", token.position);
  token.name = "img";
  // Starts over at the dispatcher under the new name, which cannot lead back to this handler.
  process(token);
}

void TreeBuilder::start_textarea(Token& token) {
  const std::string& name = token.name;
  insert_html_element(token);
  skip_next_newline_ = true;
  tokenizer_.set_state(TOKENIZER_RCDATA);
  tokenizer_.set_last_start_tag(name);
  // Must be saved before mode_ is overwritten below, or the builder could not return to this mode
  // after the text. The name given to the tokenizer is what lets it recognise the matching
  // </textarea>.
  original_mode_ = mode_;
  frameset_ok_ = false;
  mode_ = MODE_TEXT;
}

void TreeBuilder::start_xmp(Token& token) {
  if (has_in_scope("p", SCOPE_BUTTON)) {
    close_p_element(token.position);
  }
  reconstruct_formatting();
  frameset_ok_ = false;
  parse_raw_text(token, TOKENIZER_RAWTEXT);
}

void TreeBuilder::start_iframe(Token& token) {
  frameset_ok_ = false;
  parse_raw_text(token, TOKENIZER_RAWTEXT);
}

void TreeBuilder::start_noembed(Token& token) {
  // Without scripting, <noscript> content is markup like any other element's.
  if (token.name == "noscript" && !scripting_) {
    start_any_other(token);
    return;
  }
  parse_raw_text(token, TOKENIZER_RAWTEXT);
}

void TreeBuilder::start_select(Token& token) {
  // The same fragment case as in start_input: the enclosing select is the context, not an open
  // element.
  if (context_ && is_html(context_, "select")) {
    unexpected(token);
    return;
  }
  // Selects do not nest: a second one closes the first and is dropped.
  if (has_in_scope("select")) {
    error("closing <select> instead of nesting another", token.position);
    pop_until("select");
    return;
  }
  reconstruct_formatting();
  insert_html_element(token);
  frameset_ok_ = false;
}

void TreeBuilder::start_option(Token& token) {
  const std::string& name = token.name;
  if (has_in_scope("select")) {
    // In a select, a new option or group ends the open option (and a group, the group).
    generate_implied_end_tags(name == "option" ? "optgroup" : "");
    // With <select><optgroup><option><option>, the first option has just been closed and the group
    // kept, so the second joins the same group. An error here means that some other element held
    // the old option open.
    if (name == "option" ? has_in_scope("option") : has_one_in_scope({"option", "optgroup"})) {
      error("keeping <" + name + "> inside an open <option>", token.position);
    }
  } else if (is_html(current_node(), "option")) {
    pop();
  }
  reconstruct_formatting();
  insert_html_element(token);
}

void TreeBuilder::start_rb(Token& token) {
  if (has_in_scope("ruby")) {
    generate_implied_end_tags();
    if (!is_html(current_node(), "ruby")) {
      error("closing elements left open in <ruby>", token.position);
    }
  }
  insert_html_element(token);
}

void TreeBuilder::start_rp(Token& token) {
  if (has_in_scope("ruby")) {
    // Unlike in start_rb, an open <rtc> is spared, because it may hold this element.
    generate_implied_end_tags("rtc");
    if (!is_html_one_of(current_node(), {"rtc", "ruby"})) {
      error("closing elements left open in <ruby>", token.position);
    }
  }
  insert_html_element(token);
}

void TreeBuilder::start_foreign(Token& token) {
  const std::string& name = token.name;
  reconstruct_formatting();
  insert_foreign_element(token, name == "math" ? NS_MATHML : NS_SVG);
  // In foreign content "/>" really closes the element, so <svg/> takes no children.
  if (token.self_closing) {
    pop();
    self_closing_acknowledged_ = true;
  }
}

void TreeBuilder::start_ignored(Token& token) {
  unexpected(token);
}

void TreeBuilder::start_any_other(Token& token) {
  reconstruct_formatting();
  insert_html_element(token);
}

void TreeBuilder::in_body_end_tag(Token& token) {
  TokenHandler handler = find_in_body_end_tag(token.name);
  (this->*(handler ? handler : &TreeBuilder::any_other_end_tag))(token);
}

void TreeBuilder::end_template(Token& token) {
  in_head(token);
}

void TreeBuilder::end_body(Token& token) {
  const std::string& name = token.name;
  if (!has_in_scope("body")) {
    unexpected(token);
    return;
  }
  // As at the end of the file, one error at most is reported and no element is popped; only the
  // mode changes.
  for (Node* node : open_) {
    if (!is_html_one_of(node, {"dd", "dt", "li", "optgroup", "option", "p", "rb", "rp", "rt",
                               "rtc", "tbody", "td", "tfoot", "th", "thead", "tr", "body",
                               "html"})) {
      error("closing <" + std::string(document_.name(node)) + "> at </" + name + ">",
            token.position);
      break;
    }
  }
  mode_ = MODE_AFTER_BODY;
  // </html> implies </body>, so the same token is handled again, now under the rules of the new
  // mode.
  if (name == "html") {
    process(token);
  }
}

void TreeBuilder::end_block(Token& token) {
  const std::string& name = token.name;
  if (!has_in_scope(name)) {
    unexpected(token);
    return;
  }
  generate_implied_end_tags();
  if (!is_html(current_node(), name)) {
    error("closing elements left open in <" + name + ">", token.position);
  }
  pop_until(name);
}

void TreeBuilder::end_form(Token& token) {
  if (!stack_has("template")) {
    Node* form = form_;
    // Cleared before the checks, so even a </form> that is then ignored lets a later <form> open.
    form_ = nullptr;
    if (!form || !has_node_in_scope(form)) {
      unexpected(token);
      return;
    }
    generate_implied_end_tags();
    if (current_node() != form) {
      error("closing <form> with elements left open in it", token.position);
    }
    // The form leaves the stack but its open descendants stay open.
    remove_from_stack(form);
    return;
  }
  // Inside a template there is no pointer to go by, so the nearest form in scope is closed like
  // any block.
  if (!has_in_scope("form")) {
    unexpected(token);
    return;
  }
  generate_implied_end_tags();
  if (!is_html(current_node(), "form")) {
    error("closing elements left open in <form>", token.position);
  }
  pop_until("form");
}

void TreeBuilder::end_p(Token& token) {
  // A stray </p> still makes an (empty) paragraph, as browsers do.
  if (!has_in_scope("p", SCOPE_BUTTON)) {
    error("inserting an empty <p> for a stray </p>", token.position);
    // Gives close_p_element the open paragraph it needs; the new <p> is popped straight away and
    // stays empty.
    insert_html_element(implied_start_tag("p", token.position));
  }
  close_p_element(token.position);
}

void TreeBuilder::end_li(Token& token) {
  // List item scope ends at a list, so a stray </li> in a nested <ul> cannot close the item around
  // that list.
  if (!has_in_scope("li", SCOPE_LIST_ITEM)) {
    unexpected(token);
    return;
  }
  generate_implied_end_tags("li");
  if (!is_html(current_node(), "li")) {
    error("closing elements left open in <li>", token.position);
  }
  pop_until("li");
}

void TreeBuilder::end_dd(Token& token) {
  const std::string& name = token.name;
  if (!has_in_scope(name)) {
    unexpected(token);
    return;
  }
  // The element's own name is exempted, so the implied end tags cannot close it before the check
  // below has compared it.
  generate_implied_end_tags(name);
  if (!is_html(current_node(), name)) {
    error("closing elements left open in <" + name + ">", token.position);
  }
  pop_until(name);
}

void TreeBuilder::end_heading(Token& token) {
  const std::string& name = token.name;
  // Any open heading ends at a heading end tag, whatever its level.
  if (!has_one_in_scope({"h1", "h2", "h3", "h4", "h5", "h6"})) {
    unexpected(token);
    return;
  }
  generate_implied_end_tags();
  // For <h1> ended by </h3>, the names differ and an error is reported, then the <h1> is popped
  // all the same.
  if (!is_html(current_node(), name)) {
    error("closing the open heading at </" + name + ">", token.position);
  }
  pop_until_one_of({"h1", "h2", "h3", "h4", "h5", "h6"});
}

void TreeBuilder::end_formatting(Token& token) {
  adoption_agency(token);
}

void TreeBuilder::end_applet(Token& token) {
  const std::string& name = token.name;
  if (!has_in_scope(name)) {
    unexpected(token);
    return;
  }
  generate_implied_end_tags();
  if (!is_html(current_node(), name)) {
    error("closing elements left open in <" + name + ">", token.position);
  }
  pop_until(name);
  // Drops the marker and the formatting opened inside the element, which would otherwise be
  // reopened after it.
  clear_formatting_to_marker();
}

void TreeBuilder::end_br(Token& token) {
  // </br> is read as <br>, as browsers do.
  error("reading </br> as <br>", token.position);
  // A fresh token with just a name and a position, so attributes written on the </br> are lost.
  Token br = implied_start_tag("br", token.position);
  in_body_start_tag(br);
}


void TreeBuilder::any_other_end_tag(Token& token) {
  // With no element of that name open the walk below could only end in the same error.
  if (!stack_has(token.name)) {
    unexpected(token);
    return;
  }
  // Walks from the innermost element outwards; testing before decrementing keeps the unsigned
  // index from wrapping below 0.
  for (size_t i = open_.size(); i-- > 0;) {
    Node* node = open_[i];
    if (is_html(node, token.name)) {
      generate_implied_end_tags(token.name);
      if (current_node() != node) {
        error("closing elements left open in <" + token.name + ">", token.position);
      }
      // Pops the match itself and everything above it, ending with `i` elements on the stack.
      while (open_.size() > i) {
        pop();
      }
      return;
    }
    // An end tag does not close an element across a special one.
    if (is_special(node)) {
      unexpected(token);
      return;
    }
  }
}

}  // namespace velk::html5
