/*
 * Checks the two reference tables and the longest-match lookup. Every named row is looked up by
 * its own full name, then chosen inputs cover partial and failed matches, and the numeric rows are
 * checked for range and order.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "lib/html5/named_references.h"
#include "lib/html5/numeric_replacements.h"

namespace velk::html5 {
namespace {

TEST(NamedReferenceTable, EveryRowFoundByItsName) {
  const auto rows = named_reference_rows();
  ASSERT_EQ(rows.size(), 2231u);
  EXPECT_STREQ(rows[0].name, "Aacute");
  EXPECT_STREQ(rows[rows.size() - 1].name, "zwnj;");
  std::set<std::string> names;
  for (const NamedReference& row : rows) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    NamedMatch match = longest_named_reference(row.name);
    ASSERT_NE(match.row, nullptr) << row.name;
    // Comparing addresses shows that the exact row came back, so "amp" must not give the row for
    // "amp;".
    EXPECT_EQ(match.row, &row) << row.name;
    EXPECT_EQ(match.length, std::char_traits<char>::length(row.name));
  }
}

TEST(NamedReferenceTable, LongestMatch) {
  struct Case {
    const char* text;  // the input after '&'
    const char* name;  // the row expected, or null
    char32_t first;
    char32_t second;
  };
  const Case cases[] = {
      {"notin;x", "notin;", 0x2209, 0},
      {"notit;", "not", 0xAC, 0},  // only the legacy form without ';' matches
      {"noti", "not", 0xAC, 0},
      {"ampx", "amp", 0x26, 0},
      {"AMP;", "AMP;", 0x26, 0},
      {"NotEqualTilde;", "NotEqualTilde;", 0x2242, 0x338},
      {"NotEqualTild;", nullptr, 0, 0},
      {"xyz;", nullptr, 0, 0},
      {"", nullptr, 0, 0},
      {"a", nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // For "notit;" the lookup records "not" at length 3, goes on because longer names share
    // "noti", and finds none with "notit". The recorded match stands.
    NamedMatch match = longest_named_reference(c.text);
    if (c.name == nullptr) {
      EXPECT_EQ(match.row, nullptr);
      EXPECT_EQ(match.length, 0u);
      continue;
    }
    ASSERT_NE(match.row, nullptr);
    EXPECT_STREQ(match.row->name, c.name);
    EXPECT_EQ(match.length, std::char_traits<char>::length(c.name));
    EXPECT_EQ(match.row->first, c.first);
    EXPECT_EQ(match.row->second, c.second);
  }
}

TEST(NumericReplacementTable, RowsInOrderInsideC1) {
  const auto rows = numeric_replacement_rows();
  ASSERT_EQ(rows.size(), 27u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_GE(rows[i].number, 0x80u);
    EXPECT_LE(rows[i].number, 0x9Fu);
    if (i > 0) {
      // Strictly rising numbers also rule out duplicates. The range has 32 numbers, so with 27
      // rows five of them have none.
      EXPECT_LT(rows[i - 1].number, rows[i].number);
    }
  }
  EXPECT_EQ(rows[0].code_point, U'\u20AC');
}

}  // namespace
}  // namespace velk::html5
