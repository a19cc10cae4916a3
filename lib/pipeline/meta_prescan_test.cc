#include "lib/pipeline/meta_prescan.h"

#include <string>

#include <gtest/gtest.h>

#include "lib/pipeline/charset_labels.h"

namespace velk {
namespace {

struct PrescanCase {
  const char* text;
  const char* label;  // null for none
};

TEST(MetaPrescan, FindsTheDeclaredCharset) {
  const PrescanCase cases[] = {
      {"<meta charset=\"utf-8\">", "utf-8"},
      {"<META CHARSET=UTF-8>", "utf-8"},
      {"<meta/charset='windows-1252'/>", "windows-1252"},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-15\">",
       "iso-8859-15"},
      {"<meta content='text/html;charset=\"utf-8\"' http-equiv=content-type>", "utf-8"},
      // content without the pragma does not count, nor a pragma without a charset
      {"<meta content=\"text/html; charset=utf-8\">", nullptr},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html\">", nullptr},
      // the first of repeated attributes counts
      {"<meta charset=\"utf-8\" charset=\"big5\">", "utf-8"},
      // comments and other tags, with a charset in their attributes, are stepped over
      {"<!-- <meta charset=\"big5\"> --><meta charset=\"utf-8\">", "utf-8"},
      {"<!--><meta charset=\"utf-8\">", "utf-8"},
      {"<p title=\"<meta charset=big5>\"><meta charset=\"utf-8\">", "utf-8"},
      {"<?php echo '<meta charset=big5>'; ?>", nullptr},
      // an unknown label is passed over for a later one
      {"<meta charset=\"no-such\"><meta charset=\"latin1\">", "latin1"},
      {"<metacharset=\"utf-8\">", nullptr},
      {"<meta charset=\"utf-8", nullptr},
      // cut off at the end, the attributes read whole still count
      {"<meta charset=\"utf-8\" title=\"no end", "utf-8"},
  };
  for (const PrescanCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<std::string> found = prescan_meta_charset(c.text);
    ASSERT_EQ(found.has_value(), c.label != nullptr);
    if (found) {
      EXPECT_EQ(*found, c.label);
    }
  }
}

TEST(MetaPrescan, LooksOnlyAtTheFirstBytes) {
  const std::string declaration = "<meta charset=\"utf-8\">";
  const std::string late = std::string(kPrescanLength - declaration.size(), ' ') + declaration;
  EXPECT_EQ(prescan_meta_charset(late), "utf-8");
  EXPECT_FALSE(prescan_meta_charset(std::string(kPrescanLength, ' ') + declaration));
}

struct LabelCase {
  const char* label;
  int html5;
  int legacy;
};

// HTML5 documents read what the standard maps a label to; legacy documents keep Latin-1
// for its labels and ignore UTF-16 declared in bytes that were read as ASCII.
TEST(CharsetLabels, MapsLabelsForEachKindOfDocument) {
  const LabelCase cases[] = {
      {" UTF-8 ", ENC_UTF8, ENC_UTF8},
      {"iso-8859-1", ENC_WIN1252, ENC_LATIN1},
      {"us-ascii", ENC_WIN1252, ENC_ASCII},
      {"Windows-1252", ENC_WIN1252, ENC_WIN1252},
      {"l9", ENC_LATIN0, ENC_LATIN0},
      {"x-mac-roman", ENC_MAC, ENC_MAC},
      {"utf-16", ENC_UTF8, kNoEncoding},
      {"shift_jis", kNoEncoding, ENC_SHIFTJIS},
      {"ibm00858", kNoEncoding, ENC_IBM858},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.label);
    const CharsetLabel* row = lookup_charset_label(c.label);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->html5_encoding, c.html5);
    EXPECT_EQ(row->legacy_encoding, c.legacy);
  }
  EXPECT_EQ(lookup_charset_label("windows-1251"), nullptr);
  EXPECT_EQ(lookup_charset_label(""), nullptr);
}

TEST(CharsetLabels, EveryLabelIsLowerCaseAndUnique) {
  for (const CharsetLabel& row : charset_label_rows()) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(lookup_charset_label(row.label), &row);
    for (const char* c = row.label; *c != '\0'; ++c) {
      EXPECT_FALSE(*c >= 'A' && *c <= 'Z');
    }
  }
}

}  // namespace
}  // namespace velk
