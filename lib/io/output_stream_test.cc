/*
 * Checks the bytes OutputStream produces for each encoding, and that every faster way of writing
 * gives the same bytes as writing one character at a time. Expected bytes come either from literal
 * tables or from a reference stream that appends to a string; the round-trip tests feed encoded
 * bytes back through the input stream. File-backed streams hold bytes in a block, so those tests
 * release the stream before they read the file.
 */
#include "lib/io/output_stream.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/context/doc_context.h"
#include "lib/io/input_stream.h"
#include "lib/pipeline/context_create.h"
#include "lib/platform/platform.h"
#include "lib/report/stream_hooks.h"

namespace velk {
namespace {

// Encodes through a string sink, with the byte-order mark first when `bom` is set. The default
// line feed mode leaves '\n' unchanged, which the round trips rely on.
std::string encode(EncodingId encoding, const std::vector<int>& chars,
                   NewlineMode newline = NEWLINE_LF, bool bom = false) {
  std::string bytes;
  OutputStream* stream = open_string_output(&bytes, encoding, newline);
  if (bom) {
    write_bom(stream);
  }
  for (int ch : chars) {
    stream_put_char(ch, stream);
  }
  release_output_stream(stream);
  return bytes;
}

std::vector<int> decode(DocContext* doc, EncodingId encoding, const std::string& bytes) {
  ByteBuffer buffer;
  byte_buffer_attach(&buffer, bytes.data(), static_cast<uint32_t>(bytes.size()));
  InputStream* stream = open_buffer_input(stream_hooks(doc), &buffer, encoding);
  std::vector<int> chars;
  // -1 marks the end of input, so `c` is an int and no character value can be mistaken for the
  // end.
  for (int c; (c = stream_get_char(stream)) != -1;) {
    chars.push_back(c);
  }
  release_input_stream(stream);
  return chars;
}

// Covers characters that are written, remapped and dropped. 0x1F600 less 0x10000 is 0xF600, which
// splits into the surrogates 0xD83D and 0xDE00; only their byte order differs between the two
// UTF-16 rows. In the ENC_RAW row 0x2014 becomes 0x97, while 0x12D is dropped rather than cut to
// 0x2D. In the ISO-2022 row 0xB0 and 0xA1 lose bit 7 inside the two-byte set and come out as '0'
// and '!'.
TEST(OutputStream, WritesEachEncodingsBytes) {
  struct Case {
    EncodingId encoding;
    NewlineMode newline;
    std::vector<int> chars;
    // Expected values containing NUL bytes are built with an explicit length, since a plain
    // literal would stop at the first NUL.
    std::string bytes;
  };
  // clang-format off
  const Case cases[] = {
      {ENC_UTF16LE, NEWLINE_CRLF, {'\n'}, std::string("\x0D\x00\x0A\x00", 4)},
      {ENC_UTF8, NEWLINE_CR, {'\n'}, "\x0D"},
      {ENC_LATIN1, NEWLINE_CRLF, {'a', '\n'}, "a\r\n"},
      {ENC_UTF16BE, NEWLINE_LF, {0x1F600}, std::string("\xD8\x3D\xDE\x00", 4)},
      {ENC_UTF16LE, NEWLINE_LF, {0x1F600}, std::string("\x3D\xD8\x00\xDE", 4)},
      {ENC_UTF16, NEWLINE_LF, {0x110000, 0x1FFFF, 'A'}, std::string("\x00" "A", 2)},
      {ENC_LATIN0, NEWLINE_LF, {0x20AC, 0xBD, 0x153, 0xE9, 0x100}, "\xA4\xBD\xE9"},
      {ENC_WIN1252, NEWLINE_LF, {0x20AC, 0x81, 0x4E2D, 0xE9}, "\x80\xE9"},
      {ENC_IBM858, NEWLINE_LF, {0x20AC, 'a', 0xE9}, "\xD5" "a\x82"},
      {ENC_MAC, NEWLINE_LF, {0x20AC, 0x4E2D}, "\xDB"},
      {ENC_LATIN1, NEWLINE_LF, {0xBD, 0x20AC, 0x4E2D}, "\xBD\x80"},
      {ENC_ASCII, NEWLINE_LF, {'a', 0xE9, 0x2014, 0x4E2D, 0x1F600}, "a\xE9\x97"},
      {ENC_RAW, NEWLINE_LF, {0x97, 0x2014, 0x12D}, "\x97\x97"},
      {ENC_UTF8, NEWLINE_LF, {0xE9, 0xFFFE, 0x110000}, "\xC3\xA9\xEF\xBF\xBD\xEF\xBF\xBD"},
      {ENC_ISO2022, NEWLINE_LF, {27, '$', 'B', 0xB0, 0xA1, 27, '(', 'B', 'z'}, "\x1B$B0!\x1B(Bz"},
      {ENC_BIG5, NEWLINE_LF, {0xA4A4, 'a', 0xE9}, "\xA4\xA4" "a\xE9"},
      {ENC_SHIFTJIS, NEWLINE_LF, {0xB1, 0x82A0, 'a'}, "\xB1\x82\xA0" "a"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(encoding_option_name(c.encoding)) + " " +
                 testing::PrintToString(c.chars));
    EXPECT_EQ(encode(c.encoding, c.chars, c.newline), c.bytes);
  }
}

// No characters follow the mark, so the result is the mark alone. ENC_UTF16 writes it high byte
// first, like ENC_UTF16BE.
TEST(OutputStream, WritesByteOrderMarkOnlyForUnicode) {
  struct Case {
    EncodingId encoding;
    std::string bytes;
  };
  // clang-format off
  const Case cases[] = {
      {ENC_UTF8, "\xEF\xBB\xBF"}, {ENC_UTF16LE, "\xFF\xFE"}, {ENC_UTF16BE, "\xFE\xFF"},
      {ENC_UTF16, "\xFE\xFF"},    {ENC_LATIN1, ""},          {ENC_WIN1252, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(encoding_option_name(c.encoding));
    EXPECT_EQ(encode(c.encoding, {}, NEWLINE_LF, true), c.bytes);
  }
}

TEST(OutputStream, StandardErrorIsAsciiWithThePlatformNewline) {
  OutputStream* stream = standard_error_stream();
  EXPECT_EQ(stream, standard_error_stream());
  EXPECT_EQ(stream->enc_id, ENC_ASCII);
  EXPECT_EQ(stream->newline_mode, kDefaultNewline);
  EXPECT_EQ(byte_sink_file(stream->byte_sink), stderr);
  // Release returns early for this stream, so its fields must still read the same afterwards.
  release_output_stream(stream);  // never released
  EXPECT_EQ(stream->enc_id, ENC_ASCII);
}

// Every byte a single-byte encoding gives a character for is written back as that byte.
TEST(RoundTrip, SingleByteEncodingsGiveBackTheirBytes) {
  DocContext* doc = context_create();
  std::string diagnostics;
  doc->diagnostics_out = open_string_output(&diagnostics, ENC_ASCII, NEWLINE_LF);
  struct Case {
    EncodingId encoding;
    // Both bounds are inclusive. They are ints so that the loop can step past 0xFF and end.
    int first;
    int last;
    std::string skipped;  // bytes the decoder discards, or maps away from their own value
  };
  // clang-format off
  const Case cases[] = {
      {ENC_RAW, 0x20, 0xFF, ""},
      {ENC_ASCII, 0x20, 0x7F, ""},
      {ENC_LATIN1, 0xA0, 0xFF, ""},
      {ENC_LATIN0, 0xA0, 0xFF, ""},
      {ENC_WIN1252, 0x20, 0xFF, "\x81\x8D\x8F\x90\x9D"},
      {ENC_MAC, 0x20, 0xFF, ""},
      {ENC_IBM858, 0x20, 0xFF, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(encoding_option_name(c.encoding));
    std::string bytes;
    for (int b = c.first; b <= c.last; ++b) {
      if (c.skipped.find(static_cast<char>(b)) == std::string::npos) {
        bytes.push_back(static_cast<char>(b));
      }
    }
    std::vector<int> chars = decode(doc, c.encoding, bytes);
    // One character per byte: for ENC_WIN1252 the range holds 224 bytes, less the 5 skipped, so
    // 219 characters.
    EXPECT_EQ(chars.size(), bytes.size());
    EXPECT_TRUE(encode(c.encoding, chars) == bytes);
  }
  // The decoder must also have accepted the input without reporting anything.
  EXPECT_EQ(diagnostics, "");
  context_release(doc);
}

TEST(RoundTrip, MultiByteEncodingsGiveBackTheirCharacters) {
  DocContext* doc = context_create();
  std::string diagnostics;
  doc->diagnostics_out = open_string_output(&diagnostics, ENC_ASCII, NEWLINE_LF);
  // Values on both sides of the encoding boundaries: 0x7FF and 0x800 are the last two-byte and
  // first three-byte UTF-8 forms, 0xD7FF and 0xE000 enclose the surrogates, and 0x10000 is the
  // first value that needs a surrogate pair. 0x10FFFD stops short of the two noncharacters that
  // end the range.
  const std::vector<int> unicode = {'a',    '\n',   0xA0,   0xE9,    0x7FF,   0x800,   0x20AC,
                                    0xD7FF, 0xE000, 0xFFFD, 0x10000, 0x1F600, 0x10FFFD};
  struct Case {
    EncodingId encoding;
    std::vector<int> chars;
  };
  // clang-format off
  const Case cases[] = {
      {ENC_UTF8, unicode},
      {ENC_UTF16LE, unicode},
      {ENC_UTF16BE, unicode},
      {ENC_UTF16, unicode},
      {ENC_BIG5, {'a', 0xA4A4, 0xA440, 0xF9FE, 'z'}},
      {ENC_SHIFTJIS, {'a', 0xB1, 0x82A0, 0xDF, 0x889F, 0xEAA4}},
      {ENC_ISO2022, {'a', 27, '$', 'B', 0xB0, 0xA1, 0xC6, 0xFC, 27, '(', 'J', 'z'}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(encoding_option_name(c.encoding));
    // For ISO-2022 this also shows that the two sides undo each other: 0xB0 is written as 0x30
    // inside the two-byte set, and reading has to set bit 7 again.
    EXPECT_EQ(decode(doc, c.encoding, encode(c.encoding, c.chars)), c.chars);
  }
  EXPECT_EQ(diagnostics, "");
  context_release(doc);
}

// A C stream receives its bytes a block at a time: across the block boundary, and through
// each way of writing, the file must get exactly the bytes a per-character string stream
// gets, in order, once the stream is released.
TEST(OutputStream, BlockBufferedFileGetsEveryByteInOrder) {
  // Runs of ASCII that reach past one block, with line feeds and characters the encoders
  // handle one by one in between.
  std::vector<uint32_t> chars;
  for (uint32_t i = 0; i < kSinkBlockSize + 300; ++i) {
    // Index 0 divides by both 977 and 1361 and takes the line feed. An 0xE9 becomes two bytes in
    // UTF-8, so character positions and block positions drift apart.
    chars.push_back(i % 977 == 0 ? '\n' : i % 1361 == 0 ? 0xE9 : 'a' + i % 26);
  }
  struct Case {
    EncodingId encoding;
    NewlineMode newline;
  };
  const Case cases[] = {
      {ENC_UTF8, NEWLINE_CRLF}, {ENC_LATIN1, NEWLINE_LF}, {ENC_UTF16LE, NEWLINE_LF},
      {ENC_ASCII, NEWLINE_CR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(encoding_option_name(c.encoding));
    std::string expected;
    OutputStream* reference = open_string_output(&expected, c.encoding, c.newline);
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    OutputStream* stream = open_stdio_output(file, c.encoding, c.newline);
    // open_stdio_output leaves this false, and release would then close the file before it could
    // be read back.
    stream->file_borrowed = true;
    // Both streams get the same calls in the same order, so any difference comes from the block
    // handling.
    for (OutputStream* out : {reference, stream}) {
      stream_put_chars(chars.data(), chars.size(), out);
      // More than a whole block of spaces, so the fill crosses a block end wherever it starts.
      stream_put_repeated(' ', kSinkBlockSize + 7, out);
      stream_put_char(0x20AC, out);
      stream_put_text("a message\n", out);
      // Follows the flush at the end of stream_put_text, so the last bytes are still held and
      // reach the file through the release.
      stream_put_chars(chars.data(), 100, out);
    }
    release_output_stream(reference);
    release_output_stream(stream);
    // Repositioning is required when a C stream switches from writing to reading.
    std::rewind(file);
    std::string written;
    // An int keeps the byte 0xFF distinct from EOF.
    for (int byte; (byte = std::fgetc(file)) != EOF;) {
      written.push_back(static_cast<char>(byte));
    }
    EXPECT_EQ(std::ferror(file), 0);
    std::fclose(file);
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
  }
}

// The edges of every form length, the values the UTF-8 encoder refuses and the line feed.
constexpr uint32_t kEdgeValues[] = {
    0,        '\n',     0x7F,       0x80,       0xA0,       0x7FF,      0x800,     0xD800,
    0xEFFF,   0xF000,   0xFFFD,     0xFFFE,     0xFFFF,     0x10000,    0x10FFFF,  0x110000,
    0x13FFFF, 0x140000, 0x1FFFFF,   0x200000,   0x3FFFFFF,  0x4000000,  0x7FFFFFFF, 0x80000000,
    0xFFFFFFFF,
};

// For example, 0x7FF takes the two bytes DF BF, and 0x80000000 takes seven: FE 82 followed by five
// bytes of 80.
TEST(CharBytes, EveryValueReadsBackWhole) {
  for (uint32_t value : kEdgeValues) {
    SCOPED_TRACE(value);
    char form[kCharBytesMax + 1] = {};
    size_t length = put_char_bytes(value, form);
    // Stops the test here on a longer result, before the loop would index past the form.
    ASSERT_LE(length, kCharBytesMax);
    for (size_t i = 1; i < length; ++i) {
      EXPECT_EQ(static_cast<unsigned char>(form[i]) & 0xC0, 0x80);
    }
    size_t pos = 0;
    EXPECT_EQ(read_char_bytes(form, &pos), value);
    // The reader finds the length from the lead byte alone, so it must agree with what the writer
    // returned.
    EXPECT_EQ(pos, length);
  }
}

// The byte forms of a text longer than a block, written in one call, give the bytes that
// writing each character gives, in every family of encodings, through a block and without.
TEST(CharBytes, StreamWritesFormsAsCharacters) {
  std::vector<uint32_t> chars;
  for (uint32_t i = 0; chars.size() < kSinkBlockSize + 500; ++i) {
    // Every seventh step takes the next edge value, wrapping around after the last. They lie on
    // both sides of the block copy's limits: 0xEFFF has lead 0xEE and is copied as it stands,
    // while 0xF000 has lead 0xEF and goes through the encoder.
    chars.push_back(i % 7 == 0 ? kEdgeValues[i / 7 % std::size(kEdgeValues)] : 'a' + i % 26);
    chars.push_back(i % 5 == 0 ? 0xE9 : i % 11 == 0 ? 0x4E2D : ' ');
  }
  std::string forms;
  for (uint32_t ch : chars) {
    char form[kCharBytesMax];
    // Arguments are evaluated before the call, so `form` is filled by the time append reads it.
    forms.append(form, put_char_bytes(ch, form));
  }
  // ENC_UTF16BE and ENC_ISO2022 take the path that writes each character even with a block; the
  // others copy runs, and only ENC_UTF8 copies bytes above 0x7F.
  const EncodingId encodings[] = {ENC_UTF8,  ENC_LATIN1, ENC_ASCII,    ENC_WIN1252, ENC_UTF16BE,
                                  ENC_BIG5,  ENC_RAW,    ENC_ISO2022,  ENC_MAC};
  for (EncodingId encoding : encodings) {
    for (NewlineMode newline : {NEWLINE_LF, NEWLINE_CRLF, NEWLINE_CR}) {
      SCOPED_TRACE(encoding_option_name(encoding));
      SCOPED_TRACE(static_cast<int>(newline));
      std::string expected;
      OutputStream* reference = open_string_output(&expected, encoding, newline);
      for (uint32_t ch : chars) {
        // The cast turns 0xFFFFFFFF into -1, as stream_put_char_bytes does with the values it
        // reads, so both sides give the encoder the same int.
        stream_put_char(static_cast<int>(ch), reference);
      }
      release_output_stream(reference);
      std::string unblocked;
      OutputStream* plain = open_string_output(&unblocked, encoding, newline);
      // A string sink has no block, so each form is decoded and written as a character.
      stream_put_char_bytes(forms.data(), forms.size(), plain);
      release_output_stream(plain);
      EXPECT_TRUE(unblocked == expected);
      FILE* file = std::tmpfile();
      ASSERT_NE(file, nullptr);
      OutputStream* stream = open_stdio_output(file, encoding, newline);
      stream->file_borrowed = true;
      // Two calls, the second starting mid-block, so that forms are cut at the block's end.
      size_t cut = 333;
      // Moves the cut to the first byte of a form, because each call must be given whole forms
      // only.
      while ((static_cast<unsigned char>(forms[cut]) & 0xC0) == 0x80) {
        ++cut;
      }
      stream_put_char_bytes(forms.data(), cut, stream);
      stream_put_char_bytes(forms.data() + cut, forms.size() - cut, stream);
      release_output_stream(stream);
      std::rewind(file);
      std::string written;
      for (int byte; (byte = std::fgetc(file)) != EOF;) {
        written.push_back(static_cast<char>(byte));
      }
      std::fclose(file);
      // Comparing sizes first makes a lost or repeated byte show up as a number, since the
      // comparison below reports only true or false.
      EXPECT_EQ(written.size(), expected.size());
      EXPECT_TRUE(written == expected);
    }
  }
}

}  // namespace
}  // namespace velk
