/*
 * Table-driven tests that feed short literals to the four functions that look at a document's
 * first bytes, and compare the whole result. Three tests loop over a local case array and put the
 * input in a SCOPED_TRACE, so a failure names its case; the UTF-16 test builds its strings by
 * hand. Nothing is shared between tests, so they run in any order.
 */
#include "lib/pipeline/input_sniff.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

struct DoctypeCase {
  const char* text;
  bool html5;
};

TEST(InputSniff, RecognisesOnlyTheHtml5Doctype) {
  const DoctypeCase cases[] = {
      {"<!DOCTYPE html>", true},
      {"<!doctype HTML >\n<p>", true},
      {"\n  <!-- a comment -->\n<?xml version=\"1.0\"?><!DOCTYPE html>", true},
      {"<!DOCTYPE html SYSTEM \"about:legacy-compat\">", true},
      {"<!DOCTYPE html system 'ABOUT:LEGACY-COMPAT' >", true},
      {"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", false},
      {"<!DOCTYPE html SYSTEM \"http://example.org/x.dtd\">", false},
      {"<!DOCTYPE htmlx>", false},
      {"<!DOCTYPEhtml>", false},
      {"<!DOCTYPE html", false},
      {"<html><!DOCTYPE html>", false},
      {"<!-- unclosed <!DOCTYPE html>", false},
      {"", false},
  };
  for (const DoctypeCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(declares_html5_doctype(c.text), c.html5);
  }
}

TEST(InputSniff, ReadsUtf16AsOneBytePerUnit) {
  // The explicit length is needed because a plain literal would end at the first zero byte. The
  // eight bytes form the little-endian units 0x3C, 0x21, 0xE9 and 0x2600; the last two are not
  // below 0x80, so both become 0x80.
  const std::string le("<\0!\0\xe9\0\x00\x26", 8);
  EXPECT_EQ(ascii_view_of(le, ENC_UTF16LE), std::string("<!\x80\x80"));
  const std::string be("\0<\0!", 4);
  EXPECT_EQ(ascii_view_of(be, ENC_UTF16BE), "<!");
  EXPECT_EQ(ascii_view_of("<p>", ENC_LATIN1), "<p>");
}

struct DeclarationCase {
  const char* text;
  const char* encoding;  // null for none
};

// The stylesheet case fails because a hyphen, not white space, follows the xml name; the unquoted
// version stops the scan before encoding is reached.
TEST(InputSniff, FindsTheXmlDeclarationsEncoding) {
  const DeclarationCase cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><html>", "UTF-8"},
      {"<?xml version='1.0' standalone='yes' encoding = 'iso-8859-15' ?>", "iso-8859-15"},
      {"<?xml version=\"1.0\"?>", nullptr},
      {" <?xml version=\"1.0\" encoding=\"utf-8\"?>", nullptr},
      {"<?xml-stylesheet href=\"a\" encoding=\"utf-8\"?>", nullptr},
      {"<?xml version=\"1.0\" encoding=\"utf-8\"", nullptr},
      {"<?xml version=1.0 encoding=\"utf-8\"?>", nullptr},
  };
  for (const DeclarationCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<std::string> found = xml_declared_encoding(c.text);
    // ASSERT leaves the test on a mismatch, so the comparison below never receives a null expected
    // string.
    ASSERT_EQ(found.has_value(), c.encoding != nullptr);
    if (found) {
      EXPECT_EQ(*found, c.encoding);
    }
  }
}

struct Utf8Case {
  const char* bytes;
  bool valid;
};

// In the case ending in e9 66, the extra byte puts the bad one inside a full eight-byte word, at
// offset 15 of the word read from offset 9.
TEST(InputSniff, ChecksUtf8AsTheStandardDoes) {
  const Utf8Case cases[] = {
      {"plain ascii", true},
      {"caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x98\x80", true},
      {"\xef\xbf\xbf", true},       // a noncharacter is still UTF-8
      {"caf\xe9", false},           // Latin-1
      {"\xc0\x80", false},          // overlong
      {"\xe0\x9f\xbf", false},      // overlong three-byte form
      {"\xed\xa0\x80", false},      // surrogate
      {"\xf4\x90\x80\x80", false},  // above U+10FFFF
      {"\xe2\x80", false},          // cut short at the end
      {"\x93quoted\x94", false},    // Windows-1252 quotes
      // Long ASCII runs are checked a word at a time: a bad byte anywhere in or after one.
      {"0123456789abcdef\xe9", false},
      {"0123456789abcde\xe9\x66", false},
      {"01234567\xe9", false},
      {"0123456789abcdefg\xc3\xa9hijklmnopqrstuv", true},
      {"0123456789abcdefg\xc3", false},
  };
  for (const Utf8Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(is_valid_utf8(c.bytes), c.valid);
  }
}

}  // namespace
}  // namespace velk
