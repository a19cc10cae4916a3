/*
 * These tests run literal bytes through a buffer-backed InputStream and compare the decoded
 * characters, the position counters and the diagnostic text with expected values. Characters come
 * out of stream_get_char, while problems travel through the stream's hooks into the document
 * context, which writes them to a string. The fixture owns that context, the string and a
 * DocumentState that supplies message positions. Table-driven tests open a new stream for each row
 * but share one context, so diagnostics and option changes last until the test clears or ends
 * them.
 */
#include "lib/io/input_stream.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/output_stream.h"
#include "lib/lexer/lexer.h"
#include "lib/pipeline/context_create.h"
#include "lib/report/stream_hooks.h"

namespace velk {
namespace {

// A context as the program makes it, with its diagnostics captured and a lexer so that
// messages carry the position the stream gives them.
class InputFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_ = context_create();
    doc_->diagnostics_out = open_string_output(&diagnostics_, ENC_ASCII, NEWLINE_LF);
    doc_->document = &lexer_;
  }
  // lexer_ is a member of the fixture, not something the context made, so its pointer is taken out
  // before the context is released. The input pointer is cleared as well, so that release starts
  // with neither attached.
  void TearDown() override {
    doc_->document = nullptr;
    doc_->input = nullptr;
    context_release(doc_);
  }

  // Every character stream_get_char gives for `bytes`, after an optional byte-order check.
  std::vector<int> read_all(EncodingId encoding, const std::string& bytes, int* bom = nullptr) {
    ByteBuffer buffer;
    byte_buffer_attach(&buffer, bytes.data(), static_cast<uint32_t>(bytes.size()));
    InputStream* stream = open_buffer_input(stream_hooks(doc_), &buffer, encoding);
    // The context refers to the stream only while it is being read; the pointer is cleared again
    // before the stream is released.
    doc_->input = stream;
    if (bom != nullptr) {
      *bom = detect_bom(stream);
      // The mark decides how the rest is decoded: decode_next_char looks at enc_id on every call,
      // so the change takes effect from the first character. Any mismatch has by then been
      // reported against the configured encoding.
      if (*bom != -1) {
        stream->enc_id = static_cast<EncodingId>(*bom);
      }
    }
    std::vector<int> chars;
    for (int c; (c = stream_get_char(stream)) != -1;) {
      chars.push_back(c);
    }
    doc_->input = nullptr;
    release_input_stream(stream);
    return chars;
  }

  DocContext* doc_ = nullptr;
  DocumentState lexer_;
  std::string diagnostics_;
};

using InputStreamDecoding = InputFixture;

