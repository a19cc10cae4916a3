// The tokenizer of one parse: its text buffer, its version bookkeeping and next_token, which
// hands the parser one token (a Node) at a time in the TokenMode the parser asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lib/tree/document_state.h"
#include "lib/velk.h"

namespace velk {

// The token reader's state between characters (7 is not used).
enum ScanState : int {
  SCAN_TEXT = 0,
  SCAN_AFTER_LT = 1,
  SCAN_END_TAG = 2,
  SCAN_START_TAG = 3,
  SCAN_COMMENT = 4,
  SCAN_DOCTYPE = 5,
  SCAN_PI = 6,
  SCAN_CDATA = 8,
  SCAN_SECTION = 9,
  SCAN_ASP = 10,
  SCAN_JSTE = 11,
  SCAN_PHP = 12,
  SCAN_XML_DECL = 13,
};

// All fields start zero except those make_lexer sets. The lexer owns its document state
// (the text buffer among it) and, while token_pushed_back is set, current_token.
struct Lexer : DocumentState {
  bool prev_was_space = false;  // the last character put into the current text was white space
  bool token_pushed_back = false;
  bool space_pending = false;  // put one space before the next character read
  uint32_t text_start = 0;           // the current token's text in text_buf
  uint32_t text_end = 0;
  ScanState scan_state = SCAN_TEXT;
  // The first letter of a tag's name, already read when the tag state is entered: that state
  // takes it (and a start tag's "<") from here rather than from the input again.
  int tag_first_char = 0;
  bool tag_chars_held = false;  // the tag state's first step has not yet taken them
  Node* current_token = nullptr;  // the token being built or last returned
  DocContext* owner_doc = nullptr;
  Node* raw_content_parent = nullptr;  // set by the parser around a TOKEN_MODE_RAW read
  uint64_t markup_read = 0;  // bytes the tokens' markup took at least, for document_size_read
};

// A zeroed lexer at line 1 column 1 with possible_versions 0xFFFF; the caller stores it in
// doc->lexer, and in doc->document for the layers below the lexer.
Lexer* make_lexer(DocContext* doc);
// Frees the document's lexer with everything it owns and clears doc->lexer and doc->document.
void release_lexer(DocContext* doc);

// The next token, or null at the end of input (also for a malformed DOCTYPE, and in the raw
// mode when a script with src has no content). The token is stored in current_token; the
// caller owns it.
Node* next_token(DocContext* doc, TokenMode mode);
// The next next_token call returns current_token again.
void push_back_token(DocContext* doc);

// About the size of the document read so far, never more: its text plus, for each token,
// the least its markup took (delimiters, the tag name and the attributes); 0 without a
// lexer.
uint64_t document_size_read(const Lexer* lexer);

// A text node over the lexer's current text_start .. text_end.
Node* make_text_node(Lexer* lexer);
// An inferred NODE_START_TAG for the built-in element `element_id`, named as the dictionary
// names it, at the lexer's current text position.
Node* make_inferred_element(DocContext* doc, int element_id);

// A node of `type` at the token position over the lexer's text_start .. text_end.
Node* make_token_node(DocContext* doc, NodeType type);
// A start, end or self-closing tag token named by the text_start .. text_end bytes and bound
// to its element definition.
Node* make_tag_token(DocContext* doc, NodeType type);

// Reads a tag name after its first letter (already in the buffer); returns the character
// that ended it (consumed).
int scan_tag_name(DocContext* doc);
// Reads a DOCTYPE after its keyword; null (reported) when it is malformed.
Node* scan_doctype(DocContext* doc);
// Reads the raw content of `parent` (script, style) up to its end tag, as one text node.
Node* scan_raw_content(DocContext* doc, Node* parent);

}  // namespace velk
