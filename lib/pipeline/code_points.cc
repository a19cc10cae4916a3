// Decoding a whole document into code points, with the position of every bad sequence.
#include "lib/pipeline/code_points.h"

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

// Reports bad input at its line and column in the decoded text, counted as the parser counts
// them: CR, LF and CR LF each end a line. Positions are found by scanning forward from the
// last report, so a document with many bad bytes is still scanned once.
class BadInputReporter {
 public:
  BadInputReporter(DocContext* doc, const std::u32string& text) : doc_(doc), text_(text) {}

  void report(MessageCode code, uint32_t value) {
    for (; scanned_ < text_.size(); ++scanned_) {
      const char32_t c = text_[scanned_];
      if (c == '\n' && scanned_ > 0 && text_[scanned_ - 1] == '\r') {
        continue;  // the LF of a CR LF: the CR already ended the line
      }
      if (c == '\n' || c == '\r') {
        ++line_;
        column_ = 1;
      } else {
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
  const std::u32string& text_;
  size_t scanned_ = 0;
  int line_ = 1;
  int column_ = 1;
};

void decode_utf8(DocContext* doc, const std::string& bytes, std::u32string* out) {
  BadInputReporter bad(doc, *out);
  const size_t size = bytes.size();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < size;) {
    // Runs of ASCII, most of a document, are widened in one go.
    size_t run = i;
    while (run < size && data[run] < 0x80) {
      ++run;
    }
    if (run > i) {
      out->append(data + i, data + run);
      i = run;
      continue;
    }
    // The string's own NUL ends the following bytes at its end.
    const Utf8Decoded seq = utf8_decode_seq(data[i], bytes.c_str() + i + 1, nullptr);
    i += seq.count > 0 ? static_cast<size_t>(seq.count) : 1;
    if (seq.error) {
      bad.report(MSG_BAD_UTF8_BYTES, static_cast<uint32_t>(seq.value));
      out->push_back(kReplacement);
    } else {
      out->push_back(static_cast<char32_t>(seq.value));
    }
  }
}

void decode_utf16(DocContext* doc, const std::string& bytes, bool little_endian,
                  std::u32string* out) {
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
      out->push_back(static_cast<char32_t>(join_surrogates(unit_at(i + 2), unit)));
      i += 2;
    } else if (is_lead_surrogate(unit) || is_trail_surrogate(unit)) {
      bad.report(MSG_BAD_UTF16_PAIR, static_cast<uint32_t>(unit));
      out->push_back(kReplacement);
    } else {
      out->push_back(static_cast<char32_t>(unit));
    }
  }
  if (i < size) {
    out->push_back(kReplacement);  // half a unit at the end
  }
}

// A single-byte code page through `map` (a byte 0x80 or above in, its character out).
template <typename Map>
void decode_single_byte(const std::string& bytes, Map map, std::u32string* out) {
  out->resize(bytes.size());
  char32_t* next = out->data();
  for (char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    *next++ = b < 0x80 ? b : static_cast<char32_t>(map(b));
  }
}

int win1252_or_c1(int b) {
  const int mapped = decode_win1252(b);
  return mapped != 0 ? mapped : b;
}

// The double-byte and escape encodings keep the input stream's own forms.
void decode_through_stream(DocContext* doc, const std::string& bytes, EncodingId encoding,
                           std::u32string* out) {
  ByteBuffer buffer;
  byte_buffer_attach(&buffer, bytes.data(), static_cast<uint32_t>(bytes.size()));
  InputStream* stream = open_buffer_input(stream_hooks(doc), &buffer, encoding);
  for (int c = decode_next_char(stream); c >= 0; c = decode_next_char(stream)) {
    out->push_back(static_cast<char32_t>(c));
  }
  close_input_stream(stream, false);
}

}  // namespace

std::u32string decode_to_code_points(DocContext* doc, const std::string& bytes,
                                     EncodingId encoding) {
  std::u32string out;
  out.reserve(bytes.size());
  switch (encoding) {
    case ENC_UTF8: decode_utf8(doc, bytes, &out); break;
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
