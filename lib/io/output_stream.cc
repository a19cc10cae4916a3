// OutputStream: one encoder per family, chosen by the stream's encoding.
#include "lib/io/output_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lib/io/iso2022.h"
#include "lib/io/mem.h"
#include "lib/io/single_byte.h"
#include "lib/io/utf16.h"
#include "lib/io/utf8.h"
#include "lib/platform/files.h"
#include "lib/platform/platform.h"

namespace velk {
namespace {

void emit(OutputStream* stream, int byte) { sink_put_byte(&stream->byte_sink, byte); }

// A byte from a code page lookup; -1 (no byte) writes nothing.
void emit_mapped(OutputStream* stream, int byte) {
  if (byte >= 0) {
    emit(stream, byte);
  }
}

void emit_utf16_unit(OutputStream* stream, int unit) {
  if (stream->enc_id == ENC_UTF16LE) {
    emit(stream, unit & 0xFF);
    emit(stream, (unit >> 8) & 0xFF);
  } else {
    emit(stream, (unit >> 8) & 0xFF);
    emit(stream, unit & 0xFF);
  }
}

void put_utf16(OutputStream* stream, int ch) {
  if (ch < 0 || !utf16_in_range(ch)) {
    return;
  }
  if (!needs_surrogates(ch)) {
    emit_utf16_unit(stream, ch);
    return;
  }
  int lead = 0;
  int trail = 0;
  if (split_to_surrogates(ch, &lead, &trail)) {
    emit_utf16_unit(stream, lead);
    emit_utf16_unit(stream, trail);
  }
}

void put_utf8(OutputStream* stream, int ch) {
  if (ch >= 0 && ch <= 0x7F) {
    emit(stream, ch);  // ASCII is its own UTF-8
    return;
  }
  char bytes[8];
  Utf8Encoded encoded = utf8_encode_char(ch, bytes, nullptr);
  if (encoded.error) {
    encoded = utf8_encode_char(0xFFFD, bytes, nullptr);
  }
  for (int i = 0; i < encoded.count; ++i) {
    emit(stream, static_cast<unsigned char>(bytes[i]));
  }
}

void put_iso2022(OutputStream* stream, int ch) {
  // Bytes of the two-byte set arrive with bit 7 set by the input side; take it off again.
  int byte = (stream->iso2022_state == kIso2022TwoByte && ch != 27) ? (ch & 0x7F) : ch;
  stream->iso2022_state = iso2022_next_state(stream->iso2022_state, ch);
  emit(stream, byte);
}

// Values up to 0xFF are single bytes: ASCII, and the half-width katakana of Shift_JIS that
// the input side delivers alone. Two bytes with a NUL lead would be no character at all.
void put_double_byte(OutputStream* stream, int ch) {
  if (ch < 0x100) {
    emit(stream, ch);
    return;
  }
  emit(stream, (ch >> 8) & 0xFF);
  emit(stream, ch & 0xFF);
}

// Values up to 0xFF are their own byte. Above, only the Windows-1252 characters that the
// input side reads from the bytes 0x80-0x9F have a byte (the one they came from); cutting
// any other value to its low 8 bits would write a different character, so it is dropped.
void put_single_byte(OutputStream* stream, int ch) {
  if (ch >= 0 && ch <= 0xFF) {
    emit(stream, ch);
    return;
  }
  emit_mapped(stream, encode_win1252(ch));
}

void put_encoded(OutputStream* stream, int ch) {
  switch (stream->enc_id) {
    case ENC_MAC: emit_mapped(stream, encode_mac(ch)); break;
    case ENC_IBM858: emit_mapped(stream, encode_ibm858(ch)); break;
    case ENC_WIN1252: emit_mapped(stream, encode_win1252(ch)); break;
    case ENC_LATIN0: emit_mapped(stream, encode_latin0(ch)); break;
    case ENC_UTF8: put_utf8(stream, ch); break;
    case ENC_ISO2022: put_iso2022(stream, ch); break;
    case ENC_UTF16LE:
    case ENC_UTF16BE:
    case ENC_UTF16: put_utf16(stream, ch); break;
    case ENC_BIG5:
    case ENC_SHIFTJIS: put_double_byte(stream, ch); break;
    case ENC_RAW:
    case ENC_ASCII:
    case ENC_LATIN1: put_single_byte(stream, ch); break;
  }
}

// Whether every ASCII character but the line feed is written as its own single byte: true
// for all encodings except UTF-16, whose units are two bytes, and ISO-2022, whose escape
// sequences change its state.
bool ascii_is_single_byte(EncodingId encoding) {
  switch (encoding) {
    case ENC_UTF16LE:
    case ENC_UTF16BE:
    case ENC_UTF16:
    case ENC_ISO2022: return false;
    default: return true;
  }
}

// ASCII other than NUL and the line feed, which the newline mode may change.
bool is_plain_ascii(unsigned char byte) { return byte != 0 && byte < 0x80 && byte != '\n'; }

constexpr size_t kAsciiGroup = 16;

// Narrows one group of characters into `to` and tells whether all of them were ASCII other
// than the line feed. There is no branch per character, so the compiler writes it as
// vector code; kept out of line because once inlined into the run loop it no longer is.
[[gnu::noinline]] bool narrow_ascii_group(const uint32_t* chars, unsigned char* to) {
  uint32_t stops = 0;
  for (size_t k = 0; k < kAsciiGroup; ++k) {
    uint32_t ch = chars[k];
    // (ch ^ '\n') - 1 wraps around to all ones exactly for the line feed.
    stops |= ch | ((ch ^ '\n') - 1);
    to[k] = static_cast<unsigned char>(ch);
  }
  return stops < 0x80;
}

// Narrows the leading ASCII characters other than the line feed of chars[0, limit) into `to`
// and returns how many there were. Bytes past the run may be written too, within `limit`.
size_t copy_ascii_run(const uint32_t* chars, size_t limit, unsigned char* to) {
  size_t run = 0;
  while (run + kAsciiGroup <= limit && narrow_ascii_group(chars + run, to + run)) {
    run += kAsciiGroup;
  }
  while (run < limit && chars[run] < 0x80 && chars[run] != '\n') {
    to[run] = static_cast<unsigned char>(chars[run]);
    ++run;
  }
  return run;
}

// Whether the UTF-8 encoder writes the byte form starting with `lead` and the byte after it
// unchanged, for a block copy: ASCII but the line feed, continuation bytes (their form's
// lead decided), and leads whose every value is a character below 0x110000 other than
// U+FFFE and U+FFFF. 0xEF and 0xF4 lead both kinds and take the encoder's path.
bool utf8_copies(unsigned char byte) {
  return byte != '\n' && (byte < 0xEF || (byte >= 0xF0 && byte < 0xF4));
}

// What a block copy may take unchanged for a single-byte encoding: ASCII but the line feed.
bool ascii_copies(unsigned char byte) { return byte < 0x80 && byte != '\n'; }

constexpr size_t kByteGroup = 16;

// Copies one group of bytes into `to` and tells whether the encoder would have written each
// one unchanged; branch-free so that it becomes vector code, and out of line as above.
[[gnu::noinline]] bool copy_byte_group(const char* __restrict bytes, unsigned char* __restrict to,
                                       bool utf8) {
  uint8_t stops = 0;
  const auto wide = static_cast<uint8_t>(utf8);
  for (size_t k = 0; k < kByteGroup; ++k) {
    const auto b = static_cast<uint8_t>(bytes[k]);
    to[k] = b;
    const auto high = static_cast<uint8_t>(b >= 0x80);
    const auto utf8_stop = static_cast<uint8_t>((b >= 0xEF) & ((b < 0xF0) | (b >= 0xF4)));
    stops |= static_cast<uint8_t>((b == '\n') | (high & (wide ^ 1)) | (utf8_stop & wide));
  }
  return stops == 0;
}

// Copies the leading bytes of bytes[0, limit) that the encoder would write unchanged into
// `to` and returns how many; bytes past the run may be written too, within `limit`.
size_t copy_byte_run(const char* bytes, size_t limit, unsigned char* to, bool utf8) {
  size_t run = 0;
  while (run + kByteGroup <= limit && copy_byte_group(bytes + run, to + run, utf8)) {
    run += kByteGroup;
  }
  while (run < limit) {
    const auto b = static_cast<unsigned char>(bytes[run]);
    if (!(utf8 ? utf8_copies(b) : ascii_copies(b))) {
      break;
    }
    to[run++] = b;
  }
  return run;
}

}  // namespace

size_t put_char_bytes(uint32_t ch, char* to) {
  if (ch <= 0x7F) {
    to[0] = static_cast<char>(ch);
    return 1;
  }
  // Payload bits per length; the lead takes what the continuation bytes leave.
  static constexpr unsigned char kLead[8] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE};
  size_t length = ch <= 0x7FF      ? 2
                  : ch <= 0xFFFF     ? 3
                  : ch <= 0x1FFFFF   ? 4
                  : ch <= 0x3FFFFFF  ? 5
                  : ch <= 0x7FFFFFFF ? 6
                                     : 7;
  uint64_t value = ch;
  for (size_t i = length - 1; i > 0; --i) {
    to[i] = static_cast<char>(0x80 | (value & 0x3F));
    value >>= 6;
  }
  to[0] = static_cast<char>(kLead[length] | (length == 7 ? 0 : value));
  return length;
}

