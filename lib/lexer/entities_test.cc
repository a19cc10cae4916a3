/*
 * Checks the entity table and the reading of character references at three levels. The lookups are
 * tested in both directions against fixed rows, then the decoder alone on text without its
 * semicolon, and last the whole lexer, which turns input into tokens and messages. Expected values
 * are written out as numbers, so a change to a row or to a version mask shows up here.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "lib/dict/tree_edits.h"
#include "lib/lexer/entities.h"
#include "lib/lexer/lexer_test_support.h"

namespace velk {
namespace {

TEST(EntityTable, RowsInTheirGroups) {
  const auto rows = entity_table();
  ASSERT_EQ(rows.size(), 253u);
  const char* const first[] = {"quot", "amp", "apos", "lt", "gt", "nbsp"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_STREQ(rows[i].name, first[i]);
  }
  EXPECT_EQ(rows[2].versions, 0x11FFCu);
  // Code 0xFF is also the highest that scan_char_reference accepts without a semicolon.
  EXPECT_STREQ(rows[100].name, "yuml");  // the last Latin-1 row
  EXPECT_EQ(rows[100].code, 0xFFu);
  EXPECT_STREQ(rows[101].name, "fnof");
  EXPECT_STREQ(rows[252].name, "euro");
  EXPECT_EQ(rows[252].code, 8364u);
  std::set<std::string> names;
  for (const EntityDef& row : rows) {
    // The name index keeps only the first row of a repeated name, so a duplicate would fail here
    // and also make the pointer comparison below fail for the later row.
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_EQ(find_entity_by_name(row.name), &row);
  }
  EXPECT_EQ(find_entity_by_name("Euro"), nullptr);
}

TEST(EntityTable, NameForCode) {
  EXPECT_STREQ(entity_name_for_code(233, 0x4), "eacute");
  // The row exists, but its versions share no bit with 0x2; with 0x4 the same row gives its name.
  EXPECT_EQ(entity_name_for_code(8364, 0x2), nullptr);
  EXPECT_STREQ(entity_name_for_code(8364, 0x4), "euro");
  // Code 0x41 lies inside the array indexed by code, which reaches at least 8364, but its slot is
  // null.
  EXPECT_EQ(entity_name_for_code(0x41, DT_ALL_HTML), nullptr);
}

TEST(CharReference, Decode) {
  struct Case {
    const char* text;
    bool xml;
    bool ok;
    uint32_t ch;
    VersionSet versions;
  };
  // With xml set, "&#XE9" is read as decimal from the "X", finds no digit and fails.
  const Case cases[] = {
      {"&#233", false, true, 233, 0x1FFF},   {"&#xE9", false, true, 233, 0x1FFF},
      {"&#XE9", false, true, 233, 0x1FFF},   {"&#XE9", true, false, 0, 0x10000},
      {"&#", false, false, 0, 0xE000},       {"&#0", false, false, 0, 0xE000},
      {"&eacute", false, true, 233, 0x1FFF}, {"&apos", false, true, 39, 0x11FFC},
      {"&foo", false, false, 0, 0xE000},     {"&foo", true, false, 0, 0x10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Start values that no case expects, so a failing decode must still write both outputs.
    uint32_t ch = 99;
    VersionSet versions = 99;
    EXPECT_EQ(decode_char_reference(c.text, c.xml, &ch, &versions), c.ok);
    EXPECT_EQ(ch, c.ch);
    EXPECT_EQ(versions, c.versions);
  }
}

TEST(CharReference, RepairsInText) {
  // Without a semicolon, "&eacute" (233) is below 0x100 and is replaced, while "&euro" (8364)
  // stays text. Numbers 128 to 159 go through Windows-1252: 150 becomes U+2013, and 129 has no
  // replacement and is dropped.
  check_cases({
      {"&eacute;", kMixed, {"text \"\xC3\xA9\""}, ""},
      {"&eacute x",
       kMixed,
       {"text \"\xC3\xA9 x\""},
       "line 1 column 1 - Warning: entity \"&eacute\" doesn't end in ';'\n"},
      {"a&#65 b",
       kMixed,
       {"text \"aA b\""},
       "line 1 column 2 - Warning: entity \"&#65\" doesn't end in ';'\n"},
      {"&euro x",
       kMixed,
       {"text \"&euro x\""},
       "line 1 column 1 - Warning: unescaped & or unknown entity \"&euro\"\n"},
      {"&#233;&#xE9;&#XE9;", kMixed, {"text \"\xC3\xA9\xC3\xA9\xC3\xA9\""}, ""},
      {"&#128;",
       kMixed,
       {"text \"\xE2\x82\xAC\""},
       "line 1 column 1 - Warning: replacing invalid numeric character reference 128\n"},
      {"&#129;x",
       kMixed,
       {"text \"x\""},
       "line 1 column 1 - Warning: discarding invalid numeric character reference 129\n"},
      {"&#150 ",
       kMixed,
       {"text \"\xE2\x80\x93\""},
       "line 1 column 1 - Warning: numeric character reference \"&#150\" doesn't end in ';'\n"
       "line 1 column 1 - Warning: replacing invalid numeric character reference 150\n"},
      {"a & b",
       kMixed,
       {"text \"a & b\""},
       "line 1 column 3 - Warning: unescaped & which should be written as &amp;\n"},
      {"&;",
       kMixed,
       {"text \"&;\""},
       "line 1 column 1 - Warning: unescaped & which should be written as &amp;\n"},
      {"&foo;",
       kMixed,
       {"text \"&foo;\""},
       "line 1 column 1 - Warning: unescaped & or unknown entity \"&foo\"\n"},
      {"&#0;",
       kMixed,
       {"text \"&#0;\""},
       "line 1 column 1 - Warning: unescaped & or unknown entity \"&#0\"\n"},
      {"&amp;", kMixed, {"text \"&\""}, ""},
      {"&amp;", kMixed, {"text \"&amp;\""}, "", {{OPT_QUOTE_AMPERSAND, 0}}},
      {"&apos;",
       kMixed,
       {"text \"'\""},
       "line 1 column 1 - Warning: named entity &apos; only defined in XML/XHTML\n"},
      {"&apos;", kMixed, {"text \"'\""}, "", {{OPT_OUTPUT_XHTML, 1}}},
      {"&#233;", kMixed, {"text \"&#233;\""}, "", {{OPT_NCR, 0}}},
      {"&nbsp;x", kPre, {"text \" x\""}, ""},
      {"&nbsp;", kMixed, {"text \"\xC2\xA0\""}, ""},
      {"&eacute;", kTextOnly, {"text \"&eacute;\""}, ""},
  });
}

TEST(CharReference, NarrowsPossibleVersions) {
  LexerFixture f;
  f.open("&euro;");
  // Reading the token is what narrows the versions; the node itself is not needed, and
  // release_lexer frees only a token that was pushed back.
  release_nodes(f.doc(), next_token(f.doc(), kMixed));
  // make_lexer starts from 0xFFFF, so the reference has cleared the two lowest bits.
  EXPECT_EQ(f.lexer()->possible_versions, 0xFFFCu);
}

}  // namespace
}  // namespace velk
