// InputStream: decodes the bytes of a ByteSource into characters for the lexer and the
// configuration reader, with line and column tracking, tab expansion, newline folding,
// control-character dropping and a push-back stack. -1 (kEndOfInput) ends the input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "lib/io/byte_buffer.h"
#include "lib/io/byte_source.h"
#include "lib/io/encodings.h"
#include "lib/io/single_byte.h"
#include "lib/io/utf16.h"
#include "lib/io/utf8.h"
#include "lib/velk.h"

namespace velk {

// What a stream finds wrong with a character.
enum StreamProblem : int {
  STREAM_BAD_UTF8_BYTES = 0,
  STREAM_BAD_UTF16_PAIR = 1,
  STREAM_CHAR_C1 = 2,
  STREAM_CHAR_VENDOR = 3,
};

// How a stream tells its reader where a character stands and what is wrong with it; the
// layer that reads the document supplies them, and a stream without them stays silent.
struct StreamHooks {
  void* context = nullptr;
  int tab_size = 8;
  // Messages about a character point at the character itself, not at the token's start.
  void (*mark_position)(void* context, int line, int column) = nullptr;
  void (*char_problem)(void* context, StreamProblem problem, uint32_t value, bool discarded) =
      nullptr;
  // A byte-order mark that names another encoding than the stream's.
  void (*encoding_mismatch)(void* context, EncodingId found) = nullptr;
};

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
  StreamHooks hooks;
};

// A zeroed stream at line 1, column 1, with an empty push-back stack of 5 entries.
InputStream* make_input_stream(const StreamHooks& hooks, EncodingId encoding);
// Frees the stack and the stream (not the byte source); nothing for null.
void release_input_stream(InputStream* stream);

// make_input_stream over a mapped source on the descriptor; null (stream released, descriptor
// left open) when the source cannot be made.
InputStream* open_file_input(const StreamHooks& hooks, int file_descriptor, EncodingId encoding);
// make_input_stream over a C-stream source.
InputStream* open_stdio_input(const StreamHooks& hooks, FILE* file, EncodingId encoding);
// make_input_stream over a buffer source on the caller's buffer.
InputStream* open_buffer_input(const StreamHooks& hooks, ByteBuffer* buffer, EncodingId encoding);
// Closes the stream's byte source whatever its kind (the FILE or descriptor too when `close`
// is set), then releases the stream.
void close_input_stream(InputStream* stream, bool close);

// Consumes a byte-order mark and returns its encoding (ENC_UTF16BE, ENC_UTF16LE, ENC_UTF8),
// reporting a mismatch with the stream's encoding; otherwise returns every byte it fetched
// to the source and gives -1. Call once, before the first character is read.
int detect_bom(InputStream* stream);

// The general path of stream_get_char: any encoding, push-back, tabs, controls, and the
// step from one window of the source to the next.
int stream_get_char_general(InputStream* stream);

// Encodings in which each byte from 0x20 to 0x7F, and LF, is that character by itself.
// ISO-2022 (its two-byte set) and UTF-16 (two bytes per unit) are not among them.
inline constexpr uint32_t kAsciiTransparentEncodings =
    (1u << ENC_RAW) | (1u << ENC_ASCII) | (1u << ENC_LATIN0) | (1u << ENC_LATIN1) |
    (1u << ENC_UTF8) | (1u << ENC_MAC) | (1u << ENC_WIN1252) | (1u << ENC_IBM858) |
    (1u << ENC_BIG5) | (1u << ENC_SHIFTJIS);

inline bool reads_ascii_directly(EncodingId encoding) {
  const auto bit = static_cast<uint32_t>(encoding);
  return bit < 32 && ((kAsciiTransparentEncodings >> bit) & 1u) != 0;
}

// The bytes waiting in the mapped window that the inline path of stream_get_char would
// take, or none when the general path is due (push-back, a tab owing, another kind of source
// or encoding). A reader may take a prefix of those in 0x20-0x7F with stream_skip_ascii.
inline std::span<const unsigned char> stream_ascii_ahead(const InputStream* stream) {
  const ByteWindow* window = stream->byte_source.window;
  if (window == nullptr || stream->has_pushed || stream->tab_spaces_left != 0 ||
      !reads_ascii_directly(stream->enc_id)) {
    return {};
  }
  return {window->cursor, static_cast<size_t>(window->end - window->cursor)};
}

// Consumes `count` (at least 1) bytes of stream_ascii_ahead, each from 0x20 to 0x7F, as
// stream_get_char would one by one: one column each.
inline void stream_skip_ascii(InputStream* stream, size_t count) {
  stream->byte_source.window->cursor += count;
  stream->prev_col_no = stream->col_no + static_cast<int>(count) - 1;
  stream->col_no += static_cast<int>(count);
}

// The next character for the lexer, or -1. Most characters of a document are printable
// ASCII or LF read from a mapped window; those are taken here, with the same position
// bookkeeping as the general path, and everything else goes there.
inline int stream_get_char(InputStream* stream) {
  ByteWindow* window = stream->byte_source.window;
  if (window != nullptr && window->cursor < window->end && !stream->has_pushed &&
      stream->tab_spaces_left == 0 && reads_ascii_directly(stream->enc_id)) {
    const int c = *window->cursor;
    if (c >= 0x20 && c < 0x80) {
      ++window->cursor;
      stream->prev_col_no = stream->col_no;
      ++stream->col_no;
      return c;
    }
    if (c == '\n') {
      ++window->cursor;
      stream->prev_col_no = stream->col_no;
      stream->col_no = 1;
      ++stream->line_no;
      return c;
    }
  }
  return stream_get_char_general(stream);
}
// Pushes ch back (-1 is ignored); it is the next character stream_get_char gives.
void stream_unget_char(int ch, InputStream* stream);
// One decoded character before tab, newline and control handling, or -1.
int decode_next_char(InputStream* stream);

}  // namespace velk
