// Tests of the manual page writer: roff escaping, the fill-in and the option entries.
#include "tools/man_page.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/pipeline/option_test_support.h"
#include "lib/report/message_table.h"

namespace velk {
namespace {

// The cases cover both outcomes of each helper: known and unknown entities, font tags and dropped
// tags, and a "<" that opens no tag. "&amp;quot;" shows that decoding happens once, and the dot
// cases show that only a dot at the start of a line is escaped.
TEST(ManPage, RoffTextTurnsDescriptionsIntoRoff) {
  struct Case {
    const char* description;
    const char* roff;
  };
  // clang-format off
  // description, roff
  const Case cases[] = {
      {"elements such as &lt;li&gt; or &lt;td&gt;", "elements such as <li> or <td>"},
      {"as &amp;quot; and &quot;x&quot;",            "as &quot; and \"x\""},
      {"<em>Platform dependent</em>",                "\\fIPlatform dependent\\fR"},
      {"<code>wrap</code> and <span>x</span>",       "\\fBwrap\\fR and x"},
      {"a < b and c > d",                            "a < b and c > d"},
      {"a backslash \\ here",                        "a backslash \\e here"},
      {".starts with a dot",                         "\\&.starts with a dot"},
      {"'quoted at the start",                       "\\&'quoted at the start"},
      {"ends with a dot.",                           "ends with a dot."},
      {"&unknown; stays",                            "&unknown; stays"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Names the failing description, since all cases share one expectation.
    SCOPED_TRACE(c.description);
    EXPECT_EQ(roff_text(c.description), c.roff);
  }
}

TEST(ManPage, RoffNameMakesHyphensMinusSigns) {
  EXPECT_EQ(roff_name("new-inline-tags"), "new\\-inline\\-tags");
  EXPECT_EQ(roff_name("wrap"), "wrap");
}

// The expected page has no blank line after either section: each marker line goes together with
// its newline, and the inserted text supplies the next one.
TEST(ManPage, FillReplacesTheOptionsLineAndTheDate) {
  EXPECT_EQ(
      fill_man_page(".TH X 1 \"@VELK_DATE@\"\n.SH A\n@VELK_OPTIONS@\n.SH B\n@VELK_MESSAGES@\n",
                    ".SH O\n", ".SH M\n"),
      ".TH X 1 \"12 September 2006\"\n.SH A\n.SH O\n.SH B\n.SH M\n");
}

// Runs against the real option table, so a changed default, type name or pick list has to be
// changed here too.
TEST(ManPage, OptionEntryCarriesTypeDescriptionValuesDefaultAndSeeAlso) {
  CapturedContext context;
  std::string section = man_options_section(context.doc());
  // clang-format off
  const char* const entries[] = {
      ".TP\n\\fBindent\\fR \\fIAutoBool\\fR\nThis option specifies if Velk should indent",
      ".IP\nValues: auto, y/n, yes/no, t/f, true/false, 1/0.\n.br\nDefault: \\fBno\\fR.\n.br\nSee also: \\fBindent\\-spaces\\fR.\n",
      ".IP\nValues: 0 (no wrapping), 1, 2, ...\n.br\nDefault: \\fB68\\fR.\n",
      ".IP\nValues: LF, CRLF, CR.\n.br\nDefault: \\fBLF\\fR.\n",
      "\\fBalt\\-text\\fR \\fIString\\fR\n",
      "\\fBnew\\-pre\\-tags\\fR \\fITag names\\fR\n",
  };
  // clang-format on
  for (const char* entry : entries) {
    SCOPED_TRACE(entry);
    // Looks for fragments, so entries may move or gain neighbours without breaking the test.
    EXPECT_NE(section.find(entry), std::string::npos);
  }
  // The read-only option has no entry of its own: doctype sets it.
  EXPECT_EQ(section.find("doctype\\-mode"), std::string::npos);
  // Building the section must not report anything through the context.
  EXPECT_EQ(context.take_diagnostics(), "");
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// Each row opens with one .TP request, so counting these requests counts the rows. A row left out
// or written twice changes the total, which the fragments below would not show.
TEST(ManPage, MessageCodesSectionListsEveryRowWithItsText) {
  std::string section = man_messages_section();
  size_t entries = 0;
  // Starting one character further on keeps find from returning the same match forever.
  for (size_t at = section.find(".TP\n"); at != std::string::npos;
       at = section.find(".TP\n", at + 1)) {
    ++entries;
  }
  EXPECT_EQ(entries, kMessageRowCount);
  const char* const parts[] = {
      ".SH MESSAGE CODES\n",
      ".TP\n\\fBend\\-tag\\-missing\\fR\nmissing </%s>\n",
      ".TP\n\\fBacc\\-1\\-1\\-1\\-1\\fR\n[1.1.1.1]: <img> missing 'alt' text.\n",
      ".TP\n\\fBcannot\\-open\\fR\nCan't open \"%s\"\n",
  };
  for (const char* part : parts) {
    SCOPED_TRACE(part);
    EXPECT_NE(section.find(part), std::string::npos);
  }
}

}  // namespace
}  // namespace velk
