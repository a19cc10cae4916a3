/*
 * Pins down the shared helpers and the element table without building a document. The helper tests
 * feed plain strings through the extension, blank, number and search functions, with edge cases
 * next to ordinary ones. The last test compares only how many checks each element gets, not which
 * ones or their order.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/access/access_checks.h"
#include "lib/access/access_run.h"

namespace velk {
namespace {

TEST(FileExtension, ScansBackFromTheEnd) {
  struct Case {
    const char* path;
    const char* extension;
  };
  // The last row shows the length limit: the dot and the letters a to r make 19 characters, and
  // the rest is dropped.
  const Case cases[] = {
      {"a/b.gif", ".gif"}, {"x.tar.GZ", ".GZ"},
      {"dir.d/file", ""},  {"dir.d\\file", ""},
      {"a\\b.c", ".c"},    {".gif", ""},
      {"a.gif", ".gif"},   {"", ""},
      {".", ""},           {"x", ""},
      {"x.", "."},         {"f.abcdefghijklmnopqrstuvwxyz", ".abcdefghijklmnopqr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(file_extension(c.path), c.extension);
  }
  EXPECT_TRUE(extension_in(".JPEG", image_extensions()));
  // A mere prefix of ".jpg" must not match, as extensions are compared whole.
  EXPECT_FALSE(extension_in(".jp", image_extensions()));
  EXPECT_EQ(audio_extension_message(".Aiff"), ACC_1_1_6_3);
  EXPECT_EQ(audio_extension_message(".mp3"), 0);
}

TEST(AccessText, BlankAndDecimalValues) {
  EXPECT_TRUE(is_blank(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(is_blank(""));
  EXPECT_TRUE(is_blank(" \t\r\n\f"));
  EXPECT_FALSE(is_blank(" x "));
  struct Case {
    const char* text;
    int value;
  };
  // Covers trailing text, a sign, no digits at all, and saturation at the largest int.
  const Case cases[] = {{"20", 20}, {" 150px", 150}, {"-3", -3},
                        {"abc", 0}, {"", 0},         {"99999999999999", 2147483647}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(decimal_value(c.text), c.value);
  }
  EXPECT_EQ(decimal_value(nullptr), 0);
  EXPECT_TRUE(text_contains_nocase("A Summary Table", "TABLE"));
  EXPECT_FALSE(text_contains_nocase("tab", "table"));
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

TEST(ElementChecks, TableChoosesChecksByElement) {
  struct Case {
    ElementId id;
    size_t checks;
  };
  // These counts mirror the element table, so adding or removing a check for one of these elements
  // means changing its row here.
  const Case cases[] = {{TAG_APPLET, 7}, {TAG_OBJECT, 6}, {TAG_SCRIPT, 6}, {TAG_IMG, 3},
                        {TAG_INPUT, 3},  {TAG_EMBED, 4},  {TAG_H6, 1},     {TAG_MENU, 1},
                        {TAG_DIV, 0},    {TAG_UNKNOWN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(element_checks(c.id).size(), c.checks);
  }
  // An id far beyond the known elements must give an empty span rather than a read past the table.
  EXPECT_EQ(element_checks(static_cast<ElementId>(5000)).size(), 0u);
}

}  // namespace
}  // namespace velk
