// The token reader: the text buffer, text with its white-space rules, what follows a "<",
// start and end tags. Comments, declarations and server blocks are in lexer_markup.cc.
#include "lib/lexer/lexer.h"

#include <array>
#include <cstring>
#include <span>

#include "lib/context/option_store.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/mem.h"
#include "lib/io/strings.h"
#include "lib/io/utf8.h"
#include "lib/lexer/attribute_scan.h"
#include "lib/lexer/entities.h"
#include "lib/lexer/lexer_internal.h"
#include "lib/lexer/plain_run.h"
#include "lib/report/reporter.h"
#include "lib/tree/char_classes.h"
#include "lib/tree/document_arena.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

// The fewest bytes the token's markup can have taken in the input: "<" and ">", the name,
// and for each attribute its name and value with the blank before it and the "=" between
// (text lives in the text buffer and is counted there).
uint64_t markup_size(const Node* token) {
  if (token == nullptr) {
    return 0;
  }
  uint64_t size = 2 + cstr_len(node_name(token));
  for (const Attribute* attr = token->attr_list; attr != nullptr; attr = attr->next_attr) {
    size += 1 + cstr_len(attribute_name(attr)) +
            (attr->attr_value != nullptr ? cstr_len(attr->attr_value) + 1 : 0);
  }
  return size;
}

// Returns the text gathered before the markup that was just found, if there is any; the
// markup is then read by the next call, from the state already set.
Node* pending_text(Lexer* lexer) {
  if (lexer->text_start >= lexer->text_end) {
    return nullptr;
  }
  lexer->prev_was_space = false;
  Node* text = make_text_node(lexer);
  lexer->current_token = text;
  return text;
}

// Removes the opening "<" and the character after it, then hands back pending text.
Node* enter_markup(Lexer* lexer, ScanState state) {
  truncate_text(lexer, lexer->text_length - 2);
  lexer->text_end = lexer->text_length;
  lexer->scan_state = state;
  return pending_text(lexer);
}

void move_position_to_stream(DocContext* doc) {
  doc->lexer->token_line = doc->input->line_no;
  doc->lexer->token_column = doc->input->col_no;
}

// The bytes that scan_text_step would only append: not white space, markup, a reference, a
// control or part of a multi-byte character. A table, since every text byte is tested.
constexpr std::array<bool, 256> kPlainTextBytes = [] {
  std::array<bool, 256> plain{};
  for (int byte = '!'; byte <= 0x7F; ++byte) {
    plain[byte] = byte != '<' && byte != '&';
  }
  return plain;
}();

bool is_plain_text_byte(unsigned char byte) {
  return kPlainTextBytes[byte];
}

constexpr PlainRunStops<2> kTextRunStops = {'<', '&'};

// Most text is words of plain bytes with single spaces between them. Such a run changes
// nothing but the buffer and the column, so when it is waiting in the input's window it is
// copied in one step. It starts with a plain byte, so a leading space still gets the token-
// start rules, and it stops before a second space, whose folding the general path does.
void take_plain_text(DocContext* doc, TokenRead* read) {
  const std::span<const unsigned char> ahead = stream_ascii_ahead(doc->input);
  if (ahead.empty() || !is_plain_text_byte(ahead[0]) || doc->lexer->text_buffer_full) {
    return;
  }
  const size_t count = plain_run_length(ahead.data(), ahead.size(), kTextRunStops);
  Lexer* lexer = doc->lexer;
  text_append_bytes(lexer, ahead.data(), count);
  stream_skip_ascii(doc->input, count);
  lexer->prev_was_space = ahead[count - 1] == ' ';
  if (read->mode == TOKEN_MODE_SKIP_SPACE) {
    read->mode = TOKEN_MODE_MIXED;
  }
}

