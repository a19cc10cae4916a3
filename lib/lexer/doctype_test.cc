/*
 * Checks the version table in both directions: from a public identifier to its version bit, and
 * from a bit back to name and identifiers.
 */
#include "lib/lexer/doctype.h"

#include <gtest/gtest.h>

#include <string>

namespace velk {
namespace {

TEST(VersionTable, EveryIdentifierFindsItsVersionInAnyCase) {
  ASSERT_EQ(version_table().size(), 17u);
  for (const VersionDef& row : version_table()) {
    SCOPED_TRACE(row.fpi);
    EXPECT_EQ(version_from_public_id(row.fpi), row.version);
    std::string lower = row.fpi;
    for (char& c : lower) {
      // Adding 32 turns an ASCII capital into its small letter, as 'A' (65) into 'a' (97).
      c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    EXPECT_EQ(version_from_public_id(lower.c_str()), row.version);
  }
  // Only letter case is forgiven: one trailing space makes the identifier unknown, and unknown or
  // null gives 0.
  EXPECT_EQ(version_from_public_id("-//W3C//DTD HTML 4.01 Transitional//EN "), 0u);
  EXPECT_EQ(version_from_public_id(nullptr), 0u);
}

TEST(VersionTable, LookupsByBitUseTheFirstRow) {
  struct Case {
    VersionSet bit;
    const char* name;
    const char* fpi;
    const char* system_id;
  };
  // HTML 2.0 and 3.2 have three rows each, so they show that the first one answers.
  // DT_PROPRIETARY_1 and 0 match no row and give null throughout.
  const Case cases[] = {
      {DT_HTML20, "HTML 2.0", "-//IETF//DTD HTML 2.0//EN", nullptr},
      {DT_HTML32, "HTML 3.2", "-//W3C//DTD HTML 3.2//EN", nullptr},
      {DT_HTML401_TRANSITIONAL, "HTML 4.01 Transitional", "-//W3C//DTD HTML 4.01 Transitional//EN",
       "http://www.w3.org/TR/html4/loose.dtd"},
      {DT_XHTML10_STRICT, "XHTML 1.0 Strict", "-//W3C//DTD XHTML 1.0 Strict//EN",
       "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd"},
      {DT_XHTML_BASIC10, "XHTML Basic 1.0", "-//W3C//DTD XHTML Basic 1.0//EN",
       "http://www.w3.org/TR/xhtml-basic/xhtml-basic10.dtd"},
      {DT_PROPRIETARY_1, nullptr, nullptr, nullptr},
      {0, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bit);
    const char* name = version_display_name(c.bit);
    const char* fpi = version_public_id(c.bit);
    const char* system_id = version_system_id(c.bit);
    // Building a std::string from a null pointer is undefined, so null is compared as the word
    // "null".
    EXPECT_EQ(name ? std::string(name) : "null", c.name ? std::string(c.name) : "null");
    EXPECT_EQ(fpi ? std::string(fpi) : "null", c.fpi ? std::string(c.fpi) : "null");
    EXPECT_EQ(system_id ? std::string(system_id) : "null",
              c.system_id ? std::string(c.system_id) : "null");
  }
}

}  // namespace
}  // namespace velk
