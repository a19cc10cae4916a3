/*
 * Exercises the UTF-8 codec and the UTF-16 surrogate helpers with tables of code points and byte
 * sequences. Each decoding row runs twice, once from a string and once from a byte source, and
 * must give the same value and error both ways. Each encoding row goes to a buffer and a sink
 * together, then through the writer that substitutes U+FFFD.
 */
#include "lib/io/utf8.h"

#include <string>

#include <gtest/gtest.h>

#include "lib/io/utf16.h"

namespace velk {
namespace {

TEST(Utf8, DecodesWellFormedSequencesAndFlagsTheRest) {
  struct Case {
    std::string bytes;
    // On a bad or missing following byte this is the partial value: E4 B8 gives payload 4, then 4
    // << 6 | 0x38 = 0x138, with count 2.
    int value;
    int count;
    bool error;
  };
  // clang-format off
  const Case cases[] = {
      {"A", 'A', 1, false},
      {"\xC3\xA9", 0xE9, 2, false},
      {"\xE4\xB8\xAD", 0x4E2D, 3, false},
      {"\xF0\x9F\x98\x80", 0x1F600, 4, false},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, false},
      {"\xED\xA0\x80", 0xD800, 3, false},   // surrogates are accepted
      {"\xF4\x90\x80\x80", 0x110000, 4, true},
      {"\xC0\x80", 0, 2, true},             // overlong
      {"\xE0\x9F\xBF", 0x7FF, 3, true},     // overlong
      {"\xF0\x8F\xBF\xBF", 0xFFFF, 4, true},
      {"\xEF\xBF\xBE", 0xFFFE, 3, true},
      {"\xF8\x88\x80\x80\x80", 0x200000, 5, true},
      {"\xFC\x84\x80\x80\x80\x80", 0x4000000, 6, true},
      {"\x80", 0x80, 1, true},
      {"\xFF", 0xFF, 1, true},
      {"\xC3" "A", 3, 1, true},
      {"\xE4\xB8", 0x138, 2, true},         // NUL ends the string
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    // The cast matters where char is signed: byte 0xFF would otherwise arrive as -1, which means
    // end of input.
    Utf8Decoded from_text =
        utf8_decode_seq(static_cast<unsigned char>(c.bytes[0]), c.bytes.c_str() + 1, nullptr);
    EXPECT_EQ(from_text.value, c.value);
    EXPECT_EQ(from_text.count, c.count);
    EXPECT_EQ(from_text.error, c.error);

    // From a source, a byte that does not belong is left for the next read.
    ByteBuffer buffer;
    // The first byte is passed to the decoder directly, so the buffer starts at the second and
    // ends without a NUL.
    byte_buffer_attach(&buffer, c.bytes.data() + 1, static_cast<uint32_t>(c.bytes.size() - 1));
    ByteSource source;
    open_buffer_source(&source, &buffer);
    Utf8Decoded from_source =
        utf8_decode_seq(static_cast<unsigned char>(c.bytes[0]), nullptr, &source);
    EXPECT_EQ(from_source.value, c.value);
    EXPECT_EQ(from_source.error, c.error);
    // Only the bytes after the first count as read. For C3 followed by 'A', the 'A' is fetched and
    // given back, so the position returns to 0.
    EXPECT_EQ(buffer.read_pos, static_cast<uint32_t>(c.count - 1));
  }
  Utf8Decoded end = utf8_decode_seq(-1, nullptr, nullptr);
  EXPECT_EQ(end.value, -1);
  EXPECT_EQ(end.count, 1);
  EXPECT_FALSE(end.error);
}

TEST(Utf8, EncodesClassicLayoutAndFlagsWhatUnicodeLacks) {
  struct Case {
    int ch;
    std::string bytes;
    bool error;
    std::string written;  // by utf8_write_char
  };
  // clang-format off
  const Case cases[] = {
      {'A', "A", false, "A"},
      {0x7FF, "\xDF\xBF", false, "\xDF\xBF"},
      {0xFFFD, "\xEF\xBF\xBD", false, "\xEF\xBF\xBD"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF", false, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xED\xA0\x80", false, "\xED\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF", true, "\xEF\xBF\xBD"},
      {0x110000, "\xF4\x90\x80\x80", true, "\xEF\xBF\xBD"},
      {0x3FFFFFF, "\xFB\xBF\xBF\xBF\xBF", true, "\xEF\xBF\xBD"},
      {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF", true, "\xEF\xBF\xBD"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ch);
    char buffer[8] = {};
    std::string sunk;
    ByteSink sink;
    open_string_sink(&sink, &sunk);
    Utf8Encoded encoded = utf8_encode_char(c.ch, buffer, &sink);
    // The buffer receives the bytes even for an error row, while the sink must then stay empty.
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(encoded.count)), c.bytes);
    EXPECT_EQ(encoded.error, c.error);
    EXPECT_EQ(sunk, c.error ? "" : c.bytes);
    char written[8] = {};
    // The returned end pointer closes the range, so the string holds exactly the bytes written,
    // with no need for a NUL.
    EXPECT_EQ(std::string(written, utf8_write_char(written, c.ch)), c.written);
  }
}

TEST(Utf8, ReadCharReturnsBytesAfterTheFirst) {
  int value = 0;
  EXPECT_EQ(utf8_read_char("\xE4\xB8\xAD!", &value), 2);
  EXPECT_EQ(value, 0x4E2D);
  // The literal is split because 'A' is a hex digit and would join the escape. It does not
  // continue the sequence, so 0 is returned and the next read starts at it.
  EXPECT_EQ(utf8_read_char("\xC3"
                           "A",
                           &value),
            0);
  EXPECT_EQ(value, 0xFFFD);
}

TEST(Utf16, SurrogatesSplitAndJoin) {
  int lead = 0;
  int trail = 0;
  // 0x1F600 - 0x10000 = 0xF600; its upper bits, 0x3D, go to the lead and its low ten, 0x200, to
  // the trail.
  ASSERT_TRUE(split_to_surrogates(0x1F600, &lead, &trail));
  EXPECT_EQ(lead, 0xD83D);
  EXPECT_EQ(trail, 0xDE00);
  EXPECT_EQ(join_surrogates(trail, lead), 0x1F600);
  // Refused for its low 16 bits, FFFE, whereas 0xFFFF below is refused for lying under 0x10000.
  EXPECT_FALSE(split_to_surrogates(0x1FFFE, &lead, &trail));
  EXPECT_FALSE(split_to_surrogates(0xFFFF, &lead, &trail));
  // Each pair takes the last value on one side of a limit and the first on the other.
  EXPECT_TRUE(is_lead_surrogate(0xDBFF) && !is_lead_surrogate(0xDC00));
  EXPECT_TRUE(is_trail_surrogate(0xDFFF) && !is_trail_surrogate(0xE000));
  EXPECT_TRUE(needs_surrogates(0x10000) && !needs_surrogates(0xFFFF));
  EXPECT_TRUE(utf16_in_range(0x10FFFF) && !utf16_in_range(0x110000));
}

}  // namespace
}  // namespace velk