Step scan_text_step(DocContext* doc, TokenRead* read, int ch) {
  Lexer* lexer = doc->lexer;
  const bool keep_white = read->mode == TOKEN_MODE_PRESERVE || read->mode == TOKEN_MODE_TEXT_ONLY;
  if (char_is_space(ch)) {
    const bool first_of_token = lexer->text_length - 1 == lexer->text_start;
    if (read->mode == TOKEN_MODE_SKIP_SPACE && first_of_token) {
      truncate_text(lexer, lexer->text_length - 1);
      lexer->prev_was_space = false;
      move_position_to_stream(doc);
    } else if (!lexer->prev_was_space) {
      lexer->prev_was_space = true;
      if (!keep_white) {
        text_replace_last_byte(lexer, ' ');
      }
    } else if (!keep_white) {
      truncate_text(lexer, lexer->text_length - 1);
      move_position_to_stream(doc);
    }
    return Step::kContinue;
  }
  if (ch == '<') {
    lexer->scan_state = SCAN_AFTER_LT;
    return Step::kContinue;
  }
  if (ch == '&' && read->mode != TOKEN_MODE_TEXT_ONLY) {
    const uint32_t amp = lexer->text_length - 1;
    scan_char_reference(doc, read->mode);
    // A discarded reference leaves nothing, so the white space on both sides of it meets
    // and folds as it will when the output is read again.
    if (lexer->text_length == amp) {
      return Step::kContinue;
    }
  }
  if (read->mode == TOKEN_MODE_SKIP_SPACE) {
    read->mode = TOKEN_MODE_MIXED;
  }
  lexer->prev_was_space = false;
  return Step::kContinue;
}

// Keeps the letter after "<" or "</" for the tag state, and puts the column where the input
// would stand had the characters from the letter back been pushed back to it (`back` columns
// before the letter, which is the tag's "<"). The tag state moves the column on again as
// reading them would.
void hold_tag_letter(DocContext* doc, int letter, int back) {
  doc->lexer->tag_first_char = letter;
  doc->lexer->tag_chars_held = true;
  doc->input->col_no = doc->input->prev_col_no - back;
}

// The character the tag state's first step is given instead of a read: the start tag's "<"
// or the end tag's letter.
int take_held_char(DocContext* doc) {
  doc->lexer->tag_chars_held = false;
  doc->input->col_no += 1;
  return doc->lexer->scan_state == SCAN_START_TAG ? '<' : doc->lexer->tag_first_char;
}

// A raw read needs the held characters in the input itself.
void return_held_chars(DocContext* doc) {
  Lexer* lexer = doc->lexer;
  lexer->tag_chars_held = false;
  const int column = doc->input->col_no;
  unread_char(doc, lexer->tag_first_char);
  if (lexer->scan_state == SCAN_START_TAG) {
    unread_char(doc, '<');
  }
  doc->input->col_no = column;
}

// "</" has been read: an end tag when a letter follows.
Step scan_end_tag_open(DocContext* doc, TokenRead* read, Node** result) {
  Lexer* lexer = doc->lexer;
  const int ch = read_char(doc);
  if (ch == kEndOfInput) {
    return Step::kContinue;
  }
  if (!char_is_letter(ch)) {
    // "</" stays text; what follows is read again as text, like the character after a
    // lone "<".
    unread_char(doc, ch);
    lexer->scan_state = SCAN_TEXT;
    lexer->prev_was_space = false;
    return Step::kContinue;
  }
  truncate_text(lexer, lexer->text_length - 2);
  lexer->text_end = lexer->text_length;
  // The end tag's position is its "<", two columns before the letter.
  hold_tag_letter(doc, ch, 2);
  lexer->scan_state = SCAN_END_TAG;
  if (read->call_mode == TOKEN_MODE_SKIP_SPACE && lexer->text_end > lexer->text_start &&
      lexer->text_buf[lexer->text_end - 1] == ' ') {
    truncate_text(lexer, lexer->text_length - 1);
    lexer->text_end = lexer->text_length;
  }
  *result = pending_text(lexer);
  return *result != nullptr ? Step::kReturn : Step::kContinue;
}

// Discards a "<!" declaration that is not kept, up to its ">"; `ch` is its first character.
void skip_declaration(DocContext* doc, int ch) {
  while (ch != '>' && ch != kEndOfInput) {
    ch = read_char(doc);
  }
  Lexer* lexer = doc->lexer;
  truncate_text(lexer, lexer->text_length - 2);
  lexer->scan_state = SCAN_TEXT;
}

