// Characters and text: escaping one character for the output encoding and options, and
// printing a node's text with re-indentation of verbatim lines.
#include <algorithm>
#include <array>
#include <cstring>

#include "lib/dict/elements.h"
#include "lib/io/output_stream.h"
#include "lib/lexer/entities.h"
#include "lib/lexer/lexer.h"
#include "lib/print/line_buffer.h"
#include "lib/print/print_internal.h"

namespace velk {
namespace {

// Written digit by digit: formatting through the C library costs far more than the
// reference itself, and a document in a narrow output encoding has very many of them.
void put_numeric_reference(DocContext* doc, uint32_t ch) {
  char digits[10];  // enough for any uint32_t
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + ch % 10);
    ch /= 10;
  } while (ch != 0);
  LineBuffer* buffer = &doc->printer;
  buffer_char(buffer, '&');
  buffer_char(buffer, '#');
  while (count > 0) {
    buffer_char(buffer, static_cast<unsigned char>(digits[--count]));
  }
  buffer_char(buffer, ';');
}

// A named reference when numeric-entities is off and the output version names the
// character, else a numeric one.
void put_reference(DocContext* doc, uint32_t ch) {
  const char* name = nullptr;
  // XML output of an HTML5 page has no DTD that would declare the entity names.
  const bool names_declared = !(doc->html5_document && xml_output(doc));
  if (!option_on(doc, OPT_NUMERIC_ENTITIES) && names_declared) {
    VersionSet versions = doc->lexer != nullptr ? doc->lexer->output_version : 0;
    name = entity_name_for_code(ch, versions);
  }
  if (name == nullptr) {
    put_numeric_reference(doc, ch);
    return;
  }
  buffer_char(&doc->printer, '&');
  buffer_string(&doc->printer, name);
  buffer_char(&doc->printer, ';');
}

// Pure XML output has no DTD that declares nbsp, so only the numeric form keeps it
// well-formed there.
void put_nbsp_reference(DocContext* doc) {
  bool pure_xml = option_on(doc, OPT_OUTPUT_XML) && !option_on(doc, OPT_OUTPUT_XHTML);
  bool numeric = option_on(doc, OPT_NUMERIC_ENTITIES) || option_on(doc, OPT_INPUT_XML) ||
                 pure_xml || (doc->html5_document && xml_output(doc));
  buffer_string(&doc->printer, numeric ? "&#160;" : "&nbsp;");
}

// Punctuation may mark a break position before (class 1) or after (class 2) the character
// `ch` that is put next.
void apply_punctuation_rule(DocContext* doc, int break_class, uint32_t ch) {
  LineBuffer* buffer = &doc->printer;
  if (break_class == 1) {
    buffer->break_pos = buffer->length;
  } else if (break_class == 2) {
    char form[kCharBytesMax];
    buffer->break_pos = buffer->length + static_cast<uint32_t>(put_char_bytes(ch, form));
  }
}

