// The tokenizer states of tags and their attributes, from the tag open state to the
// self-closing start tag state.
#include "lib/html5/tokenizer_machine.h"

namespace velk::html5 {

using S = Machine;

// Called once the first character of the name has been consumed, which is why the position is
// taken from pos - 1. attribute_value points into the vector's last element, so growing the vector
// would leave it dangling; it is set anew here for each attribute.
void S::start_attribute() {
  TokenAttribute& attribute = current.attributes.emplace_back();
  attribute.position = position(pos > 0 ? pos - 1 : 0);
  attribute_value = &attribute.value;
}

// Called on leaving the attribute name state, with the character that ends the name just
// consumed: a second attribute of the same name is dropped, value and all.
void S::finish_attribute_name() {
  // Up to 16 attributes are compared one by one, which needs no index; beyond that the index keeps
  // a tag with thousands of attributes from costing a full scan for each.
  constexpr size_t kLinearSearchLimit = 16;
  std::vector<TokenAttribute>& attributes = current.attributes;
  const std::string& name = attributes.back().name;
  bool duplicate = false;
  if (attributes.size() <= kLinearSearchLimit) {
    for (size_t i = 0; i + 1 < attributes.size() && !duplicate; ++i) {
      duplicate = attributes[i].name == name;
    }
  } else {
    // The index files attribute positions; the names stay where the token keeps them.
    auto name_at = [&attributes](uint32_t i) { return std::string_view(attributes[i].name); };
    // The first time a tag reaches 17 attributes, the 16 earlier names are filed; after that each
    // name is filed as it is looked up. A non-empty index is taken to cover this tag's earlier
    // names, so it must be empty when a tag starts.
    if (attribute_names.empty()) {
      for (size_t i = 0; i + 1 < attributes.size(); ++i) {
        attribute_names.find_or_add(attributes[i].name, static_cast<uint32_t>(i), name_at);
      }
    }
    const auto last = static_cast<uint32_t>(attributes.size() - 1);
    duplicate = attribute_names.find_or_add(name, last, name_at) != NameIndex::kAbsent;
  }
  if (duplicate) {
    error("duplicate-attribute");
    // The popped attribute owned the string attribute_value pointed to. The value states still
    // have to read and write the value, so they are given a scratch string instead.
    attributes.pop_back();
    discarded_value.clear();
    attribute_value = &discarded_value;
  }
}

void S::tag_open_state() {
  int c = consume();
  if (c == '!') {
    switch_to(STATE_MARKUP_DECLARATION_OPEN);
  } else if (c == '/') {
    switch_to(STATE_END_TAG_OPEN);
  } else if (is_ascii_alpha(c)) {
    // The letter is read again in the tag name state, so the token starts with an empty name and
    // the lower-casing is done in one place.
    start_tag_token(TOKEN_START_TAG);
    reconsume();
    switch_to(STATE_TAG_NAME);
  } else if (c == '?') {
    error("unexpected-question-mark-instead-of-tag-name");
    // The ? is read again as part of the comment, so <?x> becomes a comment holding ?x.
    start_comment("");
    reconsume();
    switch_to(STATE_BOGUS_COMMENT);
  } else if (c == kEof) {
    error("eof-before-tag-name");
    // The < was held back until now; it becomes text at its own position, token_start.
    emit_ascii("<", token_start);
    emit_end_of_file();
  } else {
    error("invalid-first-character-of-tag-name");
    emit_ascii("<", token_start);
    reconsume();
    switch_to(STATE_DATA);
  }
}

void S::end_tag_open_state() {
  int c = consume();
  if (is_ascii_alpha(c)) {
    start_tag_token(TOKEN_END_TAG);
    reconsume();
    switch_to(STATE_TAG_NAME);
  } else if (c == '>') {
    // For </> nothing is emitted, neither a tag nor text.
    error("missing-end-tag-name");
    switch_to(STATE_DATA);
  } else if (c == kEof) {
    error("eof-before-tag-name");
    emit_ascii("</", token_start);
    emit_end_of_file();
  } else {
    error("invalid-first-character-of-tag-name");
    // Unlike after a bare <, the input becomes a comment and not text: </3> gives a comment
    // holding 3.
    start_comment("");
    reconsume();
    switch_to(STATE_BOGUS_COMMENT);
  }
}

void S::tag_name_state() {
  // The plain characters of a name are copied in one loop.
  size_t limit = scan_limit();
  // Stops at the characters the code below treats specially or at the scan limit, leaving the next
  // one to consume.
  while (pos < limit) {
    int c = static_cast<int>(text[pos]);
    if (is_ascii_whitespace(c) || c == '/' || c == '>' || c == 0) {
      break;
    }
    // Bytes of longer sequences are never letters: they go through as they stand.
    current.name.push_back(static_cast<char>(to_ascii_lower(c)));
    ++pos;
  }
  int c = consume();
  if (is_ascii_whitespace(c)) {
    switch_to(STATE_BEFORE_ATTRIBUTE_NAME);
  } else if (c == '/') {
    switch_to(STATE_SELF_CLOSING_START_TAG);
  } else if (c == '>') {
    // The data state is set before the tag is emitted, so that a state chosen on account of the
    // tag, such as RCDATA for <title>, comes later and is not overwritten. The other places that
    // emit a tag keep the same order.
    switch_to(STATE_DATA);
    emit_tag();
  } else if (is_ascii_upper(c)) {
    current.name.push_back(static_cast<char>(to_ascii_lower(c)));
  } else if (c == 0) {
    error("unexpected-null-character");
    append_utf8(current.name, 0xFFFD);
  } else if (c == kEof) {
    // The unfinished tag is not emitted: <p id at the end of the input gives no <p>.
    error("eof-in-tag");
    emit_end_of_file();
  } else {
    append_utf8(current.name, static_cast<char32_t>(c));
  }
}

void S::before_attribute_name_state() {
  int c = consume();
  if (is_ascii_whitespace(c)) {
    return;
  }
  if (c == '/' || c == '>' || c == kEof) {
    // Passing these on unread means no attribute is started for them, so <p > does not get one
    // with an empty name.
    reconsume();
    switch_to(STATE_AFTER_ATTRIBUTE_NAME);
  } else if (c == '=') {
    error("unexpected-equals-sign-before-attribute-name");
    // Here the = is the first character of the name, not a separator: <p =x> has an attribute
    // named =x.
    start_attribute();
    append_attribute_name('=');
    switch_to(STATE_ATTRIBUTE_NAME);
  } else {
    start_attribute();
    reconsume();
    switch_to(STATE_ATTRIBUTE_NAME);
  }
}

void S::attribute_name_state() {
  int c = consume();
  if (is_ascii_whitespace(c) || c == '/' || c == '>' || c == kEof) {
    // The duplicate check runs before the character is given back, and before any value is read,
    // so that a dropped attribute's value goes to the scratch string from the start.
    finish_attribute_name();
    reconsume();
    switch_to(STATE_AFTER_ATTRIBUTE_NAME);
  } else if (c == '=') {
    finish_attribute_name();
    switch_to(STATE_BEFORE_ATTRIBUTE_VALUE);
  } else if (is_ascii_upper(c)) {
    append_attribute_name(static_cast<char32_t>(to_ascii_lower(c)));
  } else if (c == 0) {
    error("unexpected-null-character");
    append_attribute_name(0xFFFD);
  } else {
    if (c == '"' || c == '\'' || c == '<') {
      error("unexpected-character-in-attribute-name");
    }
    append_attribute_name(static_cast<char32_t>(c));
  }
}

void S::after_attribute_name_state() {
  int c = consume();
  if (is_ascii_whitespace(c)) {
    return;
  }
  if (c == '/') {
    switch_to(STATE_SELF_CLOSING_START_TAG);
  } else if (c == '=') {
    // White space may stand between name and =, so <p a =x> gives a the value x. Any other
    // character starts a new attribute and leaves the last one with an empty value.
    switch_to(STATE_BEFORE_ATTRIBUTE_VALUE);
  } else if (c == '>') {
    switch_to(STATE_DATA);
    emit_tag();
  } else if (c == kEof) {
    error("eof-in-tag");
    emit_end_of_file();
  } else {
    start_attribute();
    reconsume();
    switch_to(STATE_ATTRIBUTE_NAME);
  }
}

void S::before_attribute_value_state() {
  int c = consume();
  if (is_ascii_whitespace(c)) {
    return;
  }
  if (c == '"') {
    switch_to(STATE_ATTRIBUTE_VALUE_DOUBLE_QUOTED);
  } else if (c == '\'') {
    switch_to(STATE_ATTRIBUTE_VALUE_SINGLE_QUOTED);
  } else if (c == '>') {
    error("missing-attribute-value");
    switch_to(STATE_DATA);
    emit_tag();
  } else {
    // The end of input goes this way too and is reported by the unquoted state.
    reconsume();
    switch_to(STATE_ATTRIBUTE_VALUE_UNQUOTED);
  }
}

void S::attribute_value_quoted_state(int quote) {
  // Plain characters of the value are copied in one loop.
  size_t limit = scan_limit();
  size_t begin = pos;
  pos = scan_to(text, pos, limit, static_cast<unsigned char>(quote), '&');
  append_input(*attribute_value, begin, pos);
  int c = consume();
  if (c == quote) {
    switch_to(STATE_AFTER_ATTRIBUTE_VALUE_QUOTED);
  } else if (c == '&') {
    // This function serves both kinds of quote, so it returns to whichever state is current and
    // not to a fixed one.
    return_state = state;
    character_reference();
  } else if (c == 0) {
    error("unexpected-null-character");
    append_attribute_value(0xFFFD);
  } else if (c == kEof) {
    error("eof-in-tag");
    emit_end_of_file();
  } else {
    append_attribute_value(static_cast<char32_t>(c));
  }
}

void S::attribute_value_unquoted_state() {
  int c = consume();
  if (is_ascii_whitespace(c)) {
    switch_to(STATE_BEFORE_ATTRIBUTE_NAME);
  } else if (c == '&') {
    return_state = STATE_ATTRIBUTE_VALUE_UNQUOTED;
    character_reference();
  } else if (c == '>') {
    switch_to(STATE_DATA);
    emit_tag();
  } else if (c == 0) {
    error("unexpected-null-character");
    append_attribute_value(0xFFFD);
  } else if (c == kEof) {
    error("eof-in-tag");
    emit_end_of_file();
  } else {
    // These are reported but kept in the value. A / is not special here at all: <a href=x/> has
    // the value x/ and is not self-closing.
    if (c == '"' || c == '\'' || c == '<' || c == '=' || c == '`') {
      error("unexpected-character-in-unquoted-attribute-value");
    }
    append_attribute_value(static_cast<char32_t>(c));
  }
}

void S::after_attribute_value_quoted_state() {
  int c = consume();
  if (is_ascii_whitespace(c)) {
    switch_to(STATE_BEFORE_ATTRIBUTE_NAME);
  } else if (c == '/') {
    switch_to(STATE_SELF_CLOSING_START_TAG);
  } else if (c == '>') {
    switch_to(STATE_DATA);
    emit_tag();
  } else if (c == kEof) {
    error("eof-in-tag");
    emit_end_of_file();
  } else {
    // In <p a="1"b> the b is read again and becomes an attribute of its own.
    error("missing-whitespace-between-attributes");
    reconsume();
    switch_to(STATE_BEFORE_ATTRIBUTE_NAME);
  }
}

void S::self_closing_start_tag_state() {
  int c = consume();
  if (c == '>') {
    current.self_closing = true;
    switch_to(STATE_DATA);
    emit_tag();
  } else if (c == kEof) {
    error("eof-in-tag");
    emit_end_of_file();
  } else {
    // The stray / is dropped and attributes go on: <p/id=a> still gets its id.
    error("unexpected-solidus-in-tag");
    reconsume();
    switch_to(STATE_BEFORE_ATTRIBUTE_NAME);
  }
}

}  // namespace velk::html5
