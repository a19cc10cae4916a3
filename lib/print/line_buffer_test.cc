#include "lib/print/line_buffer.h"

#include <string>

#include <gtest/gtest.h>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/output_stream.h"
#include "lib/pipeline/context_create.h"

namespace velk {
namespace {

class LineBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_ = context_create();
    output_ = open_string_output(&out_, ENC_UTF8, NEWLINE_LF);
    doc_->output = output_;
  }
  void TearDown() override {
    doc_->output = nullptr;
    release_output_stream(output_);
    context_release(doc_);
  }

  // Appends text the way the printer does: the line may wrap before each character, and a
  // space marks a break position before it is appended.
  void type(const char* text, int32_t indent) {
    for (const char* p = text; *p != '\0'; ++p) {
      wrap_if_full(doc_, indent);
      if (*p == ' ') {
        doc_->printer.break_pos = doc_->printer.length;
      }
      buffer_char(&doc_->printer, static_cast<unsigned char>(*p));
    }
  }

  DocContext* doc_ = nullptr;
  OutputStream* output_ = nullptr;
  std::string out_;
};

TEST_F(LineBufferTest, GrowsByDoublingFrom256) {
  LineBuffer* buffer = &doc_->printer;
  EXPECT_EQ(buffer->capacity, 0u);
  buffer_char(buffer, 'a');
  EXPECT_EQ(buffer->capacity, 256u);
  for (int i = 0; i < 254; ++i) {
    buffer_char(buffer, 'a');
  }
  EXPECT_EQ(buffer->capacity, 256u);  // 255 stored; index 255 would reach the capacity
  buffer_char(buffer, 'a');
  EXPECT_EQ(buffer->capacity, 512u);
  // A string that runs across the end of the allocation grows it first.
  std::string long_text(600, 'b');
  buffer_string(buffer, long_text.c_str());
  EXPECT_EQ(buffer->capacity, 1024u);
  EXPECT_EQ(buffer->length, 856u);
  EXPECT_EQ(buffer->bytes[855], 'b');
}

TEST_F(LineBufferTest, EmptyLines) {
  doc_->printer.frames[0].indent = 4;
  close_line(doc_, 8);
  EXPECT_EQ(out_, "");
  EXPECT_EQ(doc_->printer.frames[0].indent, 4);  // unchanged by a close_line with nothing
  write_line_break(doc_, 6);
  write_line_break(doc_, 6);
  EXPECT_EQ(out_, "\n\n");
  EXPECT_EQ(doc_->printer.frames[0].indent, 6);
}

TEST_F(LineBufferTest, WrapsAtBreakPositions) {
  struct Case {
    uint32_t wrap;
    int32_t indent;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {10, 0, "aaaa bbbb cccc", "aaaa bbbb\ncccc\n"},
      {10, 0, "aaa bbb ccc ddd", "aaa bbb\nccc ddd\n"},
      {2147483647, 0, "aaa bbb ccc ddd", "aaa bbb ccc ddd\n"},  // wrap 0 after adjustment
      {5, 0, "abcdefghijk", "abcdefghijk\n"},                  // no break position
      {5, 0, "abcdefghijk lm", "abcdefghijk\nlm\n"},
      {12, 2, "aaa bbb ccc ddd", "  aaa bbb\n  ccc ddd\n"},
      {10, 0, "aaaa bbbbbb", "aaaa\nbbbbbb\n"},  // the space at the break is dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    out_.clear();
    option_set_int(doc_, OPT_WRAP, static_cast<int>(c.wrap));
    doc_->printer.frames[0].indent = c.indent;
    type(c.text, c.indent);
    close_line(doc_, 0);
    EXPECT_EQ(out_, c.expected);
    EXPECT_EQ(doc_->printer.length, 0u);
  }
}

TEST_F(LineBufferTest, ContinuationTakesTheIndentOfALateBreak) {
  option_set_int(doc_, OPT_WRAP, 10);
  doc_->printer.frames[0].indent = 0;
  type("aaaa bbbb", 0);
  // The line no longer fits: the break stays where it was, and the line after the wrap is
  // indented by the indent given here.
  EXPECT_FALSE(mark_break(doc_, 4));
  EXPECT_EQ(doc_->printer.use_next, 1);
  EXPECT_EQ(doc_->printer.frames[1].indent, 4);
  buffer_string(&doc_->printer, "bb");
  close_line(doc_, 0);
  EXPECT_EQ(out_, "aaaa\n    bbbbbb\n");
  EXPECT_EQ(doc_->printer.use_next, 0);
}