// The last step: what the output encoding can carry is put, the rest becomes a reference.
void put_for_encoding(DocContext* doc, uint32_t ch, PrintMode mode) {
  LineBuffer* buffer = &doc->printer;
  int encoding = option_get(doc, OPT_OUTPUT_ENCODING);
  // A break after punctuation adds white space where the source had none: not in a page
  // whose rendering must stay as it is.
  bool punctuation = option_on(doc, OPT_PUNCTUATION_WRAP) && (mode & PRINT_NO_WRAP) == 0 &&
                     !doc->html5_document;
  switch (encoding) {
    case ENC_UTF8:
    case ENC_UTF16LE:
    case ENC_UTF16BE:
    case ENC_UTF16:
      if (punctuation) {
        apply_punctuation_rule(doc, punctuation_class(ch), ch);
      }
      break;
    case ENC_BIG5:
      if (punctuation) {
        apply_punctuation_rule(doc, big5_punctuation_class(ch), ch);
      }
      break;
    case ENC_LATIN1:
      if (ch > 255) {
        put_reference(doc, ch);
        return;
      }
      if (ch >= 127 && ch <= 159) {
        put_numeric_reference(doc, ch);
        return;
      }
      break;
    case ENC_ASCII:
    case ENC_LATIN0:
    case ENC_MAC:
    case ENC_WIN1252:
    case ENC_IBM858:
      if (option_on(doc, OPT_INPUT_XML)) {
        if (encoding == ENC_ASCII && ch > 127) {
          put_numeric_reference(doc, ch);
          return;
        }
      } else if (encoding == ENC_ASCII && ch != '\t' && (ch < 32 || ch > 126)) {
        put_reference(doc, ch);
        return;
      }
      break;
    default:  // raw, iso2022, shiftjis
      break;
  }
  buffer_char(buffer, ch);
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Blanks after the last line feed at the end of [start, end); -1 when no line feed precedes
// them within the text.
int32_t trailing_blanks(const char* bytes, uint32_t end) {
  uint32_t i = end;
  while (i > 0 && is_blank(bytes[i - 1])) {
    --i;
  }
  if (i == 0 || bytes[i - 1] != '\n') {
    return -1;
  }
  return static_cast<int32_t>(end - i);
}

// How emit_char treats an ASCII byte, as far as putting runs of text at once is concerned.
enum AsciiKind : uint8_t {
  ASCII_PLAIN,      // put as it is in every mode, encoding and option setting
  ASCII_SPACE,      // a break position in wrapped text; a reference with hard spaces
  ASCII_AMPERSAND,  // a reference with quote-ampersand
  ASCII_QUOTE,      // " and ': references with quote-marks
  ASCII_MARKUP,     // < and >: always references outside verbatim text
  ASCII_CONTROL,    // other controls and DEL: some output encodings write references
  ASCII_LINE_FEED,  // the text loop's own business
};

constexpr std::array<AsciiKind, 128> kAsciiKinds = [] {
  std::array<AsciiKind, 128> kinds{};
  for (int c = 0; c < 128; ++c) {
    kinds[c] = c < 0x20 || c == 0x7F ? ASCII_CONTROL : ASCII_PLAIN;
  }
  kinds['\t'] = ASCII_PLAIN;
  kinds['\n'] = ASCII_LINE_FEED;
  kinds[' '] = ASCII_SPACE;
  kinds['&'] = ASCII_AMPERSAND;
  kinds['"'] = ASCII_QUOTE;
  kinds['\''] = ASCII_QUOTE;
  kinds['<'] = ASCII_MARKUP;
  kinds['>'] = ASCII_MARKUP;
  return kinds;
}();

constexpr uint32_t kind_bit(AsciiKind kind) { return uint32_t{1} << kind; }

// The ASCII bytes of one text that emit_char would put into the line buffer unchanged, and
// whether a space among them marks the break position.
struct PlainBytes {
  uint32_t kinds = 0;  // kind_bit of each AsciiKind that is put unchanged
  bool space_breaks = false;
  // Whether characters above 0x7F are put unchanged: with them, UTF-8 sequences of the text
  // go into the line buffer as they stand; no break (U+00A0) has its own flag.
  bool wide = false;
  bool no_break_space = false;
  // The kinds above as 0/1 flags, for the group test, which has no table lookup per byte.
  uint32_t stop_controls = 0;  // controls, DEL, < and >
  uint32_t stop_ampersand = 0;
  uint32_t stop_quotes = 0;
  uint32_t stop_space = 0;

  bool accepts(unsigned char byte) const {
    return byte < 0x80 && (kinds & kind_bit(kAsciiKinds[byte])) != 0;
  }
};

PlainBytes plain_bytes_for(const DocContext* doc, PrintMode mode) {
  PlainBytes plain;
  if ((mode & PRINT_VERBATIM) != 0) {
    plain.kinds = ~kind_bit(ASCII_LINE_FEED);
  } else {
    plain.kinds = kind_bit(ASCII_PLAIN);
    bool space_is_break = (mode & (PRINT_NO_WRAP | PRINT_IN_VALUE)) == 0;
    if (!space_is_break || (mode & PRINT_HARD_SPACES) == 0) {
      plain.kinds |= kind_bit(ASCII_SPACE);
      plain.space_breaks = space_is_break;
    }
    if (!option_on(doc, OPT_QUOTE_AMPERSAND)) {
      plain.kinds |= kind_bit(ASCII_AMPERSAND);
    }
    if (!option_on(doc, OPT_QUOTE_MARKS)) {
      plain.kinds |= kind_bit(ASCII_QUOTE);
    }
  }
  // What emit_char and put_for_encoding put unchanged above 0x7F: everything in verbatim
  // text; otherwise everything in the encodings that write no references, unless punctuation
  // may mark break positions.
  const int encoding = option_get(doc, OPT_OUTPUT_ENCODING);
  const bool punctuation = option_on(doc, OPT_PUNCTUATION_WRAP) && (mode & PRINT_NO_WRAP) == 0 &&
                           !doc->html5_document;
  const bool punctuation_encoding = encoding == ENC_UTF8 || encoding == ENC_UTF16LE ||
                                    encoding == ENC_UTF16BE || encoding == ENC_UTF16 ||
                                    encoding == ENC_BIG5;
  const bool verbatim = (mode & PRINT_VERBATIM) != 0;
  plain.wide = verbatim || (encoding != ENC_LATIN1 && encoding != ENC_ASCII &&
                            !(punctuation && punctuation_encoding));
  plain.no_break_space =
      verbatim || (plain.wide && (encoding == ENC_RAW || !option_on(doc, OPT_QUOTE_NBSP)));
  auto stops = [&](AsciiKind kind) { return (plain.kinds & kind_bit(kind)) == 0 ? 1u : 0u; };
  plain.stop_controls = stops(ASCII_CONTROL) | stops(ASCII_MARKUP);
  plain.stop_ampersand = stops(ASCII_AMPERSAND);
  plain.stop_quotes = stops(ASCII_QUOTE);
  plain.stop_space = stops(ASCII_SPACE);
  return plain;
}

constexpr uint32_t kPlainGroup = 16;
// A run is put in pieces of at most this many bytes, so that a long text that stops early
// does not grow the line buffer to its whole length.
constexpr uint32_t kPlainPiece = 4096;

// Copies one group of bytes into `to` and tells whether every one of them is plain. There is
// no branch per byte, so the compiler writes it as vector code; kept out of line because
// once inlined into the run loop it no longer is.
[[gnu::noinline]] bool copy_plain_group(const char* __restrict bytes, char* __restrict to,
                                        const PlainBytes& plain) {
  // Byte-wide flags combined with & and |, not && and ||: a branch would stop the vector code.
  const auto controls = static_cast<uint8_t>(plain.stop_controls);
  const auto ampersand = static_cast<uint8_t>(plain.stop_ampersand);
  const auto quotes = static_cast<uint8_t>(plain.stop_quotes);
  const auto space = static_cast<uint8_t>(plain.stop_space);
  uint8_t stops = 0;
  for (uint32_t k = 0; k < kPlainGroup; ++k) {
    const auto b = static_cast<uint8_t>(bytes[k]);
    to[k] = static_cast<char>(b);
    const auto control = static_cast<uint8_t>(((b < 0x20) & (b != '\t') & (b != '\n')) |
                                              (b == 0x7F) | (b == '<') | (b == '>'));
    stops |= static_cast<uint8_t>((b >= 0x80) | (b == '\n') | (control & controls) |
                                  ((b == '&') & ampersand) |
                                  (((b == '"') | (b == '\'')) & quotes) | ((b == ' ') & space));
  }
  return stops == 0;
}

// The length of the UTF-8 sequence of a character above 0x7F at bytes[0, available) when it
// is in its shortest form, the one read_utf8 decodes and put_char_bytes writes alike; 0
// otherwise. Forms read_utf8 reads differently (overlong, cut short, leads past 0xF7) are
// left to it.
uint32_t shortest_utf8_length(const char* bytes, uint32_t available) {
  auto byte = [&](uint32_t i) { return static_cast<unsigned char>(bytes[i]); };
  auto continues = [&](uint32_t i) { return (byte(i) & 0xC0) == 0x80; };
  const unsigned char lead = byte(0);
  uint32_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF7 ? 4
                                                   : 0;
  if (length == 0 || length > available) {
    return 0;
  }
  for (uint32_t i = 1; i < length; ++i) {
    if (!continues(i)) {
      return 0;
    }
  }
  // Leads E0 and F0 are overlong below these second bytes.
  if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xF0 && byte(1) < 0x90)) {
    return 0;
  }
  return length;
}

