/*
 * Checks the ASCII class lookups, which answer from a table built at compile time, and the XML
 * name tests, which decode UTF-8 and search code ranges.
 */
#include <gtest/gtest.h>

#include "lib/tree/char_classes.h"

namespace velk {
namespace {

TEST(CharClasses, AsciiClasses) {
  EXPECT_TRUE(char_is_space('\f') && char_is_line_break('\r') && char_is_space('\t'));
  EXPECT_FALSE(char_is_line_break(' '));
  EXPECT_TRUE(char_is_name_char('-') && char_is_name_char(':') && char_is_name_char('7'));
  EXPECT_FALSE(char_is_letter('_') || char_is_name_char('/') || char_is_digit('a'));
  EXPECT_TRUE(char_is_upper('Q') && !char_is_upper('q'));
  // The table has 128 entries, so larger values must be refused by range before any lookup.
  for (int ch = 128; ch < 0x400; ++ch) {
    EXPECT_FALSE(char_is_name_char(ch) || char_is_space(ch)) << ch;
  }
  EXPECT_FALSE(char_is_space(-1));
  EXPECT_EQ(ascii_lower('A'), 'a');
  EXPECT_EQ(ascii_lower(0xC9), 0xC9);
  EXPECT_EQ(ascii_upper('z'), 'Z');
}

TEST(CharClasses, XmlNames) {
  EXPECT_TRUE(xml_name_char(0xB7));
  EXPECT_TRUE(xml_name_char(0x300));
  EXPECT_FALSE(xml_name_start_char(0x300));
  EXPECT_TRUE(xml_name_start_char(0x3007));  // ideographic
  EXPECT_TRUE(xml_name_start_char(0x4E00));
  EXPECT_FALSE(xml_name_char(0xD7));  // the multiplication sign
  struct Case {
    const char* name;
    bool ok;
  };
  // The last name ends in a lead byte with no continuation byte. next_utf8 meets the NUL, gives -1
  // and stops there, so the name fails without a read past its end.
  const Case cases[] = {
      {"html", true},
      {"_x", true},
      {":a", true},
      {"xs:el-1.a", true},
      {"\xC3\xA9t\xC3\xA9", true},
      {"", false},
      {"1a", false},
      {"-a", false},
      {"a b", false},
      {"a\xC3", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_xml_name(c.name), c.ok) << c.name;
  }
  EXPECT_FALSE(is_xml_name(nullptr));
}

}  // namespace
}  // namespace velk
