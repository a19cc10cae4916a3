// Decoding a whole document into UTF-8, with the position of every bad sequence.
#include "lib/pipeline/code_points.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "lib/context/doc_context.h"
#include "lib/io/byte_buffer.h"
#include "lib/io/input_stream.h"
#include "lib/io/single_byte.h"
#include "lib/io/utf16.h"
#include "lib/io/utf8.h"
#include "lib/lexer/lexer.h"
#include "lib/report/reporter.h"
#include "lib/report/stream_hooks.h"

namespace velk {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Appends c in UTF-8; a lone surrogate keeps its three-byte form, as the HTML5 tokenizer
// reads it.
void append_code_point(std::string* out, char32_t c) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Reports bad input at its line and column in the decoded text, counted as the parser counts
// them: CR, LF and CR LF each end a line, and a column is a character, not a byte. Positions
// are found by scanning forward from the last report, so a document with many bad bytes is
// still scanned once.
class BadInputReporter {
 public:
  BadInputReporter(DocContext* doc, const std::string& text) : doc_(doc), text_(text) {}

  void report(MessageCode code, uint32_t value) {
    for (; scanned_ < text_.size(); ++scanned_) {
      const auto c = static_cast<unsigned char>(text_[scanned_]);
      if (c == '\n' && scanned_ > 0 && text_[scanned_ - 1] == '\r') {
        continue;  // the LF of a CR LF: the CR already ended the line
      }
      if (c == '\n' || c == '\r') {
        ++line_;
        column_ = 1;
      } else if ((c & 0xC0) != 0x80) {
        ++column_;
      }
    }
    if (doc_->lexer != nullptr) {
      doc_->lexer->token_line = line_;
      doc_->lexer->token_column = column_;
    }
    report_char_problem(doc_, code, value, false);
  }

 private:
  DocContext* doc_;
  const std::string& text_;
  size_t scanned_ = 0;
  int line_ = 1;
  int column_ = 1;
};

// Valid UTF-8, nearly every document, is already the text: it is taken over as it is. Only
// from the first bad sequence on is a copy written, with U+FFFD for each bad one.
std::string decode_utf8(DocContext* doc, std::string bytes) {
  std::string out;
  bool copying = false;
  BadInputReporter bad(doc, out);
  const size_t size = bytes.size();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < size;) {
    // Runs of ASCII, most of a document, are passed eight bytes at a time.
    size_t run = i;
    uint64_t word = 0;
    while (size - run >= sizeof word &&
           (std::memcpy(&word, data + run, sizeof word), (word & 0x8080808080808080ULL) == 0)) {
      run += sizeof word;
    }
    while (run < size && data[run] < 0x80) {
      ++run;
    }
    if (run > i) {
      if (copying) {
        out.append(bytes, i, run - i);
      }
      i = run;
      continue;
    }
    // The string's own NUL ends the following bytes at its end.
    const Utf8Decoded seq = utf8_decode_seq(data[i], bytes.c_str() + i + 1, nullptr);
    const size_t count = seq.count > 0 ? static_cast<size_t>(seq.count) : 1;
    if (seq.error) {
      if (!copying) {
        out.reserve(size + size / 8);
        out.assign(bytes, 0, i);
        copying = true;
      }
      bad.report(MSG_BAD_UTF8_BYTES, static_cast<uint32_t>(seq.value));
      append_code_point(&out, kReplacement);
    } else if (copying) {
      // A sequence without error is the shortest form of its character: its bytes are it.
      out.append(bytes, i, count);
    }
    i += count;
  }
  if (copying) {
    return out;
  }
  return bytes;
}

void decode_utf16(DocContext* doc, const std::string& bytes, bool little_endian, std::string* out) {
  BadInputReporter bad(doc, *out);
  auto unit_at = [&](size_t i) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    return little_endian ? static_cast<int>(b0 + 256 * b1) : static_cast<int>(256 * b0 + b1);
  };
  const size_t size = bytes.size();
  size_t i = 0;
  for (; i + 1 < size; i += 2) {
    const int unit = unit_at(i);
    if (is_lead_surrogate(unit) && i + 3 < size && is_trail_surrogate(unit_at(i + 2))) {
      append_code_point(out, static_cast<char32_t>(join_surrogates(unit_at(i + 2), unit)));
      i += 2;
    } else if (is_lead_surrogate(unit) || is_trail_surrogate(unit)) {
      bad.report(MSG_BAD_UTF16_PAIR, static_cast<uint32_t>(unit));
      append_code_point(out, kReplacement);
    } else {
      append_code_point(out, static_cast<char32_t>(unit));
    }
  }
  if (i < size) {
    append_code_point(out, kReplacement);  // half a unit at the end
  }
}

// A single-byte code page through `map` (a byte 0x80 or above in, its character out).
template <typename Map>
void decode_single_byte(const std::string& bytes, Map map, std::string* out) {
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x80) {
      out->push_back(byte);
    } else {
      append_code_point(out, static_cast<char32_t>(map(b)));
    }
  }
}

int win1252_or_c1(int b) {
  const int mapped = decode_win1252(b);
  return mapped != 0 ? mapped : b;
}

// The double-byte and escape encodings keep the input stream's own forms.
void decode_through_stream(DocContext* doc, const std::string& bytes, EncodingId encoding,
                           std::string* out) {
  ByteBuffer buffer;
  byte_buffer_attach(&buffer, bytes.data(), static_cast<uint32_t>(bytes.size()));
  InputStream* stream = open_buffer_input(stream_hooks(doc), &buffer, encoding);
  for (int c = decode_next_char(stream); c >= 0; c = decode_next_char(stream)) {
    append_code_point(out, static_cast<char32_t>(c));
  }
  close_input_stream(stream, false);
}

}  // namespace

std::string decode_to_utf8(DocContext* doc, std::string bytes, EncodingId encoding) {
  if (encoding == ENC_UTF8) {
    return decode_utf8(doc, std::move(bytes));
  }
  std::string out;
  out.reserve(bytes.size());
  switch (encoding) {
    case ENC_UTF16LE: decode_utf16(doc, bytes, true, &out); break;
    case ENC_UTF16BE:
    case ENC_UTF16: decode_utf16(doc, bytes, false, &out); break;
    case ENC_ASCII:
    case ENC_LATIN1:
    case ENC_WIN1252: decode_single_byte(bytes, win1252_or_c1, &out); break;
    case ENC_LATIN0: decode_single_byte(bytes, decode_latin0, &out); break;
    case ENC_MAC: decode_single_byte(bytes, decode_mac, &out); break;
    case ENC_IBM858: decode_single_byte(bytes, decode_ibm858, &out); break;
    case ENC_RAW: decode_single_byte(bytes, [](int b) { return b; }, &out); break;
    default: decode_through_stream(doc, bytes, encoding, &out); break;
  }
  return out;
}

}  // namespace velk