// The length of the character above 0x7F at `bytes` when emit_char would put it unchanged;
// 0 when it needs the full path.
uint32_t plain_wide_length(const PlainBytes& plain, const char* bytes, uint32_t available) {
  if (!plain.wide) {
    return 0;
  }
  uint32_t length = shortest_utf8_length(bytes, available);
  bool no_break_space = length == 2 && static_cast<unsigned char>(bytes[0]) == 0xC2 &&
                        static_cast<unsigned char>(bytes[1]) == 0xA0;
  return no_break_space && !plain.no_break_space ? 0 : length;
}

// Puts the longest run of plain characters at `bytes` that still fits before the line
// would wrap, exactly as emit_char would one by one (no wrap decision falls inside it);
// returns its length in bytes, 0 when the first character needs the full path.
uint32_t put_plain_run(DocContext* doc, const PlainBytes& plain, const char* bytes,
                       uint32_t available) {
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (!plain.accepts(first) && !(first >= 0x80 && plain.wide)) {
    return 0;
  }
  const uint32_t room = room_before_wrap(doc);
  const uint32_t limit = std::min(available, kPlainPiece);
  LineBuffer* buffer = &doc->printer;
  if (buffer->length + limit >= buffer->capacity) {
    grow_line_buffer(buffer, buffer->length + limit);
  }
  char* to = buffer->bytes.data() + buffer->length;
  uint32_t count = 0;  // bytes
  uint32_t chars = 0;
  // A group that holds a byte that is not plain is written all the same; the bytes past the
  // run lie beyond the line's length and are overwritten later.
  bool stopped = false;
  while (!stopped && count < limit && chars < room) {
    if (count + kPlainGroup <= limit && chars + kPlainGroup <= room &&
        copy_plain_group(bytes + count, to + count, plain)) {
      count += kPlainGroup;
      chars += kPlainGroup;
      continue;
    }
    // Character by character through the group that held a stop.
    for (const uint32_t group_end = count + kPlainGroup;
         count < group_end && count < limit && chars < room; ++chars) {
      const auto byte = static_cast<unsigned char>(bytes[count]);
      if (plain.accepts(byte)) {
        to[count++] = static_cast<char>(byte);
        continue;
      }
      const uint32_t length = byte >= 0x80 ? plain_wide_length(plain, bytes + count, limit - count)
                                           : 0;
      if (length == 0) {
        stopped = true;
        break;
      }
      std::memcpy(to + count, bytes + count, length);
      count += length;
    }
  }
  if (plain.space_breaks) {
    // The last space of the run is the last one emit_char would have marked.
    for (uint32_t i = count; i > 0; --i) {
      if (bytes[i - 1] == ' ') {
        buffer->break_pos = buffer->length + i - 1;
        break;
      }
    }
  }
  buffer->length += count;
  buffer->columns += chars;
  return count;
}