TEST_F(LineBufferTest, WrapsInsideAttributeValues) {
  struct Case {
    bool indent_attributes;
    bool literal;
    const char* expected;
  };
  const Case cases[] = {
      // The space stays at the end of the wrapped line and at the start of the rest; the
      // line whose break lies inside the value gets no indentation.
      {false, false, "<a x=\"aaa \n   bbb\"\n"},
      {true, false, "  <a x=\"aaa \n   bbb\"\n"},
      // Inside a script string literal the line ends with a backslash.
      {false, true, "<a x=\"aaa\\\n   bbb\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    out_.clear();
    option_set_int(doc_, OPT_WRAP, 20);
    option_set_int(doc_, OPT_INDENT_ATTRIBUTES, c.indent_attributes);
    LineBuffer* buffer = &doc_->printer;
    buffer->frames[0].indent = 2;
    buffer_string(buffer, "<a x=\"");
    int32_t value_start = begin_value(buffer);
    int32_t literal = c.literal ? toggle_literal(buffer) : clear_literal(buffer);
    buffer_string(buffer, "aaa");
    EXPECT_TRUE(mark_value_break(doc_, 2, value_start, literal));
    buffer_string(buffer, " bbb");
    break_inside_value(doc_);
    end_value(buffer);
    clear_literal(buffer);
    buffer_string(buffer, "\"");
    close_line(doc_, 0);
    EXPECT_EQ(out_, c.expected);
  }
}

TEST_F(LineBufferTest, SuspendedWrapIsRestored) {
  option_set_int(doc_, OPT_WRAP, 8);
  uint32_t old_wrap = suspend_wrap(doc_);
  EXPECT_EQ(old_wrap, 8u);
  EXPECT_EQ(option_get_uint(doc_, OPT_WRAP), 0xFFFFFFFFu);
  doc_->printer.frames[0].indent = 0;
  type("aaa bbb ccc", 0);
  restore_wrap(doc_, old_wrap);
  EXPECT_EQ(option_get_uint(doc_, OPT_WRAP), 8u);
  EXPECT_EQ(out_, "");
}

TEST_F(LineBufferTest, IndentationStopsWhenTheBudgetIsSpent) {
  // A document of 1,000 bytes may be given kIndentBudgetFloor + 4,000 spaces of indent.
  set_indent_budget(&doc_->printer, 1000);
  const int32_t indent = static_cast<int32_t>(kIndentBudgetFloor / 2);
  std::string expected;
  for (int line = 0; line < 3; ++line) {
    doc_->printer.frames[0].indent = indent;
    type("x", indent);
    close_line(doc_, indent);
    expected += (line < 2 ? std::string(indent, ' ') : std::string()) + "x\n";
  }
  EXPECT_EQ(out_, expected);
  // Once a line went without, no later line is indented, however small its indent.
  EXPECT_EQ(doc_->printer.indent_budget, 0u);
  out_.clear();
  doc_->printer.frames[0].indent = 2;
  type("y", 2);
  close_line(doc_, 2);
  EXPECT_EQ(out_, "y\n");
  // Printing the next document starts with a budget of its own.
  set_indent_budget(&doc_->printer, 0);
  EXPECT_EQ(doc_->printer.indent_budget, kIndentBudgetFloor);
}

TEST(SkipReindent, SkipsAtMostTheIndent) {
  struct Case {
    uint32_t position, end;
    int32_t indent, blanks;
    uint32_t expected;
  };
  const Case cases[] = {
      {5, 20, 4, 0, 5}, {5, 20, 4, -1, 5}, {5, 20, 4, 2, 7},
      {5, 20, 4, 9, 9}, {5, 7, 4, 9, 7},   {5, 20, 0, 3, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << " " << c.blanks);
    EXPECT_EQ(skip_reindent(c.position, c.end, c.indent, c.blanks), c.expected);
  }
}

TEST(PunctuationClass, BreakClasses) {
  struct Case {
    uint32_t ch;
    int expected;
  };
  const Case cases[] = {
      {0xFF0C, 2}, {0xFF08, 1}, {0xFF09, 2}, {0x2011, 0}, {0x2007, 0}, {0x3000, 0},
      {0x2000, 2}, {0x2010, 2}, {0x2018, 1}, {0x2019, 2}, {0x201A, 1}, {0x2026, 2},
      {0x3001, 2}, {0x3008, 1}, {0x2053, 2}, {0x2054, 2}, {0xFE47, 1}, {0x1039F, 2},
      {0x41, 0},   {0x2C, 0},   {0xFFFF, 0}, {0x10FFFF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ch);
    EXPECT_EQ(punctuation_class(c.ch), c.expected);
  }
  struct Big5Case {
    uint32_t code;
    int expected;
  };
  const Big5Case big5[] = {
      {0xA15D, 1}, {0xA15C, 2}, {0xA15E, 2}, {0xA1AB, 1}, {0xA1AD, 2}, {0xA140, 2}, {0xA440, 0},
  };
  for (const Big5Case& c : big5) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(big5_punctuation_class(c.code), c.expected);
  }
}

}  // namespace
}  // namespace velk
