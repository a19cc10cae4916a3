// The HTML5 tokenizer's driver: input set-up, the state dispatch, token emission and positions,
// and the plain text states (data, PLAINTEXT, CDATA sections). The other states live in one
// file per family: tag_states.cc, text_states.cc, comment_states.cc and
// character_reference_states.cc.
#include "lib/html5/tokenizer.h"

#include <cstddef>
#include <utility>

#include "lib/html5/tokenizer_machine.h"

namespace velk::html5 {

namespace {

using Step = void (Machine::*)();

// Pairs a state with its handler. The state field exists only for the order check below; run()
// picks the row by index and never reads it.
struct StepRow {
  MachineState state;
  Step step;
};

using S = Machine;

// clang-format off
// state, the member that handles one step in it
constexpr StepRow kSteps[] = {
    {STATE_DATA,                                      &S::data_state},
    {STATE_RCDATA,                                    &S::rcdata_state},
    {STATE_RAWTEXT,                                   &S::rawtext_state},
    {STATE_SCRIPT_DATA,                               &S::script_data_state},
    {STATE_PLAINTEXT,                                 &S::plaintext_state},
    {STATE_CDATA_SECTION,                             &S::cdata_section_state},
    {STATE_TAG_OPEN,                                  &S::tag_open_state},
    {STATE_END_TAG_OPEN,                              &S::end_tag_open_state},
    {STATE_TAG_NAME,                                  &S::tag_name_state},
    {STATE_RCDATA_LESS_THAN_SIGN,                     &S::rcdata_less_than_sign_state},
    {STATE_RCDATA_END_TAG_OPEN,                       &S::rcdata_end_tag_open_state},
    {STATE_RCDATA_END_TAG_NAME,                       &S::rcdata_end_tag_name_state},
    {STATE_RAWTEXT_LESS_THAN_SIGN,                    &S::rawtext_less_than_sign_state},
    {STATE_RAWTEXT_END_TAG_OPEN,                      &S::rawtext_end_tag_open_state},
    {STATE_RAWTEXT_END_TAG_NAME,                      &S::rawtext_end_tag_name_state},
    {STATE_SCRIPT_DATA_LESS_THAN_SIGN,                &S::script_data_less_than_sign_state},
    {STATE_SCRIPT_DATA_END_TAG_OPEN,                  &S::script_data_end_tag_open_state},
    {STATE_SCRIPT_DATA_END_TAG_NAME,                  &S::script_data_end_tag_name_state},
    {STATE_SCRIPT_DATA_ESCAPE_START,                  &S::script_data_escape_start_state},
    {STATE_SCRIPT_DATA_ESCAPE_START_DASH,             &S::script_data_escape_start_dash_state},
    {STATE_SCRIPT_DATA_ESCAPED,                       &S::script_data_escaped_state},
    {STATE_SCRIPT_DATA_ESCAPED_DASH,                  &S::script_data_escaped_dash_state},
    {STATE_SCRIPT_DATA_ESCAPED_DASH_DASH,             &S::script_data_escaped_dash_dash_state},
    {STATE_SCRIPT_DATA_ESCAPED_LESS_THAN_SIGN,        &S::script_data_escaped_less_than_sign_state},
    {STATE_SCRIPT_DATA_ESCAPED_END_TAG_OPEN,          &S::script_data_escaped_end_tag_open_state},
    {STATE_SCRIPT_DATA_ESCAPED_END_TAG_NAME,          &S::script_data_escaped_end_tag_name_state},
    {STATE_SCRIPT_DATA_DOUBLE_ESCAPE_START,           &S::script_data_double_escape_start_state},
    {STATE_SCRIPT_DATA_DOUBLE_ESCAPED,                &S::script_data_double_escaped_state},
    {STATE_SCRIPT_DATA_DOUBLE_ESCAPED_DASH,           &S::script_data_double_escaped_dash_state},
    {STATE_SCRIPT_DATA_DOUBLE_ESCAPED_DASH_DASH,      &S::script_data_double_escaped_dash_dash_state},
    {STATE_SCRIPT_DATA_DOUBLE_ESCAPED_LESS_THAN_SIGN, &S::script_data_double_escaped_less_than_sign_state},
    {STATE_SCRIPT_DATA_DOUBLE_ESCAPE_END,             &S::script_data_double_escape_end_state},
    {STATE_BEFORE_ATTRIBUTE_NAME,                     &S::before_attribute_name_state},
    {STATE_ATTRIBUTE_NAME,                            &S::attribute_name_state},
    {STATE_AFTER_ATTRIBUTE_NAME,                      &S::after_attribute_name_state},
    {STATE_BEFORE_ATTRIBUTE_VALUE,                    &S::before_attribute_value_state},
    {STATE_ATTRIBUTE_VALUE_DOUBLE_QUOTED,             &S::attribute_value_double_quoted_state},
    {STATE_ATTRIBUTE_VALUE_SINGLE_QUOTED,             &S::attribute_value_single_quoted_state},
    {STATE_ATTRIBUTE_VALUE_UNQUOTED,                  &S::attribute_value_unquoted_state},
    {STATE_AFTER_ATTRIBUTE_VALUE_QUOTED,              &S::after_attribute_value_quoted_state},
    {STATE_SELF_CLOSING_START_TAG,                    &S::self_closing_start_tag_state},
    {STATE_BOGUS_COMMENT,                             &S::bogus_comment_state},
    {STATE_MARKUP_DECLARATION_OPEN,                   &S::markup_declaration_open_state},
    {STATE_COMMENT_START,                             &S::comment_start_state},
    {STATE_COMMENT_START_DASH,                        &S::comment_start_dash_state},
    {STATE_COMMENT,                                   &S::comment_state},
    {STATE_COMMENT_LESS_THAN_SIGN,                    &S::comment_less_than_sign_state},
    {STATE_COMMENT_LESS_THAN_SIGN_BANG,               &S::comment_less_than_sign_bang_state},
    {STATE_COMMENT_LESS_THAN_SIGN_BANG_DASH,          &S::comment_less_than_sign_bang_dash_state},
    {STATE_COMMENT_LESS_THAN_SIGN_BANG_DASH_DASH,     &S::comment_less_than_sign_bang_dash_dash_state},
    {STATE_COMMENT_END_DASH,                          &S::comment_end_dash_state},
    {STATE_COMMENT_END,                               &S::comment_end_state},
    {STATE_COMMENT_END_BANG,                          &S::comment_end_bang_state},
    {STATE_DOCTYPE,                                   &S::doctype_state},
    {STATE_BEFORE_DOCTYPE_NAME,                       &S::before_doctype_name_state},
    {STATE_DOCTYPE_NAME,                              &S::doctype_name_state},
    {STATE_AFTER_DOCTYPE_NAME,                        &S::after_doctype_name_state},
    {STATE_AFTER_DOCTYPE_PUBLIC_KEYWORD,              &S::after_doctype_public_keyword_state},
    {STATE_BEFORE_DOCTYPE_PUBLIC_IDENTIFIER,          &S::before_doctype_public_identifier_state},
    {STATE_DOCTYPE_PUBLIC_IDENTIFIER_DOUBLE_QUOTED,   &S::doctype_public_identifier_double_quoted_state},
    {STATE_DOCTYPE_PUBLIC_IDENTIFIER_SINGLE_QUOTED,   &S::doctype_public_identifier_single_quoted_state},
    {STATE_AFTER_DOCTYPE_PUBLIC_IDENTIFIER,           &S::after_doctype_public_identifier_state},
    {STATE_BETWEEN_DOCTYPE_PUBLIC_AND_SYSTEM_IDENTIFIERS, &S::between_doctype_public_and_system_identifiers_state},
    {STATE_AFTER_DOCTYPE_SYSTEM_KEYWORD,              &S::after_doctype_system_keyword_state},
    {STATE_BEFORE_DOCTYPE_SYSTEM_IDENTIFIER,          &S::before_doctype_system_identifier_state},
    {STATE_DOCTYPE_SYSTEM_IDENTIFIER_DOUBLE_QUOTED,   &S::doctype_system_identifier_double_quoted_state},
    {STATE_DOCTYPE_SYSTEM_IDENTIFIER_SINGLE_QUOTED,   &S::doctype_system_identifier_single_quoted_state},
    {STATE_AFTER_DOCTYPE_SYSTEM_IDENTIFIER,           &S::after_doctype_system_identifier_state},
    {STATE_BOGUS_DOCTYPE,                             &S::bogus_doctype_state},
    {STATE_CDATA_SECTION_BRACKET,                     &S::cdata_section_bracket_state},
    {STATE_CDATA_SECTION_END,                         &S::cdata_section_end_state},
};
// clang-format on

static_assert(std::size(kSteps) == STATE_COUNT);
// Compares each row's state with its own index, at compile time.
constexpr bool rows_in_state_order() {
  for (size_t i = 0; i < std::size(kSteps); ++i) {
    if (kSteps[i].state != i) {
      return false;
    }
  }
  return true;
}
// run() indexes kSteps directly by state, so a swapped pair of rows would silently run the wrong
// handler. A new state has to go in at the same place in both MachineState and the table.
static_assert(rows_in_state_order());

// set_state() casts a TokenizerState straight to a MachineState, so the two enums must agree on
// these six numbers.
static_assert(static_cast<int>(TOKENIZER_DATA) == STATE_DATA);
static_assert(static_cast<int>(TOKENIZER_RCDATA) == STATE_RCDATA);
static_assert(static_cast<int>(TOKENIZER_RAWTEXT) == STATE_RAWTEXT);
static_assert(static_cast<int>(TOKENIZER_SCRIPT_DATA) == STATE_SCRIPT_DATA);
static_assert(static_cast<int>(TOKENIZER_PLAINTEXT) == STATE_PLAINTEXT);
static_assert(static_cast<int>(TOKENIZER_CDATA_SECTION) == STATE_CDATA_SECTION);

// Stands for "no stream error left". It is larger than any real index, so the comparisons in
// consume() and error_at() fail and scan_limit() falls back to the input's size.
constexpr size_t kNoIndex = static_cast<size_t>(-1);

}  // namespace

// The public class's state is the machine itself.
struct Tokenizer::State : Machine {};

// Each field of Token has to be reset here, since tokens are reused and a forgotten one would
// carry its old value into the next token.
void reset_token(Token& token, TokenKind kind) {
  token.kind = kind;
  token.position = Position{};
  token.name.clear();
  token.data.clear();
  token.attributes.clear();
  token.self_closing = false;
  token.has_name = false;
  token.has_public_id = false;
  token.has_system_id = false;
  token.force_quirks = false;
  token.public_id.clear();
  token.system_id.clear();
}

// Member by member: a string's swap is cheaper than the three moves of std::swap.
void swap_tokens(Token& a, Token& b) {
  // Both sides keep their allocations: in next_token() the caller's old buffers land in `current`,
  // where the next start_*() call clears them through reset_token(). A field added to Token needs
  // a line here too.
  std::swap(a.kind, b.kind);
  std::swap(a.position, b.position);
  a.name.swap(b.name);
  a.data.swap(b.data);
  a.attributes.swap(b.attributes);
  std::swap(a.self_closing, b.self_closing);
  std::swap(a.has_name, b.has_name);
  std::swap(a.has_public_id, b.has_public_id);
  std::swap(a.has_system_id, b.has_system_id);
  std::swap(a.force_quirks, b.force_quirks);
  a.public_id.swap(b.public_id);
  a.system_id.swap(b.system_id);
}

// ---- Input, errors and positions.

void Machine::report_stream_errors_through(size_t index) {
  // Several stream errors may be due by this index, so the loop goes on until the next one lies
  // beyond it, or until kNoIndex ends the list.
  while (stream_error_index <= index) {
    size_t at = stream_error_index;
    const char* code = input.errors[next_stream_error].code;
    ++next_stream_error;
    stream_error_index =
        next_stream_error < input.errors.size() ? input.errors[next_stream_error].index : kNoIndex;
    // The cursor has moved on even when there is no sink. Left in place, it would keep
    // scan_limit() at this error and force the rest of the text through one character at a time.
    if (errors != nullptr) {
      errors->parse_error(code, position(at));
    }
  }
}

// Looks ahead without consuming. Needs pos <= size, because the subtraction is unsigned. With
// ignore_case only the input is lower-cased, so `word` must be given in lower case: "doctype"
// matches "DOCTYPE", but the word "DOCTYPE" would match nothing.
bool Machine::starts_with_ascii(std::string_view word, bool ignore_case) const {
  if (size - pos < word.size()) {
    return false;
  }
  for (size_t i = 0; i < word.size(); ++i) {
    int c = static_cast<int>(text[pos + i]);
    if ((ignore_case ? to_ascii_lower(c) : c) != word[i]) {
      return false;
    }
  }
  return true;
}

// Stream errors up to this index go out first, so the sink hears of a bad character before any
// parse error found at the same place.
void Machine::error_at(size_t index, const char* code) {
  if (index >= stream_error_index) {
    report_stream_errors_through(index);
  }
  if (errors != nullptr) {
    errors->parse_error(code, position(index));
  }
}

// Decodes the character at pos and moves past it. The lead byte gives the length and the top bits,
// and each continuation byte adds six more: C3 A9 has length 2, C3 & 1F is 3, and (3 << 6) | 29
// gives E9, which is U+00E9.
int Machine::consume_multibyte() {
  // The text was written by this parser's own encoder, so a lead byte is always followed by
  // its continuation bytes; the end of input still bounds the read.
  const unsigned char lead = text[pos];
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  char32_t c = lead & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
  size_t i = pos + 1;
  for (; i < pos + length && i < size; ++i) {
    c = (c << 6) | (text[i] & 0x3F);
  }
  pos = i;
  return static_cast<int>(c);
}

// Turns a byte offset into a line and column. Offsets past the end, such as those taken after the
// end of input was consumed, are clamped to the end.
Position Machine::position(size_t index) {
  index = index < size ? index : size;
  // An index inside a character (pos - 1 after a longer one) means that character.
  while (index > 0 && index < size && is_continuation_byte(text[index])) {
    --index;
  }
  Position found = position_at(input.line_starts, index, line_hint);
  // Columns count characters, not bytes: count lead bytes from the line's start, or from the
  // last position when it lies on the same line, so a long line is not counted again and
  // again.
  const size_t line = static_cast<size_t>(found.line - 1);
  size_t from = input.line_starts[line];
  int column = 1;
  // The remembered count helps only for the same line and at or after the remembered place; an
  // earlier index is counted afresh from the line's start.
  if (column_line == line && column_index <= index) {
    from = column_index;
    column = column_count;
  }
  // Every byte but a continuation byte (10xxxxxx) starts a character; words of eight bytes
  // are counted at once.
  size_t i = from;
  for (; index - i >= sizeof(uint64_t); i += sizeof(uint64_t)) {
    uint64_t word = 0;
    std::memcpy(&word, text + i, sizeof word);
    // Leaves the top bit set in each byte that has bit 7 set and bit 6 clear. The shift brings bit
    // 6 under bit 7, and what spills over into a neighbouring byte lands in its lowest bit, which
    // the mask removes. A9 is counted, C3 is not.
    const uint64_t continuations = word & ~(word << 1) & 0x8080808080808080ULL;
    // One bit per byte: the multiply sums the bytes into the top one, where the portable
    // build has no population-count instruction to call on.
    const auto count =
        static_cast<int>(((continuations >> 7) * 0x0101010101010101ULL) >> 56);
    // For an index ten bytes into a line whose first eight bytes hold one two-byte character, this
    // makes the column 1 + 8 - 1 = 8, and two ASCII bytes in the loop below bring it to 10.
    column += static_cast<int>(sizeof word) - count;
  }
  for (; i < index; ++i) {
    column += is_continuation_byte(text[i]) ? 0 : 1;
  }
  column_line = line;
  column_index = index;
  column_count = column;
  found.column = column;
  return found;
}

// ---- Emission.

void Machine::emit_ascii(std::string_view s, size_t start) {
  // Only the first piece of a run sets its start; later pieces join it, whatever `start` they
  // pass.
  if (characters.data.empty()) {
    characters_start = start;
  }
  characters.data.append(s);
}

// Copies input bytes without decoding them, which works because the run is UTF-8 just like the
// input.
void Machine::emit_run(size_t begin, size_t end) {
  if (characters.data.empty()) {
    characters_start = begin;
  }
  append_input(characters.data, begin, end);
}

// Finishes the token being built and makes run() stop after this step. The text collected before
// it gets its position now as well, since next_token() hands that text out first.
void Machine::emit_current() {
  // Positions are taken in input order, so the line lookup only walks forward.
  if (!characters.data.empty()) {
    characters.position = position(characters_start);
  }
  current.position = position(token_start);
  token_ready = true;
}

// Applies the rules that differ between start and end tags before the tag goes out.
void Machine::emit_tag() {
  if (current.kind == TOKEN_END_TAG) {
    // An end tag keeps neither attributes nor the self-closing flag; both are errors.
    if (!current.attributes.empty()) {
      error("end-tag-with-attributes");
      current.attributes.clear();
    }
    if (current.self_closing) {
      error("end-tag-with-trailing-solidus");
      current.self_closing = false;
    }
  } else {
    // appropriate_end_tag() compares against this name. End tags leave it alone, so it stays the
    // name of the latest start tag unless set_last_start_tag() replaces it.
    last_start_tag = current.name;
  }
  emit_current();
}

// Places the token just past the last character. end_emitted stays set, so later next_token()
// calls answer without running the machine again.
void Machine::emit_end_of_file() {
  reset_token(current, TOKEN_END_OF_FILE);
  token_start = size;
  emit_current();
  end_emitted = true;
}

void Machine::start_tag_token(TokenKind kind) {
  reset_token(current, kind);
  // The index still holds the previous tag's names; kept, they would make this tag's attributes
  // look like duplicates.
  if (!attribute_names.empty()) {
    attribute_names.clear();
  }
}

// Does not touch token_start: data_state() set it at the '<' that opened the markup, and the
// comment is positioned there.
void Machine::start_comment(std::string_view data) {
  reset_token(current, TOKEN_COMMENT);
  current.data.assign(data);
}

// The reset leaves the has_* flags false, so a name or identifier counts as missing until a state
// sets its flag.
void Machine::start_doctype() { reset_token(current, TOKEN_DOCTYPE); }

// Steps the machine until a token is complete. Text alone does not stop it: characters gather
// until a tag, comment, doctype or the end of input is emitted. Each step must consume something,
// change state or emit, or the loop would not end. The state is looked up afresh each time, so a
// change made by set_state() between pulls governs the next step.
void Machine::run() {
  while (!token_ready) {
    Step step = kSteps[static_cast<size_t>(state)].step;
    (this->*step)();
  }
}

// ---- Plain text states.

void Machine::data_state() {
  size_t begin = pos;
  // The scan also stops at the next stream error, so that consume() meets that character and
  // reports it.
  size_t limit = scan_limit();
  pos = scan_to(text, pos, limit, '<', '&');
  if (pos > begin) {
    emit_run(begin, pos);
  }
  int c = consume();
  switch (c) {
    case '&':
      // Must be set before the call, since the reference code uses it to tell text from attribute
      // values and to know where to go on.
      return_state = STATE_DATA;
      character_reference();
      return;
    case '<':
      // '<' is one byte, so pos - 1 is its offset. In "Hi<b>" the run is bytes 0 to 2, consuming
      // '<' moves pos to 3, and the tag starts at offset 2, column 3.
      token_start = pos - 1;
      switch_to(STATE_TAG_OPEN);
      return;
    case 0:
      error("unexpected-null-character");
      // The NUL stays in the text here, whereas PLAINTEXT replaces it with U+FFFD.
      emit_char(0);
      return;
    case kEof:
      emit_end_of_file();
      return;
    default:
      // Reached when the scan stopped at a stream error: the character is reported but still kept
      // as text. Its start may be recorded inside a multi-byte sequence, which position() steps
      // back from.
      emit_char(static_cast<char32_t>(c));
  }
}

// No character leads out of this state; it runs to the end of input unless set_state() changes it.
void Machine::plaintext_state() {
  size_t begin = pos;
  size_t limit = scan_limit();
  // scan_to() stops at NUL in any case, so passing 0 twice adds no other stop.
  pos = scan_to(text, pos, limit, 0, 0);
  if (pos > begin) {
    emit_run(begin, pos);
  }
  int c = consume();
  if (c == 0) {
    error("unexpected-null-character");
    emit_char(0xFFFD);
  } else if (c == kEof) {
    emit_end_of_file();
  } else {
    emit_char(static_cast<char32_t>(c));
  }
}

void Machine::cdata_section_state() {
  size_t begin = pos;
  size_t limit = scan_limit();
  // scan_to() does not fit here because it would stop at NUL, which a CDATA section passes on as
  // ordinary text without an error.
  while (pos < limit && text[pos] != ']') {
    ++pos;
  }
  if (pos > begin) {
    emit_run(begin, pos);
  }
  int c = consume();
  if (c == ']') {
    switch_to(STATE_CDATA_SECTION_BRACKET);
  } else if (c == kEof) {
    error("eof-in-cdata");
    emit_end_of_file();
  } else {
    emit_char(static_cast<char32_t>(c));
  }
}

// One ']' has been consumed but not emitted. It becomes text unless a second one follows: "a]b"
// gives back the ']' and reads 'b' again as section text.
void Machine::cdata_section_bracket_state() {
  if (consume() == ']') {
    switch_to(STATE_CDATA_SECTION_END);
    return;
  }
  emit_ascii("]", pos - 1);
  // This also gives back the end of input, so cdata_section_state() sees it and reports
  // eof-in-cdata.
  reconsume();
  switch_to(STATE_CDATA_SECTION);
}

// Two ']' are held back. A third releases one and leaves two pending, so "]]]>" yields the text
// "]" and then closes the section.
void Machine::cdata_section_end_state() {
  int c = consume();
  if (c == ']') {
    emit_ascii("]", pos - 1);
  } else if (c == '>') {
    switch_to(STATE_DATA);
  } else {
    // Neither ']' belonged to a closing "]]>", so both become text and the character after them is
    // read again in the section.
    emit_ascii("]]", pos - 1);
    reconsume();
    switch_to(STATE_CDATA_SECTION);
  }
}

// ---- The public interface.

Tokenizer::Tokenizer(std::u32string input, ErrorSink* errors)
    : Tokenizer(encode_utf8(input), errors) {}

Tokenizer::Tokenizer(std::string input, ErrorSink* errors) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.input = preprocess_input(std::move(input));
  // Taken only after the text has reached its final place in the state, since moving a string can
  // move its bytes. The pointer is valid only while input.text stays unchanged.
  s.text = reinterpret_cast<const unsigned char*>(s.input.text.data());
  s.size = s.input.text.size();
  // Primes the comparison that consume() and scan_limit() make against the first stream error.
  s.stream_error_index = s.input.errors.empty() ? kNoIndex : s.input.errors[0].index;
  s.errors = errors;
  reset_token(s.characters, TOKEN_CHARACTERS);
}

// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
Tokenizer::~Tokenizer() = default;

// One run of the machine can yield two tokens. For "Hi<b>" the first call runs it and returns
// "Hi", the second returns the waiting start tag without reading further, and the third runs it
// again.
void Tokenizer::next_token(Token& token) {
  State& s = *state_;
  if (!s.token_ready) {
    if (s.end_emitted) {
      reset_token(token, TOKEN_END_OF_FILE);
      token.position = s.position(s.size);
      return;
    }
    s.run();
  }
  // Characters that came before the token go out first, as one run. Only the text changes
  // hands: the strings keep their room for the next tokens.
  if (!s.characters.data.empty()) {
    // token_ready stays true on this path, which is how the next call knows that `current` is
    // still waiting.
    reset_token(token, TOKEN_CHARACTERS);
    token.position = s.characters.position;
    token.data.swap(s.characters.data);
    s.characters.data.clear();
    return;
  }
  swap_tokens(token, s.current);
  s.token_ready = false;
}

// Affects only input not yet read; a finished token still waiting to be handed out is unchanged.
void Tokenizer::set_state(TokenizerState state) {
  state_->state = static_cast<MachineState>(state);
}

// Lasts until emit_tag() sends the next start tag. With an empty name no end tag is appropriate.
void Tokenizer::set_last_start_tag(std::string_view name) { state_->last_start_tag = name; }

void Tokenizer::set_cdata_allowed(bool allowed) { state_->cdata_allowed = allowed; }

}  // namespace velk::html5