// Blanks starting at `pos`; -1 when pos is outside the text or there are none.
int32_t leading_blanks(const char* bytes, uint32_t pos, uint32_t end) {
  uint32_t i = pos;
  while (i < end && is_blank(bytes[i])) {
    ++i;
  }
  return i > pos ? static_cast<int32_t>(i - pos) : -1;
}

}  // namespace

NodeText node_text(const DocContext* doc, const Node* node) {
  NodeText text;
  const Lexer* lexer = doc->lexer;
  if (lexer == nullptr || lexer->text_buf == nullptr || node->text_end <= node->text_start ||
      node->text_end > lexer->text_length) {
    return text;
  }
  text.bytes = lexer->text_buf + node->text_start;
  text.length = node->text_end - node->text_start;
  return text;
}

uint32_t read_utf8(const char* bytes, uint32_t* pos, uint32_t end) {
  auto byte = [&](uint32_t i) { return static_cast<unsigned char>(bytes[i]); };
  uint32_t first = byte(*pos);
  ++*pos;
  int count = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
  if (first < 0x80 || count == 0) {
    return first < 0x80 ? first : 0xFFFD;
  }
  uint32_t value = first & (0x3F >> count);
  for (int i = 0; i < count; ++i) {
    if (*pos >= end || (byte(*pos) & 0xC0) != 0x80) {
      return 0xFFFD;
    }
    value = (value << 6) | (byte(*pos) & 0x3F);
    ++*pos;
  }
  return value;
}

void put_name(DocContext* doc, const char* name, bool upper) {
  if (name == nullptr) {
    return;
  }
  LineBuffer* buffer = &doc->printer;
  // Names are almost always ASCII: those bytes go straight in, without decoding byte by byte.
  const char* at = name;
  while (static_cast<unsigned char>(*at) - 1u < 0x7Fu) {
    ++at;
  }
  const auto ascii = static_cast<uint32_t>(at - name);
  buffer_utf8(buffer, name, ascii, ascii);
  if (upper) {
    char* put = buffer->bytes.data() + buffer->length - ascii;
    for (uint32_t i = 0; i < ascii; ++i) {
      if (put[i] >= 'a' && put[i] <= 'z') {
        put[i] = static_cast<char>(put[i] - ('a' - 'A'));
      }
    }
  }
  uint32_t end = static_cast<uint32_t>(std::strlen(at));
  for (uint32_t pos = 0; pos < end;) {
    uint32_t ch = read_utf8(at, &pos, end);
    if (upper && ch >= 'a' && ch <= 'z') {
      ch -= 'a' - 'A';
    }
    buffer_char(buffer, ch);
  }
}