uint32_t read_char_bytes(const char* bytes, size_t* pos) {
  const auto lead = static_cast<unsigned char>(bytes[*pos]);
  ++*pos;
  if (lead < 0x80) {
    return lead;
  }
  size_t more = lead >= 0xFE ? 6 : lead >= 0xFC ? 5 : lead >= 0xF8 ? 4 : lead >= 0xF0 ? 3
                : lead >= 0xE0 ? 2 : 1;
  uint64_t value = more == 6 ? 0 : lead & (0x3F >> more);
  for (size_t i = 0; i < more; ++i) {
    value = (value << 6) | (static_cast<unsigned char>(bytes[*pos]) & 0x3F);
    ++*pos;
  }
  return static_cast<uint32_t>(value);
}

OutputStream* make_output_stream(EncodingId encoding, NewlineMode newline) {
  auto* stream = static_cast<OutputStream*>(mem_alloc(sizeof(OutputStream)));
  mem_zero(stream, sizeof(OutputStream));
  stream->enc_id = encoding;
  stream->newline_mode = newline;
  stream->iso2022_state = kIso2022OneByte;
  return stream;
}

OutputStream* open_stdio_output(FILE* file, EncodingId encoding, NewlineMode newline) {
  OutputStream* stream = make_output_stream(encoding, newline);
  open_block_sink(&stream->byte_sink, file);
  return stream;
}

