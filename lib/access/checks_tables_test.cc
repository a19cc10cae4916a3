/*
 * Runs the table checks on small documents and compares the whole report text, so an extra,
 * missing or reordered message fails a case. Three tests pass lists to expect_access_cases, each
 * entry holding a tree in short notation, a priority level and the expected output. The spanning
 * header test builds its document itself, since its expected output also takes in the printed help
 * text.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/access/access_test_support.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

const std::string kNoHeaders = "[5.1.2.1]: data <table> missing row/column headers (all).";
const std::string kNoCaption = "[5.5.2.1]: <table> missing <caption>.";
const std::string kNoSummary = "[5.5.1.1]: <table> missing summary.";
const std::string kLinearize = "[5.3.1.1]: verify layout tables linearize properly.";
const std::string kLayoutMarkup = "[5.4.1.1]: invalid markup used in layout <table>.";

TEST(TableChecks, SummariesCaptionsAndLayout) {
  expect_access_cases({
      {"table{tr{td{\"a\"}}}", 3,
       at(4, kNoCaption) + at(4, kNoSummary) + at(4, kLinearize) + at(4, kNoHeaders)},
      {"table{tr{td{\"a\"}}}", 1, at(4, kNoHeaders)},
      {"table", 3, at(4, kNoHeaders)},
      {"table", 2, at(4, kNoCaption)},
      // A table with a header row: th_seen makes it a layout table with header markup.
      {"table[summary='Prices of fruit']{caption{\"Prices\"} tr{th{\"Item\"} th{\"Price\"}} "
       "tr{td{\"Apple\"} td{\"1\"}}}",
       3, at(4, kLayoutMarkup)},
      {"table[summary='A summary of the table']{caption{\"c\"} tr{td{\"a\"}} tr{td{\"b\"}}}", 3,
       at(4, "[5.5.1.6]: <table> summary invalid (placeholder text).") + at(4, kNoHeaders)},
      {"table[summary=]{caption{\"c\"} tr{td{\"a\"}} tr{td{\"b\"}}}", 3,
       at(4, "[5.5.1.2]: <table> summary invalid (null).") + at(4, kNoHeaders)},
      {"table[summary]{caption{\"c\"} tr{td{\"a\"}} tr{td{\"b\"}}}", 3,
       at(4, "[5.5.1.2]: <table> summary invalid (null).") + at(4, kNoHeaders)},
      {"table[summary=' ']{caption{\"c\"} tr{td{\"a\"}} tr{td{\"b\"}}}", 3,
       at(4, "[5.5.1.3]: <table> summary invalid (spaces).") + at(4, kNoHeaders)},
      {"table{caption{\" \"} tr{td{\"a\"}} tr{td{\"b\"}}}", 2,
       at(4, kNoCaption) + at(4, kNoHeaders)},
      {"table{caption{b{\"c\"}} tr{td{\"a\"}} tr{td{\"b\"}}}", 2,
       at(4, kNoCaption) + at(4, kNoHeaders)},
  });
}

// In the first case two headed rows of three set partial_row_headers. In the last, the first table
// alone brings header_analyses to 2 and is reported; the second raises it to 4 and is not judged.
TEST(TableChecks, HeaderAnalyses) {
  expect_access_cases({
      // Two headed rows of three.
      {"table{tr{th{\"a\"} td{\"1\"}} tr{th{\"b\"} td{\"2\"}} tr{td{\"c\"} td{\"3\"}}}", 1,
       at(4, "[5.1.2.3]: data <table> missing row/column headers (1 row).")},
      // Two header cells among data cells in the first row.
      {"table{tr{th{\"a\"} th{\"b\"} td{\"c\"}} tr{td{\"1\"} td{\"2\"} td{\"3\"}}}", 1,
       at(4, "[5.1.2.2]: data <table> missing row/column headers (1 col).")},
      {"table{tr{th{\"a\"} td{\"1\"}} tr{th{\"b\"} td{\"2\"}}}", 1, ""},
      // Only the document's first pair of analyses is judged.
      {"table{tr{td{\"a\"}}} table{tr{td{\"b\"}}}", 1, at(4, kNoHeaders)},
  });
}

TEST(TableChecks, SpanningHeadersPrintTheHeaderHelp) {
  AccessDocument document;
  // One table sets off both reports. Its first row is all th, so column_headers is set, the rows
  // are not analysed and header_analyses stays at 1, which keeps missing header reports out.
  ASSERT_TRUE(
      document.build(std::string(kQuietStart) +
                     "table{tr{th[colspan=2]{\"Head\"}} tr{th[rowspan=2]{\"R\"} td{\"x\"}}}"));
  const std::string out = document.check(1);
  const std::string help = document.printed(emit_table_header_help);
  // If the help came out empty, the comparison below would not notice, so its start is checked
  // first.
  ASSERT_EQ(help.substr(0, 20), " \n      - First, sea");
  EXPECT_EQ(out, at(4, "[5.2.1.2]: data <table> may require markup (row headers).") + help +
                     at(4, "[5.2.1.1]: data <table> may require markup (column headers).") + help);
}

// The long text has 18 characters and the short one 12, against a limit of 15. An empty or blank
// abbr gets its own report in place of 5.6.1.1.
TEST(TableChecks, HeaderAbbreviations) {
  expect_access_cases({
      {"th{\"A very long header\"}", 3,
       at(4, "[5.6.1.1]: <table> may require header abbreviations.")},
      {"th{\"A very long header\"}", 2, ""},
      {"th{\"Short header\"}", 3, ""},
      {"th[abbr=]{\"A very long header\"}", 3,
       at(4, "[5.6.1.2]: <table> header abbreviations invalid (null).")},
      {"th[abbr=' ']{\"A very long header\"}", 3,
       at(4, "[5.6.1.3]: <table> header abbreviations invalid (spaces).")},
      {"th[abbr=Long]{\"A very long header\"}", 3, ""},
  });
}

}  // namespace
}  // namespace velk
