// The token reader.
#include "lib/lexer/lexer.h"

namespace velk {

Lexer* make_lexer(DocContext*) { return nullptr; }
void release_lexer(DocContext*) {}
Node* next_token(DocContext*, TokenMode) { return nullptr; }
void push_back_token(DocContext*) {}
void lexer_append_byte(Lexer*, uint8_t) {}
void lexer_append_char(Lexer*, int) {}
void lexer_append_string(Lexer*, const char*) {}
void lexer_replace_last_byte(Lexer*, uint8_t) {}
Node* make_token_node(DocContext*, NodeType) { return nullptr; }
Node* make_tag_token(DocContext*, NodeType) { return nullptr; }
int scan_tag_name(DocContext*) { return kEndOfInput; }
Node* scan_doctype(DocContext*) { return nullptr; }
Node* scan_raw_content(DocContext*, Node*) { return nullptr; }

}  // namespace velk