OutputStream* open_string_output(std::string* text, EncodingId encoding, NewlineMode newline) {
  OutputStream* stream = make_output_stream(encoding, newline);
  open_string_sink(&stream->byte_sink, text);
  stream->file_borrowed = true;
  return stream;
}

OutputStream* open_line_output(FILE* file, EncodingId encoding, NewlineMode newline) {
  OutputStream* stream = make_output_stream(encoding, newline);
  open_line_sink(&stream->byte_sink, file, !is_terminal(file));
  return stream;
}

OutputStream* standard_error_stream() {
  // Process-wide and never released, so that every context can point at it.
  static OutputStream stream = [] {
    OutputStream s{};
    s.enc_id = ENC_ASCII;
    s.newline_mode = kDefaultNewline;
    s.file_borrowed = true;
    // A terminal gets each message line at once; a file or pipe gets them in blocks of
    // whole lines (a large document has tens of thousands of messages), drained before any
    // document output so that both keep their order when they share one file, and at exit.
    // Its block is not allocated: the fatal exit drains it when memory has run out.
    static SinkBlock block;
    open_line_sink(&s.byte_sink, stderr, !is_terminal(stderr), &block);
    std::atexit(flush_standard_error);
    return s;
  }();
  return &stream;
}

void flush_standard_error() { drain_byte_sink(&standard_error_stream()->byte_sink); }

bool output_stream_failed(const OutputStream* stream) {
  return stream != nullptr && byte_sink_failed(stream->byte_sink);
}

void release_output_stream(OutputStream* stream) {
  if (stream == nullptr || stream == standard_error_stream()) {
    return;
  }
  FILE* file = byte_sink_file(stream->byte_sink);
  // The held bytes go to the FILE first, so that its error flag, checked by whoever closes
  // or flushes it, covers every byte.
  close_byte_sink(&stream->byte_sink);
  if (file != nullptr && !stream->file_borrowed) {
    std::fclose(file);
  }
  mem_release(stream);
}