// Some rows show rules that are easy to break. In ISO-2022, the bytes 0x30 0x21 after ESC $ B come
// out as 0xB0 0xA1, because two-byte set bytes gain bit 7 while ESC does not. In Shift_JIS, 0xB1
// stands alone but 0x82 0xA0 joins to 0x82A0. In UTF-16, a lead surrogate followed by 0x0041 loses
// both units, so only B survives. Byte 0x80 becomes the euro sign with a warning in Latin-1,
// silently in Windows-1252, and stays 0x80 in raw input.
TEST_F(InputStreamDecoding, EachEncodingGivesItsCharactersAndMessages) {
  struct Case {
    EncodingId encoding;
    std::string bytes;
    std::vector<int> chars;
    const char* messages;
  };
  // clang-format off
  const Case cases[] = {
      {ENC_LATIN1, "a\x80", {'a', 0x20AC}, "line 1 column 2 - Warning: replacing invalid character code 128\n"},
      {ENC_ASCII, "\x9D", {}, "line 1 column 1 - Warning: discarding invalid character code 157\n"},
      {ENC_WIN1252, "\x80\x99", {0x20AC, 0x2122}, ""},
      {ENC_WIN1252, "a\x81z", {'a', 'z'}, "line 1 column 2 - Warning: discarding invalid character code 129\n"},
      {ENC_MAC, "\x80\xDB\xF0", {0xC4, 0x20AC, 0xF8FF}, ""},
      {ENC_IBM858, "\x80\xD5", {0xC7, 0x20AC}, ""},
      {ENC_LATIN0, "\xA4\xBE\xE9", {0x20AC, 0x178, 0xE9}, ""},
      {ENC_LATIN0, "\x85", {0x2026}, "line 1 column 1 - Warning: replacing invalid character code 133\n"},
      {ENC_RAW, "\x80\xE9", {0x80, 0xE9}, ""},
      {ENC_UTF8, "\xC3\xA9", {0xE9}, ""},
      {ENC_UTF8, "\xED\xA0\x80", {0xD800}, ""},
      {ENC_UTF8, "\xF0\x9F\x98\x80", {0x1F600}, ""},
      {ENC_UTF8, "\xC0\x80", {0xFFFD}, "line 1 column 1 - Warning: replacing invalid UTF-8 bytes (char. code U+0000)\n"},
      {ENC_UTF8, "x\xEF\xBF\xBF", {'x', 0xFFFD}, "line 1 column 2 - Warning: replacing invalid UTF-8 bytes (char. code U+FFFF)\n"},
      {ENC_UTF8, "\xC3" "A", {0xFFFD, 'A'}, "line 1 column 1 - Warning: replacing invalid UTF-8 bytes (char. code U+0003)\n"},
      {ENC_UTF8, "\x80", {0xFFFD}, "line 1 column 1 - Warning: replacing invalid UTF-8 bytes (char. code U+0080)\n"},
      {ENC_UTF8, "\xE4\xB8", {0xFFFD}, "line 1 column 1 - Warning: replacing invalid UTF-8 bytes (char. code U+0138)\n"},
      {ENC_UTF16BE, std::string("\xD8\x3D\xDE\x00", 4), {0x1F600}, ""},
      {ENC_UTF16LE, std::string("\x3D\xD8\x00\xDE" "A\0", 6), {0x1F600, 'A'}, ""},
      {ENC_UTF16, std::string("\xD8\x00\x00\x41\x00\x42", 6), {'B'}, "Warning: discarding invalid UTF-16 surrogate pair (char. code U+D800)\n"},
      {ENC_UTF16BE, std::string("\xDC\x00", 2), {0xDC00}, ""},
      {ENC_UTF16BE, std::string("\x00\x80", 2), {0x20AC}, "line 1 column 1 - Warning: replacing invalid character code 128\n"},
      {ENC_UTF16LE, std::string("A", 1), {}, ""},
      {ENC_BIG5, "\xA4\xA4" "a", {0xA4A4, 'a'}, ""},
      {ENC_SHIFTJIS, "\xB1\x82\xA0", {0xB1, 0x82A0}, ""},
      {ENC_ISO2022, "\x1B$B0!\x1B(B", {27, '$', 'B', 0xB0, 0xA1, 27, '(', 'B'}, ""},
      {ENC_ISO2022, "\x1B$(D!", {27, '$', '(', 'D', 0xA1}, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Names the encoding and bytes of the row in a failure, since all rows share the same two
    // expectations.
    SCOPED_TRACE(std::string(encoding_option_name(c.encoding)) + " " +
                 testing::PrintToString(c.bytes));
    diagnostics_.clear();
    // A message without its own position keeps the lexer's, which this marks.
    lexer_.token_line = 0;
    // With line and column at zero, the surrogate pair message is expected without a position:
    // join_utf16_pair reports without calling mark_char_position first. A position left by an
    // earlier row would otherwise show up in it.
    lexer_.token_column = 0;
    EXPECT_EQ(read_all(c.encoding, c.bytes), c.chars);
    EXPECT_EQ(diagnostics_, c.messages);
  }
}

// Each read provokes a different StreamProblem, and the shared context gathers them: together they
// must fill the low four bits of char_help. The second 0xD800 is consumed as the failed trail of
// the first, so that input counts as one warning, not two.
TEST_F(InputStreamDecoding, ProblemsSetTheirHelpBits) {
  read_all(ENC_LATIN1, "\x80");
  read_all(ENC_WIN1252, "\x81");
  read_all(ENC_UTF8, "\xFF");
  read_all(ENC_UTF16BE, std::string("\xD8\x00\xD8\x00", 4));
  EXPECT_EQ(doc_->char_help, 0xFu);
  EXPECT_EQ(doc_->warning_count, 4u);
}

// A lone CR pushes the character after it back undelivered, which explains the odd rows: a tab or
// NUL read that way skips expansion and dropping. In CR CR LF the second CR is popped and folds
// with the LF, giving two newlines. A tab fills up to the next multiple of the tab size: after one
// letter it gives 7 spaces, after eight letters a full 8.
TEST_F(InputStreamDecoding, NewlinesTabsAndControlsAreFolded) {
  struct Case {
    std::string bytes;
    std::vector<int> chars;
  };
  // clang-format off
  const Case cases[] = {
      {"a\r\nb", {'a', '\n', 'b'}},
      {"a\rb", {'a', '\n', 'b'}},
      {"a\nb", {'a', '\n', 'b'}},
      {"\r\r", {'\n', '\n'}},
      {"\r\r\nx\r\r\r", {'\n', '\n', 'x', '\n', '\n', '\n'}},
      {"\r\t", {'\n', '\t'}},  // what follows a lone CR comes back as decoded
      {std::string("\r\0", 2), {'\n', 0}},
      {std::string("a\0\fb\x1B", 5), {'a', 'b', 27}},
      {"a\tb", {'a', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 'b'}},
      {"abcdefgh\tb", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 'b'}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(read_all(ENC_LATIN1, c.bytes), c.chars);
  }
  // A tab size of 0 must not reach the modulo in deliver_tab; the tab then counts as one space.
  // The option is set before read_all builds the hooks for its new stream.
  option_set_int(doc_, OPT_TAB_SIZE, 0);
  EXPECT_EQ(read_all(ENC_LATIN1, "a\tb"), (std::vector<int>{'a', ' ', 'b'}));
  // Nothing clears the diagnostics in this test, so this covers every row: control characters are
  // dropped without a message.
  EXPECT_EQ(diagnostics_, "");
}

TEST_F(InputStreamDecoding, TracksLineAndColumn) {
  std::string bytes = "a\tb\r\nc\x1B";
  ByteBuffer buffer;
  byte_buffer_attach(&buffer, bytes.data(), static_cast<uint32_t>(bytes.size()));
  InputStream* stream = open_buffer_input(stream_hooks(doc_), &buffer, ENC_ASCII);
  std::string positions;
  // The tab is met at column 2 and gives 7 spaces, each its own entry from 1:3 to 1:9. CR LF is
  // delivered once and so adds the single entry 2:1.
  for (int c; (c = stream_get_char(stream)) != -1;) {
    positions += std::to_string(stream->line_no) + ":" + std::to_string(stream->col_no) + " ";
  }
  // After each character: the position of the next one. "b" sits in column 9; ESC takes none.
  EXPECT_EQ(positions, "1:2 1:3 1:4 1:5 1:6 1:7 1:8 1:9 1:10 2:1 2:2 2:2 ");
  release_input_stream(stream);
}

TEST_F(InputStreamDecoding, PushedBackCharactersComeBackLastFirstWithPositions) {
  std::string bytes = "ab\ncd";
  ByteBuffer buffer;
  byte_buffer_attach(&buffer, bytes.data(), static_cast<uint32_t>(bytes.size()));
  InputStream* stream = open_buffer_input(stream_hooks(doc_), &buffer, ENC_ASCII);
  std::vector<int> read;
  for (int i = 0; i < 4; ++i) {
    read.push_back(stream_get_char(stream));
  }
  EXPECT_EQ(stream->line_no, 2);
  EXPECT_EQ(stream->col_no, 2);
  stream_unget_char('c', stream);
  // Pushing back the end marker changes neither the stack nor the column, so callers may return
  // whatever they read without checking for the end.
  stream_unget_char(-1, stream);
  EXPECT_EQ(stream->col_no, 1);
  EXPECT_EQ(stream_get_char(stream), 'c');
  EXPECT_EQ(stream->col_no, 2);
  // More pushes than the first five entries make the stack grow.
  for (int ch : {'1', '2', '3', '4', '5', '6', '7'}) {
    // The stack keeps one entry spare, so the fifth push already grows it from 5 to 6, and the
    // seventh leaves room for 8. The column goes from 2 to 1 on the first push and stays there, as
    // it never drops below 1.
    stream_unget_char(ch, stream);
  }
  std::string back;
  for (int i = 0; i < 7; ++i) {
    back.push_back(static_cast<char>(stream_get_char(stream)));
  }
  EXPECT_EQ(back, "7654321");
  // The flag must fall with the last pop, since it is what sends the next read back to the source,
  // where d is still waiting.
  EXPECT_FALSE(stream->has_pushed);
  EXPECT_EQ(stream_get_char(stream), 'd');
  EXPECT_EQ(stream_get_char(stream), -1);
  release_input_stream(stream);
}

TEST_F(InputStreamDecoding, PushingBackSeveralCharactersRestoresTheirColumns) {
  std::string bytes = "x</b>y";
  ByteBuffer buffer;
  byte_buffer_attach(&buffer, bytes.data(), static_cast<uint32_t>(bytes.size()));
  InputStream* stream = open_buffer_input(stream_hooks(doc_), &buffer, ENC_ASCII);
  for (int i = 0; i < 5; ++i) {
    stream_get_char(stream);
  }
  EXPECT_EQ(stream->col_no, 6);
  // Pushed in reverse of reading order, so that < ends on top and is read first. Four pushes take
  // the column from 6 back to 2, where < stood.
  for (int ch : {'>', 'b', '/', '<'}) {
    stream_unget_char(ch, stream);
  }
  EXPECT_EQ(stream->col_no, 2);
  for (int i = 0; i < 4; ++i) {
    stream_get_char(stream);
  }
  EXPECT_EQ(stream->col_no, 6);
  EXPECT_EQ(stream_get_char(stream), 'y');
  EXPECT_EQ(stream->col_no, 7);
  release_input_stream(stream);
}

using ByteOrderMark = InputFixture;

// The rows without a mark leave detect_bom after zero, one, two or three fetched bytes, and each
// time the characters must come out complete and in order. Plain UTF-16 accepts either byte order
// silently, while a stream set to one order reports the other yet still decodes by the mark.
// Literals are split before A because a hex escape would otherwise take it as another digit, and
// those holding NUL bytes need an explicit length.
TEST_F(ByteOrderMark, IsConsumedOrEveryFetchedByteIsReadAgain) {
  struct Case {
    EncodingId configured;
    std::string bytes;
    int found;
    std::vector<int> chars;
    const char* messages;
  };
  // clang-format off
  const Case cases[] = {
      {ENC_UTF16, std::string("\xFE\xFF\x00" "A", 4), ENC_UTF16BE, {'A'}, ""},
      {ENC_UTF16LE, std::string("\xFF\xFE" "A\x00", 4), ENC_UTF16LE, {'A'}, ""},
      {ENC_UTF16, std::string("\xFF\xFE" "A\x00", 4), ENC_UTF16LE, {'A'}, ""},
      {ENC_UTF16LE, std::string("\xFE\xFF\x00" "A", 4), ENC_UTF16BE, {'A'}, "Warning: specified input encoding (utf-16) does not match actual input encoding (utf-16)\n"},
      {ENC_LATIN1, "\xEF\xBB\xBF\xC3\xA9", ENC_UTF8, {0xE9}, "Warning: specified input encoding (iso-8859-1) does not match actual input encoding (utf-8)\n"},
      {ENC_RAW, "\xFF\xFE", ENC_UTF16LE, {}, "Warning: specified input encoding (unknown) does not match actual input encoding (utf-16)\n"},
      {ENC_UTF8, "\xEF\xBB\xBF", ENC_UTF8, {}, ""},
      {ENC_LATIN1, "\xFE" "A", -1, {0xFE, 'A'}, ""},
      {ENC_LATIN1, "\xEF\xBB" "A", -1, {0xEF, 0xBB, 'A'}, ""},
      {ENC_LATIN1, "\xEF\xBB", -1, {0xEF, 0xBB}, ""},
      {ENC_LATIN1, "A", -1, {'A'}, ""},
      {ENC_LATIN1, "", -1, {}, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    diagnostics_.clear();
    int found = 0;
    EXPECT_EQ(read_all(c.configured, c.bytes, &found), c.chars);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(diagnostics_, c.messages);
  }
}

}  // namespace
}  // namespace velk
