// OutputStream: encodes characters into the bytes of the output encoding, applying the
// newline mode, the ISO-2022 escape machine and UTF-16 surrogate pairs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "lib/io/byte_sink.h"
#include "lib/velk.h"

namespace velk {

struct OutputStream {
  EncodingId enc_id;
  int iso2022_state;  // never reset within one stream
  NewlineMode newline_mode;
  bool file_borrowed;  // releasing the stream leaves the sink's FILE open
  ByteSink byte_sink;  // held by value
};

// A zeroed stream with the encoding and newline mode, and no sink.
OutputStream* make_output_stream(EncodingId encoding, NewlineMode newline);
// make_output_stream over a block sink on `file` (bytes reach the FILE a block at a time, on
// flush_output_stream and on release); file_borrowed is false.
OutputStream* open_stdio_output(FILE* file, EncodingId encoding, NewlineMode newline);
// make_output_stream over a line sink on `file` (see open_line_sink): for diagnostics, whose
// lines must reach a shared file or pipe whole. Lines are held unless `file` is a terminal.
OutputStream* open_line_output(FILE* file, EncodingId encoding, NewlineMode newline);
// make_output_stream appending to a caller-owned string (for tests and captured text).
OutputStream* open_string_output(std::string* text, EncodingId encoding, NewlineMode newline);
// The process-wide stream to standard error: ascii, the platform's newline, a line sink.
// Never released; what it holds is written at exit.
OutputStream* standard_error_stream();
// Hands every diagnostic held for standard error to it; called before document output, so
// that the two keep their order when they go to the same file.
void flush_standard_error();
// True when a write of the stream's line sink failed (a full disk, a closed pipe).
bool output_stream_failed(const OutputStream* stream);
// Nothing for null or standard_error_stream(); otherwise hands every held byte to the sink's
// FILE, closes that FILE unless file_borrowed is set, and frees the stream.
void release_output_stream(OutputStream* stream);

// Writes one character; what the encoding cannot carry is dropped (UTF-8 writes U+FFFD).
void stream_put_char(int ch, OutputStream* stream);
inline void write_char(OutputStream* stream, int ch) {
  stream_put_char(ch, stream);
}
// Writes `count` characters, exactly as stream_put_char would one after the other.
void stream_put_chars(const uint32_t* chars, size_t count, OutputStream* stream);
// The byte form of characters that a caller may hold before writing them: the UTF-8 form
// of utf8_encode_char for values up to 0x7FFFFFFF (one to six bytes) and 0xFE with six
// continuation bytes above, so that every value has one. Every byte of a form but its first
// is a continuation byte (0x80-0xBF): counting the other bytes counts the characters.
inline constexpr size_t kCharBytesMax = 7;
// Writes the form of `ch` to `to` (room for kCharBytesMax bytes); returns its length.
size_t put_char_bytes(uint32_t ch, char* to);
// Reads the form at bytes[*pos] (which must be whole) and advances *pos past it.
uint32_t read_char_bytes(const char* bytes, size_t* pos);
// Writes the characters of `count` bytes of forms (whole ones only), exactly as
// stream_put_char would one after the other.
void stream_put_char_bytes(const char* bytes, size_t count, OutputStream* stream);
// Writes `ch` `count` times.
void stream_put_repeated(int ch, uint32_t count, OutputStream* stream);
// Writes each byte of the NUL-terminated text as one character, then flush_output_stream.
void stream_put_text(const char* text, OutputStream* stream);
// Hands the bytes the stream holds to its FILE (the FILE itself is not flushed). Nothing for
// streams that hold no bytes.
void flush_output_stream(OutputStream* stream);
// The byte-order mark for utf8 and the three UTF-16 encodings; nothing otherwise.
void write_bom(OutputStream* stream);

}  // namespace velk