void emit_char(DocContext* doc, uint32_t ch, PrintMode mode) {
  LineBuffer* buffer = &doc->printer;
  if (ch == ' ' && (mode & (PRINT_NO_WRAP | PRINT_VERBATIM | PRINT_IN_VALUE)) == 0) {
    if ((mode & PRINT_HARD_SPACES) != 0) {
      put_nbsp_reference(doc);
      return;
    }
    // A line that wraps here loses the space.
    buffer->break_pos = buffer->length;
  }
  if ((mode & PRINT_VERBATIM) != 0) {
    buffer_char(buffer, ch);
    return;
  }
  switch (ch) {
    case '<': buffer_string(buffer, "&lt;"); return;
    case '>': buffer_string(buffer, "&gt;"); return;
    case '&':
      if (option_on(doc, OPT_QUOTE_AMPERSAND)) {
        buffer_string(buffer, "&amp;");
        return;
      }
      break;
    case '"':
      if (option_on(doc, OPT_QUOTE_MARKS)) {
        buffer_string(buffer, "&quot;");
        return;
      }
      break;
    case '\'':
      if (option_on(doc, OPT_QUOTE_MARKS)) {
        buffer_string(buffer, "&#39;");
        return;
      }
      break;
    case 0xA0:
      if (option_get(doc, OPT_OUTPUT_ENCODING) == ENC_RAW) {
        break;
      }
      if (option_on(doc, OPT_QUOTE_NBSP)) {
        put_nbsp_reference(doc);
      } else {
        buffer_char(buffer, ch);
      }
      return;
    default: break;
  }
  put_for_encoding(doc, ch, mode);
}

int32_t emit_text_counted(DocContext* doc, PrintMode mode, int32_t indent, Node* node) {
  NodeText text = node_text(doc, node);
  const char* bytes = text.bytes;
  uint32_t end = text.length;
  bool verbatim = (mode & PRINT_VERBATIM) != 0;
  int32_t trailing = verbatim && bytes != nullptr ? trailing_blanks(bytes, end) : -1;
  if (bytes == nullptr) {
    return trailing;
  }
  if (trailing > 0) {
    end -= static_cast<uint32_t>(trailing);
  }
  auto leading = [&](uint32_t pos) { return verbatim ? leading_blanks(bytes, pos, end) : -1; };
  uint32_t pos = skip_reindent(0, end, indent, leading(0));
  const PlainBytes plain = plain_bytes_for(doc, mode);
  while (pos < end) {
    if (uint32_t run = put_plain_run(doc, plain, bytes + pos, end - pos); run > 0) {
      pos += run;
      continue;
    }
    wrap_if_full(doc, indent);
    if (bytes[pos] == '\n') {
      write_line_break(doc, indent);
      // The blanks that carried the old indentation give way to the printer's own.
      pos = skip_reindent(pos, end, indent, leading(pos + 1)) + 1;
      continue;
    }
    emit_char(doc, read_utf8(bytes, &pos, end), mode);
  }
  return trailing;
}

void emit_raw_text(DocContext* doc, const Node* node, bool drop_final_line_feed) {
  NodeText text = node_text(doc, node);
  uint32_t end = text.length;
  if (drop_final_line_feed && end > 0 && text.bytes[end - 1] == '\n') {
    --end;
  }
  LineBuffer* buffer = &doc->printer;
  for (uint32_t pos = 0; pos < end;) {
    const auto byte = static_cast<unsigned char>(text.bytes[pos]);
    if (byte == '\n') {
      // The next line starts at column 0: the text's own blanks are its indentation.
      write_line_break(doc, 0);
      ++pos;
      continue;
    }
    // The run up to the next line feed goes in as it stands, but for sequences that
    // read_utf8 reads otherwise than their bytes.
    uint32_t run = pos;
    uint32_t chars = 0;
    for (; run < end && text.bytes[run] != '\n'; ++chars) {
      if (static_cast<unsigned char>(text.bytes[run]) < 0x80) {
        ++run;
        continue;
      }
      const uint32_t length = shortest_utf8_length(text.bytes + run, end - run);
      if (length == 0) {
        break;
      }
      run += length;
    }
    buffer_utf8(buffer, text.bytes + pos, run - pos, chars);
    pos = run;
    if (pos < end && text.bytes[pos] != '\n') {
      buffer_char(buffer, read_utf8(text.bytes, &pos, end));
    }
  }
}

void emit_text(DocContext* doc, PrintMode mode, int32_t indent, Node* node) {
  emit_text_counted(doc, mode, indent, node);
}

}  // namespace velk
