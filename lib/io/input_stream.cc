// InputStream: the character loop (tabs, newlines, controls, C1 remapping, push-back) over
// one decoder per encoding family, and the byte-order-mark check.
#include "lib/io/input_stream.h"

#include "lib/io/iso2022.h"
#include "lib/io/mem.h"

namespace velk {
namespace {

constexpr int kInitialPushCapacity = 5;
constexpr int kReplacementChar = 0xFFFD;

int fetch(InputStream* stream) {
  return stream->byte_source.fetch_byte(stream->byte_source.source_data);
}

void give_back(InputStream* stream, int byte) {
  stream->byte_source.return_byte(stream->byte_source.source_data, byte);
}

// Messages about a character point at the character itself, not at the token's start.
void mark_char_position(InputStream* stream) {
  if (stream->hooks.mark_position != nullptr) {
    stream->hooks.mark_position(stream->hooks.context, stream->line_no, stream->col_no);
  }
}

void report_char(InputStream* stream, StreamProblem problem, int value, bool discarded) {
  if (stream->hooks.char_problem != nullptr) {
    stream->hooks.char_problem(stream->hooks.context, problem, static_cast<uint32_t>(value),
                               discarded);
  }
}

int tab_size(const InputStream* stream) { return stream->hooks.tab_size; }

int decode_utf8(InputStream* stream, int first) {
  Utf8Decoded decoded = utf8_decode_seq(first, nullptr, &stream->byte_source);
  if (!decoded.error) {
    return decoded.value;
  }
  mark_char_position(stream);
  report_char(stream, STREAM_BAD_UTF8_BYTES, decoded.value, false);
  return kReplacementChar;
}

int decode_iso2022(InputStream* stream, int b) {
  // Two-byte set bytes travel with bit 7 set so that the lexer never takes them for markup.
  int value = (stream->iso2022_state == kIso2022TwoByte && b != 27) ? (b | 0x80) : b;
  stream->iso2022_state = iso2022_next_state(stream->iso2022_state, b);
  return value;
}

// Big5 and Shift_JIS characters stay their double-byte values: lead * 256 + trail.
int decode_double_byte(InputStream* stream, int b) {
  int n = fetch(stream);
  return n == -1 ? -1 : b * 256 + n;
}

// The lead-surrogate step of UTF-16 input: the joined character, or 0 when the pair was
// discarded, or -1 at the end.
int join_utf16_pair(InputStream* stream, int lead) {
  int trail = decode_next_char(stream);
  if (trail == -1) {
    return -1;
  }
  if (is_trail_surrogate(trail)) {
    int joined = join_surrogates(trail, lead);
    if (is_valid_supplementary(joined)) {
      return joined;
    }
  }
  report_char(stream, STREAM_BAD_UTF16_PAIR, lead, true);
  return 0;
}

bool passes_unmapped(EncodingId encoding) {
  return encoding == ENC_RAW || encoding == ENC_UTF8 || encoding == ENC_ISO2022 ||
         encoding == ENC_BIG5 || encoding == ENC_SHIFTJIS;
}

bool is_utf16(EncodingId encoding) {
  return encoding == ENC_UTF16LE || encoding == ENC_UTF16BE || encoding == ENC_UTF16;
}

int remap_single_byte(EncodingId encoding, int c) {
  switch (encoding) {
    case ENC_LATIN0: return decode_latin0(c);
    case ENC_MAC: return decode_mac(c);
    case ENC_IBM858: return decode_ibm858(c);
    default: return c;
  }
}

// C1 values are read as Windows-1252 whatever the encoding says, since that is what such
// documents almost always mean. Returns the character, or 0 when it was discarded.
int remap_c1(InputStream* stream, int c) {
  mark_char_position(stream);
  int w = decode_win1252(c);
  bool vendor = stream->enc_id == ENC_WIN1252 || stream->enc_id == ENC_MAC;
  if (w != 0) {
    if (!vendor) {
      report_char(stream, STREAM_CHAR_C1, c, false);
    }
    return w;
  }
  report_char(stream, vendor ? STREAM_CHAR_VENDOR : STREAM_CHAR_C1, c, true);
  return 0;
}

int deliver_newline(InputStream* stream) {
  stream->col_no = 1;
  ++stream->line_no;
  return '\n';
}

// CR LF and a lone CR are both one newline; what follows a lone CR is kept as decoded.
int fold_carriage_return(InputStream* stream) {
  int next = decode_next_char(stream);
  if (next != '\n') {
    stream_unget_char(next, stream);
  }
  return deliver_newline(stream);
}

int pop_pushed(InputStream* stream) {
  int c = stream->pushed_chars[--stream->pushed_count];
  if (stream->pushed_count == 0) {
    stream->has_pushed = false;
  }
  // Only the CR after a lone CR is ever pushed back as CR; it starts a newline of its own,
  // so that CR CR is two newlines and CR CR LF is two as well.
  if (c == '\r') {
    stream->prev_col_no = stream->col_no;
    return fold_carriage_return(stream);
  }
  stream->prev_col_no = stream->col_no;
  if (c == '\n') {
    stream->col_no = 1;
    ++stream->line_no;
  } else if (c != 27) {
    ++stream->col_no;
  }
  return c;
}

int deliver_tab(InputStream* stream) {
  int t = tab_size(stream);
  stream->tab_spaces_left = t > 0 ? t - ((stream->col_no - 1) % t) - 1 : 0;
  ++stream->col_no;
  return ' ';
}

}  // namespace

InputStream* make_input_stream(const StreamHooks& hooks, EncodingId encoding) {
  auto* stream = static_cast<InputStream*>(mem_alloc(sizeof(InputStream)));
  mem_zero(stream, sizeof(InputStream));
  stream->hooks = hooks;
  stream->enc_id = encoding;
  stream->iso2022_state = kIso2022OneByte;
  stream->line_no = 1;
  stream->col_no = 1;
  stream->pushed_capacity = kInitialPushCapacity;
  stream->pushed_chars = static_cast<int*>(mem_alloc(kInitialPushCapacity * sizeof(int)));
  mem_zero(stream->pushed_chars, kInitialPushCapacity * sizeof(int));
  return stream;
}

void release_input_stream(InputStream* stream) {
  if (stream == nullptr) {
    return;
  }
  mem_release(stream->pushed_chars);
  mem_release(stream);
}

InputStream* open_file_input(const StreamHooks& hooks, int file_descriptor, EncodingId encoding) {
  InputStream* stream = make_input_stream(hooks, encoding);
  if (open_mapped_source(&stream->byte_source, file_descriptor) != 0) {
    release_input_stream(stream);
    return nullptr;
  }
  return stream;
}

InputStream* open_stdio_input(const StreamHooks& hooks, FILE* file, EncodingId encoding) {
  InputStream* stream = make_input_stream(hooks, encoding);
  open_stream_source(&stream->byte_source, file);
  return stream;
}

InputStream* open_buffer_input(const StreamHooks& hooks, ByteBuffer* buffer, EncodingId encoding) {
  InputStream* stream = make_input_stream(hooks, encoding);
  open_buffer_source(&stream->byte_source, buffer);
  return stream;
}

void close_input_stream(InputStream* stream, bool close) {
  if (stream == nullptr) {
    return;
  }
  close_byte_source(&stream->byte_source, close);
  release_input_stream(stream);
}

int detect_bom(InputStream* stream) {
  int b1 = fetch(stream);
  if (b1 == -1) {
    return -1;
  }
  int b2 = fetch(stream);
  if (b2 == -1) {
    give_back(stream, b1);
    return -1;
  }
  EncodingId found;
  bool accepted;
  if (b1 == 0xFE && b2 == 0xFF) {
    found = ENC_UTF16BE;
    accepted = stream->enc_id == ENC_UTF16 || stream->enc_id == ENC_UTF16BE;
  } else if (b1 == 0xFF && b2 == 0xFE) {
    found = ENC_UTF16LE;
    accepted = stream->enc_id == ENC_UTF16 || stream->enc_id == ENC_UTF16LE;
  } else {
    int b3 = fetch(stream);
    if (b3 == -1) {
      give_back(stream, b2);
      give_back(stream, b1);
      return -1;
    }
    if (b1 != 0xEF || b2 != 0xBB || b3 != 0xBF) {
      // Returned last-fetched first, so that they are fetched again as b1 b2 b3.
      give_back(stream, b3);
      give_back(stream, b2);
      give_back(stream, b1);
      return -1;
    }
    found = ENC_UTF8;
    accepted = stream->enc_id == ENC_UTF8;
  }
  if (!accepted && stream->hooks.encoding_mismatch != nullptr) {
    stream->hooks.encoding_mismatch(stream->hooks.context, found);
  }
  return found;
}

int decode_next_char(InputStream* stream) {
  // Every source's fetch_byte gives -1 once it is at its end, so no separate at_end call
  // is made per byte.
  int b = fetch(stream);
  if (b == -1) {
    return -1;
  }
  switch (stream->enc_id) {
    case ENC_UTF8: return decode_utf8(stream, b);
    case ENC_ISO2022: return decode_iso2022(stream, b);
    case ENC_UTF16LE: {
      int n = fetch(stream);
      return n == -1 ? -1 : b + 256 * n;
    }
    case ENC_UTF16BE:
    case ENC_UTF16: {
      int n = fetch(stream);
      return n == -1 ? -1 : 256 * b + n;
    }
    case ENC_BIG5: return b < 0x80 ? b : decode_double_byte(stream, b);
    case ENC_SHIFTJIS:
      // Half-width katakana (A1-DF) are single bytes.
      return (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) ? b : decode_double_byte(stream, b);
    default: return b;
  }
}

int stream_get_char_general(InputStream* stream) {
  if (stream->has_pushed) {
    return pop_pushed(stream);
  }
  stream->prev_col_no = stream->col_no;
  if (stream->tab_spaces_left > 0) {
    --stream->tab_spaces_left;
    ++stream->col_no;
    return ' ';
  }
  for (;;) {
    int c = decode_next_char(stream);
    if (c == -1) {
      return -1;
    }
    if (c == '\n') {
      return deliver_newline(stream);
    }
    if (c == '\t') {
      return deliver_tab(stream);
    }
    if (c == '\r') {
      return fold_carriage_return(stream);
    }
    if (c == 27) {
      return c;  // ESC takes no column: it belongs to an ISO-2022 escape sequence
    }
    if (c < 32) {
      continue;  // stray control characters vanish silently
    }
    if (passes_unmapped(stream->enc_id)) {
      ++stream->col_no;
      return c;
    }
    if (is_utf16(stream->enc_id) && is_lead_surrogate(c)) {
      c = join_utf16_pair(stream, c);
      if (c == -1) {
        return -1;
      }
      if (c == 0) {
        continue;
      }
    }
    c = remap_single_byte(stream->enc_id, c);
    if (c >= 0x80 && c <= 0x9F) {
      c = remap_c1(stream, c);
      if (c == 0) {
        continue;
      }
    }
    ++stream->col_no;
    return c;
  }
}

void stream_unget_char(int ch, InputStream* stream) {
  if (ch == -1) {
    return;
  }
  stream->has_pushed = true;
  if (stream->pushed_count + 1 >= stream->pushed_capacity) {
    ++stream->pushed_capacity;
    stream->pushed_chars = static_cast<int*>(mem_resize(
        stream->pushed_chars, static_cast<size_t>(stream->pushed_capacity) * sizeof(int)));
  }
  stream->pushed_chars[stream->pushed_count++] = ch;
  // Each character pushed back takes back the column it took, so that characters read again
  // stand where they stood; only the column before the last line break is remembered.
  if (ch == '\n') {
    --stream->line_no;
    stream->col_no = stream->prev_col_no;
  } else if (ch != 27 && stream->col_no > 1) {
    --stream->col_no;
  }
}

}  // namespace velk
