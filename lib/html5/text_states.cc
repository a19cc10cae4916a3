// The tokenizer states of RCDATA, RAWTEXT and script data, with the escaped and double-escaped
// states that script data uses for "<!--" inside a script.
#include "lib/html5/tokenizer_machine.h"

namespace velk::html5 {

using S = Machine;

namespace {

// RAWTEXT and script data differ only in the state a '<' leads to.
void rawtext_like(S& s, MachineState less_than_sign) {
  size_t begin = s.pos;
  size_t limit = s.scan_limit();
  // scan_to takes two stop characters; a single one matters here, so it is passed twice.
  s.pos = scan_to(s.text, s.pos, limit, '<', '<');
  // The run goes out before the next character is handled, which keeps the text in input order.
  if (s.pos > begin) {
    s.emit_run(begin, s.pos);
  }
  int c = s.consume();
  if (c == '<') {
    // Remembers where the < stands: if no end tag follows, the less-than and end-tag states emit
    // it as text at this position.
    s.token_start = s.pos - 1;
    s.switch_to(less_than_sign);
  } else if (c == 0) {
    s.error("unexpected-null-character");
    s.emit_char(0xFFFD);
  } else if (c == kEof) {
    s.emit_end_of_file();
  } else {
    s.emit_char(static_cast<char32_t>(c));
  }
}

}  // namespace

// ---- RCDATA, RAWTEXT and script data.

void S::rcdata_state() {
  size_t begin = pos;
  size_t limit = scan_limit();
  pos = scan_to(text, pos, limit, '<', '&');
  if (pos > begin) {
    emit_run(begin, pos);
  }
  int c = consume();
  if (c == '&') {
    // Set before the call so that reading goes on as RCDATA after the reference.
    return_state = STATE_RCDATA;
    character_reference();
  } else if (c == '<') {
    token_start = pos - 1;
    switch_to(STATE_RCDATA_LESS_THAN_SIGN);
  } else if (c == 0) {
    error("unexpected-null-character");
    emit_char(0xFFFD);
  } else if (c == kEof) {
    emit_end_of_file();
  } else {
    emit_char(static_cast<char32_t>(c));
  }
}

void S::rawtext_state() { rawtext_like(*this, STATE_RAWTEXT_LESS_THAN_SIGN); }
void S::script_data_state() { rawtext_like(*this, STATE_SCRIPT_DATA_LESS_THAN_SIGN); }

// ---- End tags inside text: only the appropriate end tag closes the text.

void S::less_than_sign_in(MachineState text_state, MachineState end_tag_open) {
  // Shared by RCDATA and RAWTEXT; script data has its own version because <! matters there. The
  // buffer is cleared because end_tag_name_in collects the name in it.
  if (consume() == '/') {
    temporary_buffer.clear();
    switch_to(end_tag_open);
    return;
  }
  emit_ascii("<", token_start);
  reconsume();
  switch_to(text_state);
}

void S::end_tag_open_in(MachineState text_state, MachineState end_tag_name) {
  if (is_ascii_alpha(consume())) {
    // The token is only tentative: end_tag_name_in emits it if it closes the text and otherwise
    // leaves it unused.
    start_tag_token(TOKEN_END_TAG);
    reconsume();
    switch_to(end_tag_name);
    return;
  }
  emit_ascii("</", token_start);
  reconsume();
  switch_to(text_state);
}

void S::end_tag_name_in(MachineState text_state) {
  int c = consume();
  // A delimiter alone is not enough. When the name does not fit, the character falls through to
  // the code below and is read again as text.
  if ((is_ascii_whitespace(c) || c == '/' || c == '>') && appropriate_end_tag()) {
    if (c == '/') {
      switch_to(STATE_SELF_CLOSING_START_TAG);
    } else if (c == '>') {
      switch_to(STATE_DATA);
      emit_tag();
    } else {
      switch_to(STATE_BEFORE_ATTRIBUTE_NAME);
    }
    return;
  }
  if (is_ascii_alpha(c)) {
    // The name is kept twice: in lower case for the comparison, and as written in the buffer so
    // that it can be given back as text. In a <title>, </B> has the name b but yields the text
    // </B>.
    current.name.push_back(static_cast<char>(to_ascii_lower(c)));
    temporary_buffer.push_back(static_cast<char>(c));
    return;
  }
  // Not the end tag that closes this text: what was read is text.
  emit_ascii("</", token_start);
  // Appends straight to the pending text, so it relies on emit_ascii just before having put the </
  // there. The delimiter is not in the buffer; it comes back through reconsume.
  characters.data.append(temporary_buffer);
  reconsume();
  switch_to(text_state);
}

void S::rcdata_less_than_sign_state() {
  less_than_sign_in(STATE_RCDATA, STATE_RCDATA_END_TAG_OPEN);
}
void S::rcdata_end_tag_open_state() {
  end_tag_open_in(STATE_RCDATA, STATE_RCDATA_END_TAG_NAME);
}
void S::rcdata_end_tag_name_state() { end_tag_name_in(STATE_RCDATA); }
void S::rawtext_less_than_sign_state() {
  less_than_sign_in(STATE_RAWTEXT, STATE_RAWTEXT_END_TAG_OPEN);
}
void S::rawtext_end_tag_open_state() {
  end_tag_open_in(STATE_RAWTEXT, STATE_RAWTEXT_END_TAG_NAME);
}
void S::rawtext_end_tag_name_state() { end_tag_name_in(STATE_RAWTEXT); }

void S::script_data_less_than_sign_state() {
  int c = consume();
  if (c == '/') {
    temporary_buffer.clear();
    switch_to(STATE_SCRIPT_DATA_END_TAG_OPEN);
  } else if (c == '!') {
    switch_to(STATE_SCRIPT_DATA_ESCAPE_START);
    // The <! is text whether or not dashes follow, so it is emitted here and the escape start
    // states never have to give it back.
    emit_ascii("<!", token_start);
  } else {
    emit_ascii("<", token_start);
    reconsume();
    switch_to(STATE_SCRIPT_DATA);
  }
}

void S::script_data_end_tag_open_state() {
  end_tag_open_in(STATE_SCRIPT_DATA, STATE_SCRIPT_DATA_END_TAG_NAME);
}
void S::script_data_end_tag_name_state() { end_tag_name_in(STATE_SCRIPT_DATA); }

// ---- Script data escaped: the text after "<!--".

void S::script_data_escape_start_state() {
  if (consume() == '-') {
    switch_to(STATE_SCRIPT_DATA_ESCAPE_START_DASH);
    emit_char('-');
    return;
  }
  // Just the current character is read again; what came before it has already been emitted.
  reconsume();
  switch_to(STATE_SCRIPT_DATA);
}

void S::script_data_escape_start_dash_state() {
  if (consume() == '-') {
    // Goes straight to the state after two dashes, because the dashes of <!-- also count towards
    // the closing -->. So <!--> opens and closes the escape at once.
    switch_to(STATE_SCRIPT_DATA_ESCAPED_DASH_DASH);
    emit_char('-');
    return;
  }
  reconsume();
  switch_to(STATE_SCRIPT_DATA);
}

// Nothing is hidden here: the characters are emitted as text, and the state just tracks whether
// --> or a tag name comes next.
void S::script_data_escaped_state() {
  size_t begin = pos;
  size_t limit = scan_limit();
  pos = scan_to(text, pos, limit, '<', '-');
  if (pos > begin) {
    emit_run(begin, pos);
  }
  int c = consume();
  if (c == '-') {
    switch_to(STATE_SCRIPT_DATA_ESCAPED_DASH);
    emit_char('-');
  } else if (c == '<') {
    token_start = pos - 1;
    switch_to(STATE_SCRIPT_DATA_ESCAPED_LESS_THAN_SIGN);
  } else if (c == 0) {
    error("unexpected-null-character");
    emit_char(0xFFFD);
  } else if (c == kEof) {
    // The text is already out by now, so an unclosed <!-- loses nothing; it is only reported.
    error("eof-in-script-html-comment-like-text");
    emit_end_of_file();
  } else {
    emit_char(static_cast<char32_t>(c));
  }
}

void S::script_data_escaped_dash_state() {
  int c = consume();
  if (c == '-') {
    switch_to(STATE_SCRIPT_DATA_ESCAPED_DASH_DASH);
    emit_char('-');
  } else if (c == '<') {
    token_start = pos - 1;
    switch_to(STATE_SCRIPT_DATA_ESCAPED_LESS_THAN_SIGN);
  } else if (c == 0) {
    error("unexpected-null-character");
    // The replacement character breaks the run of dashes, so a > after it does not end the escape.
    switch_to(STATE_SCRIPT_DATA_ESCAPED);
    emit_char(0xFFFD);
  } else if (c == kEof) {
    error("eof-in-script-html-comment-like-text");
    emit_end_of_file();
  } else {
    switch_to(STATE_SCRIPT_DATA_ESCAPED);
    emit_char(static_cast<char32_t>(c));
  }
}

void S::script_data_escaped_dash_dash_state() {
  int c = consume();
  if (c == '-') {
    // Stays in this state, so any further dashes are allowed before the >: ---> ends the escape
    // like -->.
    emit_char('-');
  } else if (c == '<') {
    token_start = pos - 1;
    switch_to(STATE_SCRIPT_DATA_ESCAPED_LESS_THAN_SIGN);
  } else if (c == '>') {
    switch_to(STATE_SCRIPT_DATA);
    emit_char('>');
  } else if (c == 0) {
    error("unexpected-null-character");
    switch_to(STATE_SCRIPT_DATA_ESCAPED);
    emit_char(0xFFFD);
  } else if (c == kEof) {
    error("eof-in-script-html-comment-like-text");
    emit_end_of_file();
  } else {
    switch_to(STATE_SCRIPT_DATA_ESCAPED);
    emit_char(static_cast<char32_t>(c));
  }
}

void S::script_data_escaped_less_than_sign_state() {
  int c = consume();
  if (c == '/') {
    // An end tag is still recognized here: </script> closes the script even when no --> has been
    // seen.
    temporary_buffer.clear();
    switch_to(STATE_SCRIPT_DATA_ESCAPED_END_TAG_OPEN);
  } else if (is_ascii_alpha(c)) {
    temporary_buffer.clear();
    emit_ascii("<", token_start);
    // The letter is read again by the next state, which collects the name in the buffer just
    // cleared. The < is emitted first because a start tag is plain text inside a script.
    reconsume();
    switch_to(STATE_SCRIPT_DATA_DOUBLE_ESCAPE_START);
  } else {
    emit_ascii("<", token_start);
    reconsume();
    switch_to(STATE_SCRIPT_DATA_ESCAPED);
  }
}

void S::script_data_escaped_end_tag_open_state() {
  end_tag_open_in(STATE_SCRIPT_DATA_ESCAPED, STATE_SCRIPT_DATA_ESCAPED_END_TAG_NAME);
}
void S::script_data_escaped_end_tag_name_state() { end_tag_name_in(STATE_SCRIPT_DATA_ESCAPED); }

// ---- Script data double escaped: "<script" inside the escaped text, up to "</script".

// A name after "<" or "</" ends at white space, '/' or '>'; whether it was "script" decides
// the next state. The characters stay text either way.
void S::double_escape_boundary(MachineState if_script, MachineState otherwise) {
  int c = consume();
  if (is_ascii_whitespace(c) || c == '/' || c == '>') {
    // The whole name has to match, after lower-casing: <SCRIPT> counts, <scripts> does not.
    switch_to(temporary_buffer == "script" ? if_script : otherwise);
    emit_char(static_cast<char32_t>(c));
  } else if (is_ascii_alpha(c)) {
    temporary_buffer.push_back(static_cast<char>(to_ascii_lower(c)));
    // Emitted as written, while the buffer gets the lower-case form. Since each character goes out
    // at once, nothing has to be given back when the name turns out to be another.
    emit_char(static_cast<char32_t>(c));
  } else {
    // Any other character ends the name as not script, as the 1 in <script1> does.
    reconsume();
    switch_to(otherwise);
  }
}

void S::script_data_double_escape_start_state() {
  // In <!--<script></script>--></script> the first <script> leads into the double-escaped text,
  // its </script> leads back to the escaped text, and --> returns to plain script data, so the
  // last </script> closes the element.
  double_escape_boundary(STATE_SCRIPT_DATA_DOUBLE_ESCAPED, STATE_SCRIPT_DATA_ESCAPED);
}

void S::script_data_double_escaped_state() {
  size_t begin = pos;
  size_t limit = scan_limit();
  pos = scan_to(text, pos, limit, '<', '-');
  if (pos > begin) {
    emit_run(begin, pos);
  }
  int c = consume();
  if (c == '-') {
    switch_to(STATE_SCRIPT_DATA_DOUBLE_ESCAPED_DASH);
    emit_char('-');
  } else if (c == '<') {
    switch_to(STATE_SCRIPT_DATA_DOUBLE_ESCAPED_LESS_THAN_SIGN);
    // Emitted at once, and token_start is left alone, because no tag can begin in double-escaped
    // text.
    emit_char('<');
  } else if (c == 0) {
    error("unexpected-null-character");
    emit_char(0xFFFD);
  } else if (c == kEof) {
    error("eof-in-script-html-comment-like-text");
    emit_end_of_file();
  } else {
    emit_char(static_cast<char32_t>(c));
  }
}

void S::script_data_double_escaped_dash_state() {
  int c = consume();
  if (c == '-') {
    switch_to(STATE_SCRIPT_DATA_DOUBLE_ESCAPED_DASH_DASH);
    emit_char('-');
  } else if (c == '<') {
    switch_to(STATE_SCRIPT_DATA_DOUBLE_ESCAPED_LESS_THAN_SIGN);
    emit_char('<');
  } else if (c == 0) {
    error("unexpected-null-character");
    switch_to(STATE_SCRIPT_DATA_DOUBLE_ESCAPED);
    emit_char(0xFFFD);
  } else if (c == kEof) {
    error("eof-in-script-html-comment-like-text");
    emit_end_of_file();
  } else {
    switch_to(STATE_SCRIPT_DATA_DOUBLE_ESCAPED);
    emit_char(static_cast<char32_t>(c));
  }
}

void S::script_data_double_escaped_dash_dash_state() {
  int c = consume();
  if (c == '-') {
    emit_char('-');
  } else if (c == '<') {
    switch_to(STATE_SCRIPT_DATA_DOUBLE_ESCAPED_LESS_THAN_SIGN);
    emit_char('<');
  } else if (c == '>') {
    // Leaves both levels of escape in one step, so the next </script> closes the script even if
    // the inner <script> was never closed.
    switch_to(STATE_SCRIPT_DATA);
    emit_char('>');
  } else if (c == 0) {
    error("unexpected-null-character");
    switch_to(STATE_SCRIPT_DATA_DOUBLE_ESCAPED);
    emit_char(0xFFFD);
  } else if (c == kEof) {
    error("eof-in-script-html-comment-like-text");
    emit_end_of_file();
  } else {
    switch_to(STATE_SCRIPT_DATA_DOUBLE_ESCAPED);
    emit_char(static_cast<char32_t>(c));
  }
}

void S::script_data_double_escaped_less_than_sign_state() {
  // Looks for / alone: another <script here does not nest, so one </script> is enough to leave the
  // double escape.
  if (consume() == '/') {
    temporary_buffer.clear();
    switch_to(STATE_SCRIPT_DATA_DOUBLE_ESCAPE_END);
    emit_char('/');
    return;
  }
  // The < is out already, so just the character after it is read again.
  reconsume();
  switch_to(STATE_SCRIPT_DATA_DOUBLE_ESCAPED);
}

void S::script_data_double_escape_end_state() {
  // The states are swapped against the start: the name script leads back to the escaped text,
  // another name keeps the double escape. For </ followed by a space the buffer is empty, which
  // counts as another name.
  double_escape_boundary(STATE_SCRIPT_DATA_ESCAPED, STATE_SCRIPT_DATA_DOUBLE_ESCAPED);
}

}  // namespace velk::html5
