// Helpers shared by the token reader's files (folder-internal).
#pragma once

#include <cstdint>
#include <span>

#include "lib/context/doc_context.h"
#include "lib/io/input_stream.h"
#include "lib/tree/char_classes.h"
#include "lib/lexer/lexer.h"

namespace velk {

// The state of one next_token call that the per-state handlers share.
struct TokenRead {
  TokenMode mode;               // the mode in force; SKIP_SPACE turns into MIXED at the first text
  TokenMode call_mode;          // the mode the parser asked for
  int hyphen_count;             // adjacent-hyphen repairs in the comment being read
  uint32_t length_before_char;  // text_length before the current character was appended
};

// What a state handler decided about the character it was given.
enum class Step {
  kContinue,  // read the next character
  kReturn,    // return the result (a token, or null for a malformed DOCTYPE)
};

inline int read_char(DocContext* doc) {
  // A document whose text no longer fits ends here; the loader then refuses it.
  if (doc->lexer->text_buffer_full) {
    return kEndOfInput;
  }
  return stream_get_char(doc->input);
}
inline void unread_char(DocContext* doc, int ch) {
  stream_unget_char(ch, doc->input);
}

// Cuts the text buffer back to `length` bytes.
inline void truncate_text(Lexer* lexer, uint32_t length) {
  lexer->text_length = length;
  lexer->text_buf[length] = '\0';
}

// Appends, lowered, the bytes waiting in the input's window that `take` accepts (each must
// be printable ASCII) and consumes them, as reading and appending them one by one would.
template <typename Take>
void take_lowered_run(DocContext* doc, Take take) {
  const std::span<const unsigned char> ahead = stream_ascii_ahead(doc->input);
  size_t count = 0;
  while (count < ahead.size() && take(ahead[count])) {
    ++count;
  }
  if (count == 0) {
    return;
  }
  Lexer* lexer = doc->lexer;
  const uint32_t start = lexer->text_length;
  text_append_bytes(lexer, ahead.data(), count);
  for (uint32_t i = start; i < lexer->text_length; ++i) {
    lexer->text_buf[i] =
        static_cast<char>(ascii_lower(static_cast<unsigned char>(lexer->text_buf[i])));
  }
  stream_skip_ascii(doc->input, count);
}

// Marks `token` as the call's result: stored in current_token, state back to text.
Node* finish_token(DocContext* doc, Node* token);

// Markup states after "<": each gets the character just appended to the buffer.
Step scan_comment_step(DocContext* doc, TokenRead* read, int ch, Node** result);
Step scan_doctype_step(DocContext* doc, TokenRead* read, int ch, Node** result);
Step scan_pi_step(DocContext* doc, int ch, Node** result);
Step scan_section_step(DocContext* doc, int ch, Node** result);
Step scan_cdata_step(DocContext* doc, int ch, Node** result);
Step scan_server_block_step(DocContext* doc, int ch, Node** result);

}  // namespace velk
