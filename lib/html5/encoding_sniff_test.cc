/*
 * Feeds literal byte strings and labels to the label tables and the sniffer and compares the
 * results; the tests share no state. The label tests come first because the sniffing tests expect
 * canonical names such as "KOI8-R" for labels such as "koi8-r". Later tests go from the byte-order
 * mark, through a content attribute, to the full order of fallbacks. Where a test has a case
 * table, SCOPED_TRACE names the row that failed.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "lib/html5/encoding_labels.h"
#include "lib/html5/encoding_sniff.h"

namespace velk::html5 {
namespace {

TEST(EncodingLabels, EveryLabelFoundAndUnique) {
  std::set<std::string> labels;
  std::set<std::string> names;
  for (const EncodingLabel& row : encoding_label_rows()) {
    // insert().second is false for a label already seen, so a duplicate row fails here with its
    // label printed.
    EXPECT_TRUE(labels.insert(row.label).second) << row.label;
    EXPECT_EQ(encoding_for_label(row.label), row.name);
    names.insert(row.name);
  }
  // Exact counts: adding or removing a label row means changing these numbers too.
  EXPECT_EQ(labels.size(), 228u);
  EXPECT_EQ(names.size(), 40u);
  for (const VelkEncoding& row : velk_encoding_rows()) {
    EXPECT_TRUE(names.count(row.name)) << row.name;
    EXPECT_EQ(velk_encoding_for(row.name), row.id);
  }
}

TEST(EncodingLabels, CaseAndSurroundingSpaceIgnored) {
  EXPECT_EQ(encoding_for_label(" \tLatin1\r\n"), "windows-1252");
  EXPECT_EQ(encoding_for_label("UTF8"), "UTF-8");
  // Space is ignored around a label but not inside it.
  EXPECT_EQ(encoding_for_label("utf 8"), "");
  EXPECT_EQ(encoding_for_label(""), "");
  EXPECT_EQ(velk_encoding_for("UTF-8"), ENC_UTF8);
  EXPECT_EQ(velk_encoding_for("windows-1252"), ENC_WIN1252);
  EXPECT_EQ(velk_encoding_for("EUC-JP"), -1);
}

TEST(EncodingSniff, ByteOrderMarkWins) {
  struct Case {
    // As a C string this ends at its first NUL when it becomes a string_view: the UTF-16BE row
    // passes just its two mark bytes.
    const char* bytes;
    const char* name;
    size_t length;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF<meta charset=latin2>", "UTF-8", 3},
      {"\xFE\xFF\x00<", "UTF-16BE", 2},
      {"\xFF\xFE<\x00", "UTF-16LE", 2},
      {"\xEF\xBB<meta charset=latin2>", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value no row expects, so the row without a mark proves that 0 is written.
    size_t length = 99;
    EXPECT_EQ(sniff_byte_order_mark(c.bytes, &length), c.name);
    EXPECT_EQ(length, c.length);
  }
  EXPECT_EQ(sniff_encoding("\xEF\xBB\xBF<meta charset=latin2>").source, SNIFF_BYTE_ORDER_MARK);
}

TEST(EncodingSniff, MetaContent) {
  struct Case {
    const char* content;
    const char* name;
  };
  const Case cases[] = {
      {"text/html; charset=utf-8", "UTF-8"},
      {"text/html;charset = 'latin2' ", "ISO-8859-2"},
      {"charsetcharset=koi8-r;x", "KOI8-R"},
      {"text/html; charset=\"utf-8", ""},  // an unclosed quote names nothing
      {"text/html; charset=", ""},
      {"text/html", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    EXPECT_EQ(encoding_from_meta_content(c.content), c.name);
  }
}

TEST(EncodingSniff, FallbackOrder) {
  struct Case {
    std::string bytes;
    const char* name;
    SniffSource source;
  };
  // In the row with 1,100 x's after "<p>", the meta starts at byte 1,103, past the limit of 1,024.
  const Case cases[] = {
      {"<meta charset=utf-16le>", "UTF-8", SNIFF_META},
      {"<meta charset=x-user-defined>", "windows-1252", SNIFF_META},
      {"<p>caf\xC3\xA9</p>", "UTF-8", SNIFF_VALID_UTF8},
      {"<p>caf\xE9</p>", "windows-1252", SNIFF_DEFAULT},
      {"<p>\xED\xA0\x80</p>", "windows-1252", SNIFF_DEFAULT},  // a surrogate is not UTF-8
      {"<p>\xC3", "windows-1252", SNIFF_DEFAULT},
      // Past the first 1,024 bytes of markup the declaration is not looked for ...
      {"<p>" + std::string(1100, 'x') + "<meta charset=koi8-r>", "UTF-8", SNIFF_VALID_UTF8},
      // ... but a comment does not count towards them.
      {"<!--" + std::string(1100, 'x') + "--><meta charset=koi8-r>", "KOI8-R", SNIFF_META},
      // A meta cut off by the end of the bytes declares nothing.
      {"<meta charset=koi8-r title=\"no end", "UTF-8", SNIFF_VALID_UTF8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 40));
    SniffedEncoding got = sniff_encoding(c.bytes);
    EXPECT_EQ(got.name, c.name);
    EXPECT_EQ(got.source, c.source);
  }
}

}  // namespace
}  // namespace velk::html5
