#include <cstdarg>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "lib/report/text_format.h"

namespace velk {
namespace {

// format_text into a buffer of `capacity`; also checks it against vsnprintf, whose result
// the hand-made path must repeat byte for byte.
[[gnu::format(printf, 2, 3)]] std::string formatted(size_t capacity, const char* format, ...) {
  char ours[64];
  char theirs[64];
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  size_t length = format_text(ours, capacity, format, args);
  va_end(args);
  std::vsnprintf(theirs, capacity, format, copy);
  va_end(copy);
  EXPECT_EQ(std::string(ours), std::string(theirs)) << format;
  EXPECT_EQ(length, std::string(ours).size()) << format;
  return std::string(ours, length);
}

TEST(FormatText, MatchesTheCLibrary) {
  EXPECT_EQ(formatted(64, "plain"), "plain");
  EXPECT_EQ(formatted(64, "<%s> in %s", "b", "p"), "<b> in p");
  EXPECT_EQ(formatted(64, "100%% %s", "done"), "100% done");
  const char* volatile none = nullptr;  // hidden from the compiler's format checks
  EXPECT_EQ(formatted(64, "%s!", none), "(null)!");
  // Another conversion after a "%s" restarts in the C library from the first argument.
  EXPECT_EQ(formatted(64, "%s = %d, %s", "x", 42, "y"), "x = 42, y");
}

TEST(FormatText, CutsAtTheCapacity) {
  EXPECT_EQ(formatted(6, "abcdefgh"), "abcde");
  EXPECT_EQ(formatted(6, "ab%s", "cdefgh"), "abcde");
  EXPECT_EQ(formatted(6, "abcde%s", "f"), "abcde");
  EXPECT_EQ(formatted(6, "abcd%%%s", "x"), "abcd%");
  // Cut before a conversion the hand-made path does not know.
  EXPECT_EQ(formatted(6, "abcde%d", 7), "abcde");
  EXPECT_EQ(formatted(1, "%s", "x"), "");
}

}  // namespace
}  // namespace velk
