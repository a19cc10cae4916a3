/*
 * Checks that newlines are normalised with matching line starts, that stream errors carry the
 * right code and index, and that an index maps back to a line and column. Indexes are expected in
 * the rewritten text, not in the original input.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/html5/input_preprocess.h"

namespace velk::html5 {
namespace {

TEST(InputPreprocess, NewlinesAndLineStarts) {
  PreprocessedInput in = preprocess_input("a\r\nb\rc\n\r\nd\r");
  EXPECT_EQ(in.text, "a\nb\nc\n\nd\n");
  // The last start, 9, equals the size of the text: a final newline opens an empty last line.
  EXPECT_EQ(in.line_starts, (std::vector<size_t>{0, 2, 4, 6, 7, 9}));
  EXPECT_TRUE(in.errors.empty());
}

TEST(InputPreprocess, CharactersThatAreErrors) {
  struct Case {
    char32_t c;
    const char* code;  // null: no error
  };
  const Case cases[] = {
      {0x0000, nullptr},  {0x0009, nullptr},  {0x000C, nullptr},
      {0x0001, "control-character-in-input-stream"},
      {0x007F, "control-character-in-input-stream"},
      {0x009F, "control-character-in-input-stream"},
      {0x00A0, nullptr},
      {0xD800, "surrogate-in-input-stream"},
      {0xDFFF, "surrogate-in-input-stream"},
      {0xFDD0, "noncharacter-in-input-stream"},
      {0xFDEF, "noncharacter-in-input-stream"},
      {0xFDF0, nullptr},
      {0xFFFE, "noncharacter-in-input-stream"},
      {0x10FFFF, "noncharacter-in-input-stream"},
      {0x10FFFD, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<uint32_t>(c.c));
    std::u32string input = U"x\r\n";
    input.push_back(c.c);
    input += U"y";
    PreprocessedInput in = preprocess_input(encode_utf8(input));
    // The character's bytes pass through unchanged.
    EXPECT_EQ(in.text, "x\n" + encode_utf8(input.substr(3)));
    if (c.code == nullptr) {
      EXPECT_TRUE(in.errors.empty());
      continue;
    }
    ASSERT_EQ(in.errors.size(), 1u);
    EXPECT_STREQ(in.errors[0].code, c.code);
    EXPECT_EQ(in.errors[0].index, 2u);  // counted after the CRLF became one LF
  }
}

TEST(InputPreprocess, PositionsForwardAndBack) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < 100; ++i) {
    starts.push_back(i * 10);
  }
  size_t hint = 0;
  const size_t indexes[] = {0, 9, 10, 15, 999, 3, 505, 504, 1005};
  for (size_t index : indexes) {
    SCOPED_TRACE(index);
    Position p = position_at(starts, index, hint);
    size_t line = index / 10 < 100 ? index / 10 : 99;
    EXPECT_EQ(p.line, static_cast<int>(line + 1));
    EXPECT_EQ(p.column, static_cast<int>(index - line * 10 + 1));
  }
}

}  // namespace
}  // namespace velk::html5