// "<!" has been read.
Step scan_bang(DocContext* doc, Node** result) {
  Lexer* lexer = doc->lexer;
  const int ch = read_char(doc);
  if (ch == '-') {
    const int next = read_char(doc);
    if (next == '-') {
      *result = enter_markup(lexer, SCAN_COMMENT);
      return *result != nullptr ? Step::kReturn : Step::kContinue;
    }
    report_tag_warning(doc, nullptr, nullptr, MSG_COMMENT_HYPHENS);
    skip_declaration(doc, next);
    return Step::kContinue;
  }
  if (ch == 'd' || ch == 'D') {
    // The DOCTYPE keyword itself is not kept; reading resumes at what follows its spaces.
    int skip = read_char(doc);
    while (skip != kEndOfInput && !char_is_space(skip) && skip != '>') {
      skip = read_char(doc);
    }
    while (char_is_space(skip)) {
      skip = read_char(doc);
    }
    unread_char(doc, skip);
    *result = enter_markup(lexer, SCAN_DOCTYPE);
    return *result != nullptr ? Step::kReturn : Step::kContinue;
  }
  if (ch == '[') {
    *result = enter_markup(lexer, SCAN_SECTION);
    return *result != nullptr ? Step::kReturn : Step::kContinue;
  }
  skip_declaration(doc, ch);
  return Step::kContinue;
}

Step scan_after_lt_step(DocContext* doc, TokenRead* read, int ch, Node** result) {
  Lexer* lexer = doc->lexer;
  if (ch == '/') {
    return scan_end_tag_open(doc, read, result);
  }
  ScanState markup = SCAN_TEXT;
  if (read->mode != TOKEN_MODE_TEXT_ONLY) {
    switch (ch) {
      case '!': return scan_bang(doc, result);
      case '?': markup = SCAN_PI; break;
      case '%': markup = SCAN_ASP; break;
      case '#': markup = SCAN_JSTE; break;
      default: break;
    }
  }
  if (markup != SCAN_TEXT) {
    *result = enter_markup(lexer, markup);
    return *result != nullptr ? Step::kReturn : Step::kContinue;
  }
  if (read->mode != TOKEN_MODE_TEXT_ONLY && char_is_letter(ch)) {
    // Both are taken again by the start-tag state, in order; the tag's position is its "<".
    hold_tag_letter(doc, ch, 1);
    truncate_text(lexer, lexer->text_length - 2);
    lexer->text_end = lexer->text_length;
    lexer->scan_state = SCAN_START_TAG;
    *result = pending_text(lexer);
    return *result != nullptr ? Step::kReturn : Step::kContinue;
  }
  // The "<" is plain text. The character after it is read again as text, so that a
  // reference, a space or another "<" gets its usual treatment.
  truncate_text(lexer, read->length_before_char);
  unread_char(doc, ch);
  lexer->scan_state = SCAN_TEXT;
  lexer->prev_was_space = false;
  return Step::kContinue;
}

Step scan_end_tag_step(DocContext* doc, Node** result) {
  Lexer* lexer = doc->lexer;
  lexer->text_start = lexer->text_length - 1;
  doc->input->col_no += 2;
  int ch = scan_tag_name(doc);
  Node* token = make_tag_token(doc, NODE_END_TAG);
  truncate_text(lexer, lexer->text_start);
  // Attributes on end tags vanish without a message.
  while (ch != '>' && ch != kEndOfInput) {
    ch = read_char(doc);
  }
  if (ch == kEndOfInput) {
    release_nodes(doc, token);
    return Step::kContinue;
  }
  *result = finish_token(doc, token);
  return Step::kReturn;
}

// What a start tag does to the line break after it and to the version bookkeeping.
Node* complete_start_tag(DocContext* doc, TokenRead* read, Node* token) {
  Lexer* lexer = doc->lexer;
  lexer->markup_read += markup_size(token);
  const bool container = token->node_type == NODE_START_TAG &&
                         (token->element_def == nullptr || !is_empty_element(token));
  if ((read->mode != TOKEN_MODE_PRESERVE && container) || is_tag_of(token, TAG_BR) ||
      is_tag_of(token, TAG_HR)) {
    const int ch = read_char(doc);
    if (ch != '\n') {
      unread_char(doc, ch);
    }
    lexer->prev_was_space = true;
  } else {
    lexer->prev_was_space = false;
  }
  lexer->scan_state = SCAN_TEXT;
  lexer->current_token = token;
  if (token->element_def == nullptr) {
    report_tag_error(doc, nullptr, token, MSG_ELEMENT_UNRECOGNIZED);
    return token;
  }
  if (option_get_bool(doc, OPT_INPUT_XML)) {
    return token;
  }
  restrict_versions(doc, token->element_def->versions);
  if ((token->element_def->versions & DT_ALL_PROPRIETARY) != 0) {
    const bool tolerated = option_get_bool(doc, OPT_CLEAN) &&
                           (is_tag_of(token, TAG_NOBR) || is_tag_of(token, TAG_WBR));
    if (!tolerated) {
      report_tag_warning(doc, nullptr, token, MSG_NOT_STANDARD_ELEMENT);
      if (is_tag_of(token, TAG_LAYER)) {
        doc->layout_help |= HELP_LAYER;
      } else if (is_tag_of(token, TAG_SPACER)) {
        doc->layout_help |= HELP_SPACER;
      } else if (is_tag_of(token, TAG_NOBR)) {
        doc->layout_help |= HELP_NOBR;
      }
    }
  }
  merge_repeated_attributes(doc, token);
  return token;
}

