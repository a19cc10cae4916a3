// OutputStream: one encoder per family, chosen by the stream's encoding.
#include "lib/io/output_stream.h"

#include <cstdio>

#include "lib/io/iso2022.h"
#include "lib/io/mem.h"
#include "lib/io/single_byte.h"
#include "lib/io/utf16.h"
#include "lib/io/utf8.h"
#include "lib/platform/platform.h"

namespace velk {
namespace {

void emit(OutputStream* stream, int byte) {
  if (stream->byte_sink.emit_byte != nullptr) {
    stream->byte_sink.emit_byte(stream->byte_sink.sink_data, byte);
  }
}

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
  if (utf8_encode_char(ch, bytes, &stream->byte_sink).error) {
    utf8_encode_char(0xFFFD, bytes, &stream->byte_sink);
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

}  // namespace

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
  open_stream_sink(&stream->byte_sink, file);
  return stream;
}

OutputStream* open_string_output(std::string* text, EncodingId encoding, NewlineMode newline) {
  OutputStream* stream = make_output_stream(encoding, newline);
  open_string_sink(&stream->byte_sink, text);
  stream->file_borrowed = true;
  return stream;
}

OutputStream* standard_error_stream() {
  // Process-wide and never released, so that every context can point at it.
  static OutputStream stream = [] {
    OutputStream s{};
    s.enc_id = ENC_ASCII;
    s.newline_mode = kDefaultNewline;
    s.file_borrowed = true;
    // Diagnostics go out a byte at a time; unbuffered that is one system call per
    // byte. Line buffering writes each message line at once, in the same order.
    std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);
    open_stream_sink(&s.byte_sink, stderr);
    return s;
  }();
  return &stream;
}

void release_output_stream(OutputStream* stream) {
  if (stream == nullptr || stream == standard_error_stream()) {
    return;
  }
  FILE* file = byte_sink_file(stream->byte_sink);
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

void stream_put_text(const char* text, OutputStream* stream) {
  for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
    stream_put_char(static_cast<unsigned char>(*p), stream);
  }
}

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
