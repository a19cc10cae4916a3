/*
 * Checks the decoding of whole documents into UTF-8, and that peeking at an input stream consumes
 * nothing. The tests share a fixture whose context writes its messages into a string. The decoder
 * stores the position of a bad sequence in the context's lexer before reporting it, so the string
 * shows both the message and its place.
 */
#include "lib/pipeline/code_points.h"

#include <string>

#include <gtest/gtest.h>

#include "lib/context/doc_context.h"
#include "lib/io/input_bytes.h"
#include "lib/io/input_stream.h"
#include "lib/io/output_stream.h"
#include "lib/lexer/lexer.h"
#include "lib/pipeline/context_create.h"
#include "lib/report/stream_hooks.h"

namespace velk {
namespace {

class CodePoints : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_ = context_create();
    doc_->diagnostics_out = open_string_output(&diagnostics_, ENC_ASCII, NEWLINE_LF);
    doc_->lexer = &lexer_;
    doc_->document = &lexer_;
  }
  // The lexer is a member of the fixture, so the context must let go of it before it is released.
  void TearDown() override {
    doc_->lexer = nullptr;
    doc_->document = nullptr;
    context_release(doc_);
  }

  DocContext* doc_ = nullptr;
  Lexer lexer_;
  std::string diagnostics_;
};

struct DecodeCase {
  EncodingId encoding;
  std::string bytes;
  std::string expected;  // UTF-8
  const char* messages;
};

// Nothing is folded or dropped: CR, tabs and controls reach the parser as they are; bad
// sequences are reported where the parser will count them.
TEST_F(CodePoints, DecodesEveryEncodingAndReportsBadInputInPlace) {
  const DecodeCase cases[] = {
      {ENC_UTF8, "a\tb\r\nc\x01", "a\tb\r\nc\x01", ""},
      {ENC_UTF8, "caf\xc3\xa9 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xf0\x9f\x98\x80", ""},
      {ENC_UTF8, "ab\r\ncd\rx\xff", "ab\r\ncd\rx\xef\xbf\xbd",
       "line 3 column 2 - Warning: replacing invalid UTF-8 bytes (char. code U+00FF)\n"},
      {ENC_UTF8, "0123456789abcdefg\xff-", "0123456789abcdefg\xef\xbf\xbd-",
       "line 1 column 18 - Warning: replacing invalid UTF-8 bytes (char. code U+00FF)\n"},
      {ENC_UTF8, "\xc3(", "\xef\xbf\xbd(",
       "line 1 column 1 - Warning: replacing invalid UTF-8 bytes (char. code U+0003)\n"},
      {ENC_WIN1252, "\x80\x81\x93\xe9", "\u20AC\u0081\u201C\u00E9", ""},
      {ENC_LATIN1, "\x93\xe9", "\u201C\u00E9", ""},
      {ENC_LATIN0, "\xa4\x80", "\u20AC\u0080", ""},
      {ENC_RAW, "\x93", "\u0093", ""},
      {ENC_UTF16LE, std::string("a\0\x3d\xd8\x00\xde", 6), "a\xf0\x9f\x98\x80", ""},
      {ENC_UTF16BE, std::string("\xd8\x00\x00\x41\x00", 5), "\uFFFDA\uFFFD",
       "line 1 column 1 - Warning: replacing invalid UTF-16 surrogate pair (char. code U+D800)\n"},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    // All rows share one context, so messages of the row before must go first.
    diagnostics_.clear();
    EXPECT_EQ(decode_to_utf8(doc_, c.bytes, c.encoding), c.expected);
    EXPECT_EQ(diagnostics_, c.messages);
  }
}

TEST_F(CodePoints, PeekLeavesEveryByteToBeRead) {
  const std::string bytes = "<!DOCTYPE html><p>text";
  ByteBuffer buffer;
  byte_buffer_attach(&buffer, bytes.data(), static_cast<uint32_t>(bytes.size()));
  InputStream* stream = open_buffer_input(stream_hooks(doc_), &buffer, ENC_UTF8);
  EXPECT_EQ(peek_input_bytes(stream, 9), "<!DOCTYPE");
  // Asking for 100 bytes of a 22-byte document gives just those 22, again from the first one.
  EXPECT_EQ(peek_input_bytes(stream, 100), bytes);
  EXPECT_EQ(read_input_bytes(stream), bytes);
  EXPECT_EQ(read_input_bytes(stream), "");
  close_input_stream(stream, false);
}

}  // namespace
}  // namespace velk