Step scan_start_tag_step(DocContext* doc, TokenRead* read, Node** result) {
  Lexer* lexer = doc->lexer;
  // The "<" just taken again gives way to the first letter of the name.
  doc->input->col_no += 1;
  const int first = lexer->tag_first_char;
  text_replace_last_byte(lexer, static_cast<uint8_t>(first));
  lexer->text_start = lexer->text_length - 1;
  int ch = scan_tag_name(doc);
  Node* token = make_tag_token(doc, NODE_START_TAG);
  lexer->current_token = token;
  if (ch != '>') {
    if (ch == '/') {
      unread_char(doc, ch);
    }
    bool self_closing = false;
    token->attr_list = scan_attributes(doc, &self_closing);
    if (self_closing) {
      token->node_type = NODE_SELF_CLOSING;
    }
  }
  // Server blocks read inside the tag moved text_start past their text, which stays.
  truncate_text(lexer, lexer->text_start);
  *result = complete_start_tag(doc, read, token);
  return Step::kReturn;
}

// The end of input in the middle of a token.
Node* end_of_input(DocContext* doc, TokenRead* read) {
  Lexer* lexer = doc->lexer;
  const ScanState state = lexer->scan_state;
  lexer->scan_state = SCAN_TEXT;
  lexer->prev_was_space = false;
  if (state == SCAN_TEXT || state == SCAN_AFTER_LT) {
    // A "<" (or "</") cut by the end of input stays text rather than being lost.
    lexer->text_end = lexer->text_length;
    if (lexer->text_start >= lexer->text_end) {
      return nullptr;
    }
    if (state == SCAN_TEXT && lexer->text_buf[lexer->text_end - 1] == ' ') {
      truncate_text(lexer, lexer->text_length - 1);
      lexer->text_end = lexer->text_length;
    }
    return finish_token(doc, make_text_node(lexer));
  }
  if (state == SCAN_COMMENT) {
    (void)read;
    report_tag_warning(doc, nullptr, nullptr, MSG_COMMENT_HYPHENS);
    lexer->text_end = lexer->text_length;
    return finish_token(doc, make_token_node(doc, NODE_COMMENT));
  }
  return nullptr;
}

Step dispatch(DocContext* doc, TokenRead* read, int ch, Node** result) {
  switch (doc->lexer->scan_state) {
    case SCAN_TEXT: return scan_text_step(doc, read, ch);
    case SCAN_AFTER_LT: return scan_after_lt_step(doc, read, ch, result);
    case SCAN_END_TAG: return scan_end_tag_step(doc, result);
    case SCAN_START_TAG: return scan_start_tag_step(doc, read, result);
    case SCAN_COMMENT: return scan_comment_step(doc, read, ch, result);
    case SCAN_DOCTYPE: return scan_doctype_step(doc, read, ch, result);
    case SCAN_PI:
    case SCAN_XML_DECL: return scan_pi_step(doc, ch, result);
    case SCAN_CDATA: return scan_cdata_step(doc, ch, result);
    case SCAN_SECTION: return scan_section_step(doc, ch, result);
    case SCAN_ASP:
    case SCAN_JSTE:
    case SCAN_PHP: return scan_server_block_step(doc, ch, result);
  }
  return Step::kContinue;
}

}  // namespace

Node* finish_token(DocContext* doc, Node* token) {
  Lexer* lexer = doc->lexer;
  lexer->markup_read += markup_size(token);
  lexer->scan_state = SCAN_TEXT;
  lexer->prev_was_space = false;
  lexer->current_token = token;
  return token;
}

