// The tokenizer states of markup declarations: comments, bogus comments and doctypes.
#include "lib/html5/tokenizer_machine.h"

namespace velk::html5 {

using S = Machine;

namespace {

// A comment or doctype cut off by the end of input is still emitted; the data state then
// sees the end again and emits the end-of-file token after it.
void emit_at_end(S& s) {
  s.emit_current();
  s.switch_to(STATE_DATA);
}

}  // namespace

// ---- Comments.

void S::bogus_comment_state() {
  // The stretch before the stop that scan_to finds is copied in one piece, and only the character
  // at the stop goes through consume. The last branch appends a character that stopped the scan
  // but has no meaning in this state.
  size_t limit = scan_limit();
  size_t begin = pos;
  pos = scan_to(text, pos, limit, '>', 0);
  append_input(current.data, begin, pos);
  int c = consume();
  if (c == '>') {
    switch_to(STATE_DATA);
    emit_current();
  } else if (c == kEof) {
    // Running out of input is not reported here, unlike in comment_state.
    emit_at_end(*this);
  } else if (c == 0) {
    error("unexpected-null-character");
    append_utf8(current.data, 0xFFFD);
  } else {
    append_utf8(current.data, static_cast<char32_t>(c));
  }
}

void S::markup_declaration_open_state() {
  // The flag is true only for the doctype keyword, which matches in any letter case; "--" and
  // "[CDATA[" must match as written.
  if (starts_with_ascii("--", false)) {
    pos += 2;
    start_comment("");
    switch_to(STATE_COMMENT_START);
  } else if (starts_with_ascii("doctype", true)) {
    pos += 7;
    start_doctype();
    switch_to(STATE_DOCTYPE);
  } else if (starts_with_ascii("[CDATA[", false)) {
    pos += 7;
    if (cdata_allowed) {
      switch_to(STATE_CDATA_SECTION);
      return;
    }
    // The skipped marker is put back as the start of the comment: "<![CDATA[x]]>" becomes a
    // comment holding "[CDATA[x]]".
    error("cdata-in-html-content");
    start_comment("[CDATA[");
    switch_to(STATE_BOGUS_COMMENT);
  } else {
    // Nothing has been consumed past "<!", so "<!x>" becomes a comment holding "x".
    error_at(pos, "incorrectly-opened-comment");
    start_comment("");
    switch_to(STATE_BOGUS_COMMENT);
  }
}

void S::comment_start_state() {
  int c = consume();
  if (c == '-') {
    switch_to(STATE_COMMENT_START_DASH);
  } else if (c == '>') {
    // A '>' closes the comment without dashes only directly after the opening, as in "<!-->". The
    // end of input takes the last branch and is reported by comment_state.
    error("abrupt-closing-of-empty-comment");
    switch_to(STATE_DATA);
    emit_current();
  } else {
    reconsume();
    switch_to(STATE_COMMENT);
  }
}

void S::comment_start_dash_state() {
  int c = consume();
  if (c == '-') {
    switch_to(STATE_COMMENT_END);
  } else if (c == '>') {
    error("abrupt-closing-of-empty-comment");
    switch_to(STATE_DATA);
    emit_current();
  } else if (c == kEof) {
    error("eof-in-comment");
    emit_at_end(*this);
  } else {
    // The dash consumed by the state before was not stored. It turns out to be text, so
    // "<!---x-->" holds "-x".
    current.data.push_back('-');
    reconsume();
    switch_to(STATE_COMMENT);
  }
}

void S::comment_state() {
  size_t limit = scan_limit();
  size_t begin = pos;
  pos = scan_to(text, pos, limit, '<', '-');
  append_input(current.data, begin, pos);
  int c = consume();
  if (c == '<') {
    current.data.push_back('<');
    switch_to(STATE_COMMENT_LESS_THAN_SIGN);
  } else if (c == '-') {
    // The dash is held back, not stored. The states that follow drop it if it belongs to the
    // closing "-->" and append it if the comment goes on.
    switch_to(STATE_COMMENT_END_DASH);
  } else if (c == 0) {
    error("unexpected-null-character");
    append_utf8(current.data, 0xFFFD);
  } else if (c == kEof) {
    error("eof-in-comment");
    emit_at_end(*this);
  } else {
    append_utf8(current.data, static_cast<char32_t>(c));
  }
}

void S::comment_less_than_sign_state() {
  int c = consume();
  if (c == '!') {
    current.data.push_back('!');
    switch_to(STATE_COMMENT_LESS_THAN_SIGN_BANG);
  } else if (c == '<') {
    // The state stays the same, so in "<<!--" the second '<' can still begin a nested opening.
    current.data.push_back('<');
  } else {
    reconsume();
    switch_to(STATE_COMMENT);
  }
}

void S::comment_less_than_sign_bang_state() {
  if (consume() == '-') {
    switch_to(STATE_COMMENT_LESS_THAN_SIGN_BANG_DASH);
    return;
  }
  reconsume();
  switch_to(STATE_COMMENT);
}

// One dash after "<!" is already pending and unstored. If no second one follows,
// comment_end_dash_state must take over, since it puts that dash back: "<!-x" is kept whole.
void S::comment_less_than_sign_bang_dash_state() {
  if (consume() == '-') {
    switch_to(STATE_COMMENT_LESS_THAN_SIGN_BANG_DASH_DASH);
    return;
  }
  reconsume();
  switch_to(STATE_COMMENT_END_DASH);
}

// "<!--" inside a comment: an error unless the comment ends right there.
void S::comment_less_than_sign_bang_dash_dash_state() {
  int c = consume();
  if (c != '>' && c != kEof) {
    error("nested-comment");
  }
  // Two dashes are pending by now, which is what comment_end_state expects: it either closes the
  // comment at '>' or stores them as text.
  reconsume();
  switch_to(STATE_COMMENT_END);
}

void S::comment_end_dash_state() {
  int c = consume();
  if (c == '-') {
    switch_to(STATE_COMMENT_END);
  } else if (c == kEof) {
    error("eof-in-comment");
    emit_at_end(*this);
  } else {
    current.data.push_back('-');
    reconsume();
    switch_to(STATE_COMMENT);
  }
}

void S::comment_end_state() {
  int c = consume();
  if (c == '>') {
    switch_to(STATE_DATA);
    emit_current();
  } else if (c == '!') {
    switch_to(STATE_COMMENT_END_BANG);
  } else if (c == '-') {
    // Two dashes stay pending and the extra one is text, so a comment ending in "x--->" holds
    // "x-".
    current.data.push_back('-');
  } else if (c == kEof) {
    error("eof-in-comment");
    emit_at_end(*this);
  } else {
    current.data.append("--");
    reconsume();
    switch_to(STATE_COMMENT);
  }
}

void S::comment_end_bang_state() {
  int c = consume();
  if (c == '-') {
    // The "--!" turns out to be text, but the dash just read may begin a new closing, so it stays
    // pending alone in the end-dash state.
    current.data.append("--!");
    switch_to(STATE_COMMENT_END_DASH);
  } else if (c == '>') {
    // "--!>" closes the comment too, and none of its characters reach the data.
    error("incorrectly-closed-comment");
    switch_to(STATE_DATA);
    emit_current();
  } else if (c == kEof) {
    error("eof-in-comment");
    emit_at_end(*this);
  } else {
    current.data.append("--!");
    reconsume();
    switch_to(STATE_COMMENT);
  }
}

// ---- Doctypes. The token exists from "<!DOCTYPE" on, without a name until one is read.

void S::eof_in_doctype() {
  error("eof-in-doctype");
  // Must be set before the token is emitted by emit_at_end.
  current.force_quirks = true;
  emit_at_end(*this);
}

void S::doctype_state() {
  int c = consume();
  if (is_ascii_whitespace(c)) {
    switch_to(STATE_BEFORE_DOCTYPE_NAME);
  } else if (c == '>') {
    // For "<!DOCTYPE>" the '>' is handed on, so the next state reports the missing name and no
    // error about whitespace is added.
    reconsume();
    switch_to(STATE_BEFORE_DOCTYPE_NAME);
  } else if (c == kEof) {
    eof_in_doctype();
  } else {
    error("missing-whitespace-before-doctype-name");
    reconsume();
    switch_to(STATE_BEFORE_DOCTYPE_NAME);
  }
}

void S::before_doctype_name_state() {
  int c = consume();
  if (is_ascii_whitespace(c)) {
    return;
  }
  if (c == '>') {
    error("missing-doctype-name");
    current.force_quirks = true;
    switch_to(STATE_DATA);
    emit_current();
  } else if (c == kEof) {
    eof_in_doctype();
  } else {
    // Set with the first character of the name, even when that is a null character stored as
    // U+FFFD, so has_name never stays false for a name that was begun.
    current.has_name = true;
    if (c == 0) {
      error("unexpected-null-character");
      append_utf8(current.name, 0xFFFD);
    } else {
      append_utf8(current.name, static_cast<char32_t>(to_ascii_lower(c)));
    }
    switch_to(STATE_DOCTYPE_NAME);
  }
}

void S::doctype_name_state() {
  int c = consume();
  if (is_ascii_whitespace(c)) {
    switch_to(STATE_AFTER_DOCTYPE_NAME);
  } else if (c == '>') {
    switch_to(STATE_DATA);
    emit_current();
  } else if (c == 0) {
    error("unexpected-null-character");
    append_utf8(current.name, 0xFFFD);
  } else if (c == kEof) {
    eof_in_doctype();
  } else {
    append_utf8(current.name, static_cast<char32_t>(to_ascii_lower(c)));
  }
}

void S::after_doctype_name_state() {
  int c = consume();
  if (is_ascii_whitespace(c)) {
    return;
  }
  if (c == '>') {
    switch_to(STATE_DATA);
    emit_current();
    return;
  }
  if (c == kEof) {
    eof_in_doctype();
    return;
  }
  // The keyword starts at the character just consumed.
  reconsume();
  // The keywords are matched as a whole at pos, in any letter case, which is why the character had
  // to be given back first.
  if (starts_with_ascii("public", true)) {
    pos += 6;
    switch_to(STATE_AFTER_DOCTYPE_PUBLIC_KEYWORD);
  } else if (starts_with_ascii("system", true)) {
    pos += 6;
    switch_to(STATE_AFTER_DOCTYPE_SYSTEM_KEYWORD);
  } else {
    // Takes the character again so that error runs with pos where consume had left it, as in the
    // other states; reconsume then hands it to the bogus doctype state.
    ++pos;
    error("invalid-character-sequence-after-doctype-name");
    current.force_quirks = true;
    reconsume();
    switch_to(STATE_BOGUS_DOCTYPE);
  }
}

namespace {

// Starts the public or system identifier as an empty string and goes to its quoted state.
void open_identifier(S& s, bool is_public, int quote) {
  if (is_public) {
    // The flag tells an empty identifier, as in PUBLIC "", from one that was never given.
    s.current.has_public_id = true;
    s.current.public_id.clear();
    s.switch_to(quote == '"' ? STATE_DOCTYPE_PUBLIC_IDENTIFIER_DOUBLE_QUOTED
                             : STATE_DOCTYPE_PUBLIC_IDENTIFIER_SINGLE_QUOTED);
  } else {
    s.current.has_system_id = true;
    s.current.system_id.clear();
    s.switch_to(quote == '"' ? STATE_DOCTYPE_SYSTEM_IDENTIFIER_DOUBLE_QUOTED
                             : STATE_DOCTYPE_SYSTEM_IDENTIFIER_SINGLE_QUOTED);
  }
}

void missing_quote(S& s, bool is_public) {
  s.error(is_public ? "missing-quote-before-doctype-public-identifier"
                    : "missing-quote-before-doctype-system-identifier");
  // The callers have already handled '>' and the end of input, so what is given back here is
  // skipped by the bogus doctype state along with the rest of the declaration.
  s.current.force_quirks = true;
  s.reconsume();
  s.switch_to(STATE_BOGUS_DOCTYPE);
}

}  // namespace

// Serves both keywords, with is_public choosing the target states and messages. A quote directly
// after the keyword is an error but still opens the identifier, and it does not force quirks.
void S::after_doctype_keyword(bool is_public) {
  int c = consume();
  if (is_ascii_whitespace(c)) {
    switch_to(is_public ? STATE_BEFORE_DOCTYPE_PUBLIC_IDENTIFIER
                        : STATE_BEFORE_DOCTYPE_SYSTEM_IDENTIFIER);
  } else if (c == '"' || c == '\'') {
    error(is_public ? "missing-whitespace-after-doctype-public-keyword"
                    : "missing-whitespace-after-doctype-system-keyword");
    open_identifier(*this, is_public, c);
  } else if (c == '>') {
    error(is_public ? "missing-doctype-public-identifier" : "missing-doctype-system-identifier");
    current.force_quirks = true;
    switch_to(STATE_DATA);
    emit_current();
  } else if (c == kEof) {
    eof_in_doctype();
  } else {
    missing_quote(*this, is_public);
  }
}

void S::before_doctype_identifier(bool is_public) {
  int c = consume();
  if (is_ascii_whitespace(c)) {
    return;
  }
  if (c == '"' || c == '\'') {
    open_identifier(*this, is_public, c);
  } else if (c == '>') {
    error(is_public ? "missing-doctype-public-identifier" : "missing-doctype-system-identifier");
    current.force_quirks = true;
    switch_to(STATE_DATA);
    emit_current();
  } else if (c == kEof) {
    eof_in_doctype();
  } else {
    missing_quote(*this, is_public);
  }
}

void S::doctype_identifier_quoted(bool is_public, int quote) {
  std::string& id = is_public ? current.public_id : current.system_id;
  int c = consume();
  if (c == quote) {
    switch_to(is_public ? STATE_AFTER_DOCTYPE_PUBLIC_IDENTIFIER
                        : STATE_AFTER_DOCTYPE_SYSTEM_IDENTIFIER);
  } else if (c == 0) {
    error("unexpected-null-character");
    append_utf8(id, 0xFFFD);
  } else if (c == '>') {
    // A '>' ends the doctype even inside the quotes: PUBLIC "a> is emitted with the identifier "a"
    // and quirks forced.
    error(is_public ? "abrupt-doctype-public-identifier" : "abrupt-doctype-system-identifier");
    current.force_quirks = true;
    switch_to(STATE_DATA);
    emit_current();
  } else if (c == kEof) {
    eof_in_doctype();
  } else {
    append_utf8(id, static_cast<char32_t>(c));
  }
}

void S::after_doctype_public_identifier_state() {
  int c = consume();
  if (is_ascii_whitespace(c)) {
    switch_to(STATE_BETWEEN_DOCTYPE_PUBLIC_AND_SYSTEM_IDENTIFIERS);
  } else if (c == '>') {
    switch_to(STATE_DATA);
    emit_current();
  } else if (c == '"' || c == '\'') {
    error("missing-whitespace-between-doctype-public-and-system-identifiers");
    // A second quoted string is read as the system identifier, so PUBLIC "a""b" gives both, with
    // an error for the absent space.
    open_identifier(*this, false, c);
  } else if (c == kEof) {
    eof_in_doctype();
  } else {
    missing_quote(*this, false);
  }
}

void S::between_doctype_public_and_system_identifiers_state() {
  int c = consume();
  if (is_ascii_whitespace(c)) {
    return;
  }
  // The system identifier is optional after a public one, so ending here is no error.
  if (c == '>') {
    switch_to(STATE_DATA);
    emit_current();
  } else if (c == '"' || c == '\'') {
    open_identifier(*this, false, c);
  } else if (c == kEof) {
    eof_in_doctype();
  } else {
    missing_quote(*this, false);
  }
}

void S::after_doctype_system_identifier_state() {
  int c = consume();
  if (is_ascii_whitespace(c)) {
    return;
  }
  if (c == '>') {
    switch_to(STATE_DATA);
    emit_current();
  } else if (c == kEof) {
    eof_in_doctype();
  } else {
    // Text after the system identifier is skipped but does not make the document quirky.
    error("unexpected-character-after-doctype-system-identifier");
    reconsume();
    switch_to(STATE_BOGUS_DOCTYPE);
  }
}

// Skips everything up to '>' and leaves force_quirks alone, because the state that switched here
// has already decided it. The end of input therefore goes to emit_at_end directly and not through
// eof_in_doctype, which would force quirks.
void S::bogus_doctype_state() {
  int c = consume();
  if (c == '>') {
    switch_to(STATE_DATA);
    emit_current();
  } else if (c == 0) {
    error("unexpected-null-character");
  } else if (c == kEof) {
    emit_at_end(*this);
  }
}

}  // namespace velk::html5
