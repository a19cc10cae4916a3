// InputStream: decodes the bytes of a ByteSource into characters for the lexer and the
// configuration reader, with line and column tracking, tab expansion, newline folding,
// control-character dropping and a push-back stack. -1 (kEndOfInput) ends the input.
#pragma once

#include <cstdio>

#include "lib/io/byte_buffer.h"
#include "lib/io/byte_source.h"
#include "lib/io/encodings.h"
#include "lib/io/single_byte.h"
#include "lib/io/utf16.h"
#include "lib/io/utf8.h"
#include "lib/velk.h"

namespace velk {

struct InputStream {
  int iso2022_state;  // state of the ISO-2022 escape machine, 0-5
  bool has_pushed;    // the push-back stack is not empty
  int* pushed_chars;  // push-back stack (owned)
  int pushed_count;
  int pushed_capacity;  // starts at 5, grows by one entry when full
  int tab_spaces_left;  // spaces still owed for the current tab
  int prev_col_no;      // col_no before the last character was read from the source
  int col_no;           // column of the next character, from 1
  int line_no;          // line of the next character, from 1
  EncodingId enc_id;
  ByteSource byte_source;  // held by value; released by whoever opened it
  DocContext* owner_doc;   // options (tab-size), lexer (message positions), reporter
};

// A zeroed stream at line 1, column 1, with an empty push-back stack of 5 entries.
InputStream* make_input_stream(DocContext* doc, EncodingId encoding);
// Frees the stack and the stream (not the byte source); nothing for null.
void release_input_stream(InputStream* stream);

// make_input_stream over a mapped source on the descriptor; null (stream released, descriptor
// left open) when the source cannot be made.
InputStream* open_file_input(DocContext* doc, int file_descriptor, EncodingId encoding);
// make_input_stream over a C-stream source.
InputStream* open_stdio_input(DocContext* doc, FILE* file, EncodingId encoding);
// make_input_stream over a buffer source on the caller's buffer.
InputStream* open_buffer_input(DocContext* doc, ByteBuffer* buffer, EncodingId encoding);
// Closes the stream's byte source whatever its kind (the FILE or descriptor too when `close`
// is set), then releases the stream.
void close_input_stream(InputStream* stream, bool close);

// Consumes a byte-order mark and returns its encoding (ENC_UTF16BE, ENC_UTF16LE, ENC_UTF8),
// reporting a mismatch with the stream's encoding; otherwise returns every byte it fetched
// to the source and gives -1. Call once, before the first character is read.
int detect_bom(InputStream* stream);

// The next character for the lexer, or -1.
int stream_get_char(InputStream* stream);
// Pushes ch back (-1 is ignored); it is the next character stream_get_char gives.
void stream_unget_char(int ch, InputStream* stream);
// One decoded character before tab, newline and control handling, or -1.
int decode_next_char(InputStream* stream);

}  // namespace velk
