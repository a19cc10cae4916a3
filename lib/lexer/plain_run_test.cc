#include <string>

#include <gtest/gtest.h>

#include "lib/lexer/plain_run.h"

namespace velk {
namespace {

constexpr PlainRunStops<2> kStops = {'<', '&'};

size_t run_of(const std::string& text) {
  return plain_run_length(reinterpret_cast<const unsigned char*>(text.data()), text.size(), kStops);
}

// The stops fall on both sides of the eight-byte steps, in the last partial step and at the
// very end, where the padding must not count as a stop past the input.
TEST(PlainRun, StopsWhereTheByteLoopWould) {
  const struct {
    std::string text;
    size_t run;
  } cases[] = {
      {"a", 1},
      {"abcdefgh", 8},
      {"abcdefghi", 9},
      {"abcdefg<", 7},
      {"abcdefgh<", 8},
      {"ab cd ef gh", 11},
      {"abcdefg  x", 8},   // the second space is the first byte of the next step
      {"abcdefgh  x", 9},  // both spaces in the next step
      {"ab\ncd", 2},
      {"ab\tcd", 2},
      {"abc&amp;", 3},
      {"abc\177d", 5},
      {"abcdefghijk\xC3\xA9", 11},
      {std::string("abc\0d", 5), 3},
      {"abcdefghijklmno ", 16},  // a single space may end the run
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(run_of(c.text), c.run);
  }
}

// Every byte value at every place of a two-step buffer, against the one-byte rule.
TEST(PlainRun, EveryByteAtEveryPlace) {
  for (size_t place = 1; place < 17; ++place) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string text(17, 'x');
      text[place] = static_cast<char>(byte);
      const bool plain = byte == ' ' || (byte > ' ' && byte <= 0x7F && byte != '<' && byte != '&');
      ASSERT_EQ(run_of(text), plain ? text.size() : place) << place << " " << byte;
    }
  }
}

}  // namespace
}  // namespace velk