void stream_put_char(int ch, OutputStream* stream) {
  if (ch == '\n') {
    if (stream->newline_mode == NEWLINE_CRLF) {
      put_encoded(stream, '\r');
    } else if (stream->newline_mode == NEWLINE_CR) {
      ch = '\r';
    }
  }
  put_encoded(stream, ch);
}

void stream_put_chars(const uint32_t* chars, size_t count, OutputStream* stream) {
  SinkBlock* block = stream->byte_sink.block;
  if (block == nullptr || !ascii_is_single_byte(stream->enc_id)) {
    for (size_t i = 0; i < count; ++i) {
      stream_put_char(static_cast<int>(chars[i]), stream);
    }
    return;
  }
  // Most printed text is ASCII: runs of it are copied straight into the block, and only
  // line feeds and other characters take the encoder's path.
  size_t i = 0;
  while (i < count) {
    size_t limit = std::min<size_t>(count - i, kSinkBlockSize - block->used);
    size_t run = copy_ascii_run(chars + i, limit, block->bytes + block->used);
    block->used += static_cast<uint32_t>(run);
    i += run;
    if (block->used == kSinkBlockSize) {
      flush_full_block(block);
    } else if (i < count) {
      stream_put_char(static_cast<int>(chars[i]), stream);
      ++i;
    }
  }
}

void stream_put_char_bytes(const char* bytes, size_t count, OutputStream* stream) {
  SinkBlock* block = stream->byte_sink.block;
  if (block == nullptr || !ascii_is_single_byte(stream->enc_id)) {
    for (size_t i = 0; i < count;) {
      stream_put_char(static_cast<int>(read_char_bytes(bytes, &i)), stream);
    }
    return;
  }
  // Text that the encoder would write as it stands is copied straight into the block: for
  // UTF-8 output nearly all of it, otherwise its ASCII. A form cut by the block's end goes on
  // in the next block: its continuation bytes are copied as they stand too.
  const bool utf8 = stream->enc_id == ENC_UTF8;
  size_t i = 0;
  while (i < count) {
    size_t limit = std::min<size_t>(count - i, kSinkBlockSize - block->used);
    size_t run = copy_byte_run(bytes + i, limit, block->bytes + block->used, utf8);
    block->used += static_cast<uint32_t>(run);
    i += run;
    if (block->used == kSinkBlockSize) {
      flush_full_block(block);
    } else if (i < count) {
      stream_put_char(static_cast<int>(read_char_bytes(bytes, &i)), stream);
    }
  }
}

void stream_put_repeated(int ch, uint32_t count, OutputStream* stream) {
  SinkBlock* block = stream->byte_sink.block;
  if (block == nullptr || !ascii_is_single_byte(stream->enc_id) || ch < 0 || ch >= 0x80 ||
      ch == '\n') {
    for (uint32_t i = 0; i < count; ++i) {
      stream_put_char(ch, stream);
    }
    return;
  }
  while (count > 0) {
    uint32_t part = std::min(count, kSinkBlockSize - block->used);
    std::memset(block->bytes + block->used, ch, part);
    block->used += part;
    count -= part;
    if (block->used == kSinkBlockSize) {
      flush_full_block(block);
    }
  }
}

void stream_put_text(const char* text, OutputStream* stream) {
  const bool ascii_runs = ascii_is_single_byte(stream->enc_id);
  for (const char* p = text; p != nullptr && *p != '\0';) {
    // Messages are mostly ASCII: runs of it are handed to the sink at once.
    size_t run = 0;
    while (ascii_runs && is_plain_ascii(static_cast<unsigned char>(p[run]))) {
      ++run;
    }
    if (run > 0) {
      sink_put_bytes(&stream->byte_sink, reinterpret_cast<const unsigned char*>(p), run);
      p += run;
      continue;
    }
    stream_put_char(static_cast<unsigned char>(*p), stream);
    ++p;
  }
  // Texts are whole messages: hand each over at once, so that none is held back when the
  // run ends abruptly and none is delayed behind later writes to the same file.
  flush_output_stream(stream);
}

void flush_output_stream(OutputStream* stream) { flush_byte_sink(&stream->byte_sink); }

void write_bom(OutputStream* stream) {
  switch (stream->enc_id) {
    case ENC_UTF8:
    case ENC_UTF16LE:
    case ENC_UTF16BE:
    case ENC_UTF16: stream_put_char(0xFEFF, stream); break;
    default: break;
  }
}

}  // namespace velk
