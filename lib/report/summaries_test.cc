/*
 * Checks the wording of the texts around a document's messages by setting counts, flags and
 * options on the fixture's document, calling an emit function and comparing what take() returns.
 * take() also empties the capture, so each comparison sees just the text written since the one
 * before. The table-driven tests use one document for all their rows, so they set their counts,
 * flags and options again for each row.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "lib/io/mem.h"
#include "lib/io/strings.h"
#include "lib/report/capture_fixture.h"
#include "lib/lexer/doctype_choice.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

using Summaries = CapturedDiagnostics;

TEST_F(Summaries, CountsSummaryCountsAndSaysWhenMessagesWereHeldBack) {
  struct Case {
    uint32_t warnings, errors;
    int show_errors;
    const char* expected;
  };
  // The limit itself still counts as shown: 6 errors with a limit of 6 get no note, 7 do. In the
  // last row a limit of 0 holds nothing back, as there are no errors.
  const Case cases[] = {
      {0, 0, 6, "No warnings or errors were found.\n\n"},
      {1, 2, 6, "1 warning, 2 errors were found!\n\n"},
      {2, 1, 6, "2 warnings, 1 error were found!\n\n"},
      {0, 6, 6, "0 warnings, 6 errors were found!\n\n"},
      {0, 7, 6, "0 warnings, 7 errors were found! Not all warnings/errors were shown.\n\n"},
      {3, 0, 0, "3 warnings, 0 errors were found!\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    doc_->warning_count = c.warnings;
    doc_->error_count = c.errors;
    option_set_int(doc_, OPT_SHOW_ERRORS, c.show_errors);
    emit_counts_summary(doc_);
    EXPECT_EQ(take(), c.expected);
  }
}

TEST_F(Summaries, FixedBlocks) {
  emit_errors_block(doc_);
  EXPECT_EQ(take(),
            "This document has errors that must be fixed before\n"
            "using HTML Velk to generate a velked up version.\n\n");
  emit_access_header(doc_);
  EXPECT_EQ(take(), "\nAccessibility Checks: Version 0.1\n\n");
  emit_table_header_help(doc_);
  std::string table_help = take();
  // The long help text is checked by its beginning and end only, the two short blocks in full.
  EXPECT_TRUE(table_help.starts_with(" \n      - First, search left from the cell's position"));
  EXPECT_TRUE(table_help.ends_with("also treated as header cells.\n \n"));
}

TEST_F(Summaries, DoctypeInfoGivesTheInputDoctype) {
  // This document has no input doctype and its facts are not known, so nothing is reported.
  emit_doctype_info(doc_, doctype_facts(doc_));
  EXPECT_EQ(take(), "");
  doc_->input_doctype_fpi = cstr_dup("-//W3C//DTD HTML 4.01//EN");
  // Only the given doctype is added, since emit_doctype_info still returns at the unknown facts
  // before it describes the content.
  emit_doctype_info(doc_, doctype_facts(doc_));
  EXPECT_EQ(take(), "Info: Doctype given is \"-//W3C//DTD HTML 4.01//EN\"\n");
  // Info messages must not touch the counts, which decide what emit_counts_summary says.
  EXPECT_EQ(doc_->warning_count + doc_->error_count, 0u);
}

TEST_F(Summaries, HelpSummaryFollowsTheFlags) {
  const std::string frames =
      "Pages designed using frames presents problems for\n"
      "people who are either blind or using a browser that\n"
      "doesn't support frames. A frames-based page should always\n"
      "include an alternative layout inside a NOFRAMES element.\n\n";
  // Both branches of the accessibility advice end in this text, so the rows with and without the
  // checks share it.
  const std::string access_end = "service for checking URLs for accessibility.\n\n";
  struct Case {
    const char* label;
    uint32_t access, layout, chars;
    bool form;
    int access_check;
    int char_encoding;
    std::string expected_start;
    std::string expected_end;
  };
  // The numeric reference row uses ENC_UTF8, which has no name of its own in the advice, so the
  // text says "specified". The layout row lists the NOBR bit first, yet the font text must lead,
  // because the output follows the order of the tests in emit_layout_help.
  const Case cases[] = {
      {"nothing", 0, 0, 0, false, 0, ENC_ASCII, "", ""},
      {"frames with noframes say nothing", HELP_FRAMES_USED | HELP_NOFRAMES_FOUND, 0, 0, false, 0,
       ENC_ASCII, "", ""},
      {"frames without noframes", HELP_FRAMES_USED, 0, 0, false, 0, ENC_ASCII,
       frames + "For further advice on how to make your pages accessible\nsee ", access_end},
      {"accessibility checks give their own advice", 1, 0, 0, false, 2, ENC_ASCII,
       "For further advice on how to make your pages accessible, see\n", access_end},
      {"form", 0, 0, 0, true, 0, ENC_ASCII,
       "You may need to move one or both of the <form> and </form>\n",
       "table! Note that one form can't be nested inside another!\n\n"},
      {"vendor characters name the encoding", 0, 0, HELP_VENDOR_CHARS, false, 0, ENC_WIN1252,
       "It is unlikely that vendor-specific, system-dependent encodings\n"
       "work widely enough on the World Wide Web; you should avoid using the \n"
       "Windows-1252 character encoding, instead you are recommended to\n"
       "use named entities, e.g. &trade;.\n\n",
       "use named entities, e.g. &trade;.\n\n"},
      {"numeric references with another encoding", 0, 0, HELP_NCR, false, 0, ENC_UTF8,
       "Character codes 128 to 159 (U+0080 to U+009F) are not allowed in HTML;\n",
       "in the \nspecified encoding and replaced that reference with the Unicode equivalent.\n\n"},
      {"layout texts in their order", 0, HELP_NOBR | HELP_FONT | HELP_BODY_COLORS, 0, false, 0,
       ENC_ASCII, "You are recommended to use CSS to specify the font and\n",
       "of inserting <NOBR>...</NOBR> into the markup.\n\n"
       "You are recommended to use CSS to specify page and link colors\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    doc_->access_help = c.access;
    doc_->layout_help = c.layout;
    doc_->char_help = c.chars;
    doc_->form_help = c.form;
    option_set_int(doc_, OPT_ACCESSIBILITY_CHECK, c.access_check);
    option_set_int(doc_, OPT_CHAR_ENCODING, c.char_encoding);
    emit_help_summary(doc_);
    std::string text = take();
    EXPECT_TRUE(text.starts_with(c.expected_start)) << text;
    EXPECT_TRUE(text.ends_with(c.expected_end)) << text;
    // An empty expected start or end matches any text, so this line is what proves that the first
    // two rows write nothing.
    EXPECT_EQ(text.empty(), c.expected_start.empty());
  }
}

TEST_F(Summaries, ClosingInfoIsFourLinesAndQuietSilencesIt) {
  emit_closing_info(doc_);
  std::string text = take();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  EXPECT_TRUE(text.ends_with("\n"));
  // Quiet is set only after the first text has been taken, so the same call is seen with and
  // without it.
  option_set_int(doc_, OPT_QUIET, 1);
  emit_closing_info(doc_);
  emit_help_summary(doc_);
  EXPECT_EQ(take(), "");
}

}  // namespace
}  // namespace velk
