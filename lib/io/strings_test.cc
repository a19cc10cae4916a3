/*
 * Checks the byte-string functions against literal inputs, with tables of cases for bounded
 * copying and comparison and single expectations for the rest. Strings that the functions allocate
 * pass through one helper that turns them into std::string and frees them. Each table row runs
 * under a trace message, so a failure shows which input caused it.
 */
#include "lib/io/strings.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "lib/io/mem.h"

namespace velk {
namespace {

// Takes ownership of s: the bytes are copied out before the release, so an expectation can use the
// result freely. Null becomes "(null)" to keep it apart from an empty string.
std::string take(char* s) {
  std::string result = s ? std::string(s) : std::string("(null)");
  mem_release(s);
  return result;
}

TEST(CString, DupNStopsAtLengthOrNul) {
  EXPECT_EQ(take(cstr_dup_n("abc", 2)), "ab");
  EXPECT_EQ(take(cstr_dup_n("abc", 10)), "abc");
  EXPECT_EQ(take(cstr_dup_n("abc", 0)), "(null)");
  EXPECT_EQ(take(cstr_dup_n(nullptr, 3)), "(null)");
  EXPECT_EQ(take(cstr_dup(nullptr)), "(null)");
  // An empty source still gets its own one-byte allocation, unlike a zero length passed to
  // cstr_dup_n, which gives null.
  EXPECT_EQ(take(cstr_dup("")), "");
}

TEST(CString, CopyBoundedReturnsRoomLeftOrZeroWhenCut) {
  struct Case {
    const char* src;
    size_t size;
    const char* written;
    size_t result;
  };
  // clang-format off
  const Case cases[] = {
      {"abcdef", 4, "abc", 0},
      {"ab", 4, "ab", 2},
      {"abc", 4, "abc", 1},
      {"", 4, "", 4},
      {"abc", 1, "", 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.src) + " size " + std::to_string(c.size));
    char dst[8];
    // The filler leaves no NUL in dst, so the string check passes only if the function wrote the
    // terminator itself.
    std::memset(dst, 'x', sizeof dst);
    EXPECT_EQ(cstr_copy_bounded(dst, c.src, c.size), c.result);
    EXPECT_STREQ(dst, c.written);
  }
  char dst[4] = "zz";
  EXPECT_EQ(cstr_copy_bounded(dst, nullptr, 4), 4u);
  EXPECT_EQ(cstr_copy_bounded(nullptr, "ab", 4), 4u);
  // Still the initial text, which shows that the call with a null source wrote nothing, not even a
  // NUL.
  EXPECT_STREQ(dst, "zz");
}

TEST(CString, ComparisonsGiveSignOfFirstDifference) {
  struct Case {
    int (*compare)(const char*, const char*, size_t);
    const char* a;
    const char* b;
    size_t n;
    int expected;
  };
  // These adapters give the unbounded functions the three-argument signature of the table. They
  // ignore n, so their rows carry 0. Capturing nothing lets them convert to plain function
  // pointers.
  auto plain = [](const char* a, const char* b, size_t) { return cstr_compare(a, b); };
  auto nocase = [](const char* a, const char* b, size_t) { return cstr_compare_nocase(a, b); };
  // clang-format off
  const Case cases[] = {
      {plain, "abc", "abc", 0, 0},
      {plain, "abc", "abd", 0, -1},
      {plain, "abd", "abc", 0, 1},
      {plain, "ab", "abc", 0, -1},
      {plain, "\xC3", "a", 0, -1},  // bytes compare as signed values
      {nocase, "Body", "BODY", 0, 0},
      {nocase, "B", "a", 0, -1},   // the unmapped bytes decide: 'B' < 'a'
      {nocase, "a", "B", 0, 1},
      {cstr_compare_n, "abcx", "abcy", 3, 0},
      {cstr_compare_n, "abcx", "abcy", 4, -1},
      {cstr_compare_n, "x", "y", 0, 0},
      {cstr_compare_n, "\xC3", "a", 1, -1},
      {cstr_compare_n_nocase, "xmlns:v", "XMLNS", 5, 0},
      {cstr_compare_n_nocase, "xmlns:v", "XMLNS", 6, 1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b + " n " + std::to_string(c.n));
    EXPECT_EQ(c.compare(c.a, c.b, c.n), c.expected);
  }
}

TEST(CString, FindStaysInsideLengthAndIgnoresCaseWhenAsked) {
  const char* text = "Hello World";
  EXPECT_EQ(cstr_find_n(text, 11, "World"), text + 6);
  // "World" occupies bytes 6 to 10 and so needs a length of 11; with 10 the last start tried is 5.
  EXPECT_EQ(cstr_find_n(text, 10, "World"), nullptr);
  EXPECT_EQ(cstr_find_n("ab", 2, "abc"), nullptr);
  EXPECT_EQ(cstr_find_n(text, 11, "world"), nullptr);
  EXPECT_EQ(cstr_find_nocase(text, "WORLD"), text + 6);
  EXPECT_EQ(cstr_find_nocase(text, "worlds"), nullptr);
}

TEST(CString, CaseChangesOnlyAscii) {
  // The bytes C3 A9 must survive both conversions. The 'z' can follow directly because it is not a
  // hex digit and so ends the escape.
  char s[] = "aB\xC3\xA9z";
  EXPECT_EQ(cstr_to_upper(s), s);
  EXPECT_STREQ(s, "AB\xC3\xA9Z");
  EXPECT_STREQ(cstr_to_lower(s), "ab\xC3\xA9z");
}

TEST(CString, LengthAppendCopyAndLastChar) {
  char buf[16] = "ab";
  EXPECT_EQ(cstr_append(buf, "cde"), 3u);
  EXPECT_STREQ(buf, "abcde");
  EXPECT_EQ(cstr_copy(buf, "xy"), 2u);
  EXPECT_STREQ(buf, "xy");
  EXPECT_EQ(cstr_len(nullptr), 0u);
  EXPECT_EQ(cstr_last_char("xy"), 'y');
  EXPECT_EQ(cstr_last_char(""), '\0');
  EXPECT_EQ(cstr_last_char(nullptr), '\0');
}

TEST(CString, FormatNeverPassesSizeAndAlwaysTerminates) {
  char buf[8];
  std::memset(buf, 'x', sizeof buf);
  // The result is the full length of "abcdef-42", 9, although size 5 leaves room for four
  // characters and the NUL.
  EXPECT_EQ(cstr_format(buf, 5, "%s-%d", "abcdef", 42), 9);
  EXPECT_STREQ(buf, "abcd");
  EXPECT_EQ(buf[5], 'x');  // nothing written past size
  EXPECT_EQ(cstr_format(buf, 8, "%d", 7), 1);
  EXPECT_STREQ(buf, "7");
}

}  // namespace
}  // namespace velk