Lexer* make_lexer(DocContext* doc) {
  void* storage = mem_alloc(sizeof(Lexer));
  mem_zero(storage, sizeof(Lexer));
  auto* lexer = static_cast<Lexer*>(storage);
  lexer->token_line = 1;
  lexer->token_column = 1;
  lexer->possible_versions = 0xFFFF;
  lexer->owner_doc = doc;
  grow_text_buffer(lexer, 0);
  return lexer;
}

void release_lexer(DocContext* doc) {
  Lexer* lexer = doc->lexer;
  if (lexer == nullptr) {
    return;
  }
  if (lexer->token_pushed_back) {
    release_nodes(doc, lexer->current_token);
  }
  release_document_state(lexer);
  mem_release(lexer);
  doc->lexer = nullptr;
  doc->document = nullptr;
}

Node* next_token(DocContext* doc, TokenMode mode) {
  Lexer* lexer = doc->lexer;
  if (lexer->token_pushed_back) {
    lexer->token_pushed_back = false;
    return lexer->current_token;
  }
  if (mode == TOKEN_MODE_RAW) {
    if (lexer->tag_chars_held) {
      return_held_chars(doc);
    }
    return finish_token(doc, scan_raw_content(doc, lexer->raw_content_parent));
  }
  move_position_to_stream(doc);
  lexer->prev_was_space = false;
  lexer->text_start = lexer->text_length;
  lexer->text_end = lexer->text_length;
  // The last token may already be freed by the parser; nothing may report against it.
  lexer->current_token = nullptr;

  TokenRead read{mode, mode, 0, 0};
  for (;;) {
    if (lexer->scan_state == SCAN_TEXT && !lexer->space_pending) {
      take_plain_text(doc, &read);
    }
    int ch = lexer->tag_chars_held ? take_held_char(doc) : read_char(doc);
    if (ch == kEndOfInput) {
      break;
    }
    if (lexer->space_pending) {
      text_append_byte(lexer, ' ');
      lexer->prev_was_space = true;
      lexer->space_pending = false;
    }
    if (ch == 0xA0 && read.mode == TOKEN_MODE_PRESERVE) {
      ch = ' ';
    }
    read.length_before_char = lexer->text_length;
    text_append_char(lexer, ch);
    Node* result = nullptr;
    if (dispatch(doc, &read, ch, &result) == Step::kReturn) {
      return result;
    }
  }
  return end_of_input(doc, &read);
}

void push_back_token(DocContext* doc) {
  doc->lexer->token_pushed_back = true;
}

uint64_t document_size_read(const Lexer* lexer) {
  return lexer != nullptr ? lexer->text_length + lexer->markup_read : 0;
}

Node* make_token_node(DocContext* doc, NodeType type) {
  Node* node = make_text_node(doc->lexer);
  node->node_type = type;
  return node;
}

Node* make_tag_token(DocContext* doc, NodeType type) {
  Lexer* lexer = doc->lexer;
  Node* node = make_node(lexer);
  node->node_type = type;
  char* name =
      part_string_n(node, lexer->text_buf + lexer->text_start, lexer->text_end - lexer->text_start);
  node->text_start = lexer->text_start;
  node->text_end = lexer->text_start;
  if (type == NODE_START_TAG || type == NODE_END_TAG || type == NODE_SELF_CLOSING) {
    bind_element_def_named(doc, node, name);
    adopt_or_share_tag_name(node, name);
  } else {
    adopt_tag_name(node, name);
  }
  return node;
}

int scan_tag_name(DocContext* doc) {
  Lexer* lexer = doc->lexer;
  const bool xml = option_get_bool(doc, OPT_INPUT_XML);
  if (!xml) {
    text_replace_last_byte(lexer, static_cast<uint8_t>(ascii_lower(static_cast<unsigned char>(
                                       lexer->text_buf[lexer->text_length - 1]))));
  }
  if (!xml) {
    // The name characters waiting in the window go in one step.
    take_lowered_run(doc, [](unsigned char byte) { return char_is_name_char(byte); });
  }
  int ch = read_char(doc);
  while (xml ? xml_name_char(ch) : char_is_name_char(ch)) {
    text_append_char(lexer, xml ? ch : ascii_lower(ch));
    ch = read_char(doc);
  }
  lexer->text_end = lexer->text_length;
  return ch;
}

}  // namespace velk
