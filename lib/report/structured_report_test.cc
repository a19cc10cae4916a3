// Tests of the json and sarif message formats through the reporters, as a user sees them.
#include <string>

#include <gtest/gtest.h>

#include "lib/report/capture_fixture.h"
#include "lib/report/file_messages.h"
#include "lib/report/structured_report.h"

namespace velk {
namespace {

using StructuredReportTest = CapturedDiagnostics;

// begin_document_report sets the file that the messages after it name, and finish_document_report
// writes the summary object. Each pass through the loop checks both JSON lines for one way of
// naming the input.
TEST_F(StructuredReportTest, JsonNamesTheFileOfEachMessageAndCutsNothing) {
  option_set_int(doc_, OPT_MESSAGE_FORMAT, FORMAT_JSON);
  TestNode node_made(NODE_START_TAG, "li", 4, 5);
  Node& node = node_made.node;
  // 90 letters and the 10 characters of "/page.html" make a name of 100 characters, which must
  // come out whole.
  const std::string long_name = std::string(90, 'd') + "/page.html";
  struct Case {
    const char* name;  // null: standard input
    const char* emacs_file;
    std::string file;  // as JSON
  };
  const Case cases[] = {
      {"a.html", nullptr, "\"a.html\""},
      {long_name.c_str(), nullptr, "\"" + long_name + "\""},
      {nullptr, nullptr, "\"-\""},
      {nullptr, "given.html", "\"given.html\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Null clears a name set by an earlier case. When the input has no name, the lines name the
    // Emacs file; without that too, they say "-".
    option_set_text(doc_, OPT_GNU_EMACS_FILE, c.emacs_file);
    begin_document_report(doc_, c.name, c.name != nullptr);
    report_tag_warning(doc_, nullptr, &node, MSG_START_TAG_MISSING);
    EXPECT_EQ(take(), "{\"type\":\"message\",\"file\":" + c.file +
                          ",\"line\":4,\"column\":5,\"level\":\"warning\","
                          "\"code\":\"start-tag-missing\",\"message\":\"missing <li>\"}\n");
    // SAVE_MARKUP_OFF means that no output was saved, so the summary has written false, output
    // null and "markup-off" as the reason.
    finish_document_report(doc_, DocumentOutcome{SAVE_MARKUP_OFF, nullptr});
    EXPECT_EQ(take(), "{\"type\":\"summary\",\"file\":" + c.file +
                          ",\"status\":1,\"counts\":{\"info\":0,\"warning\":1,\"config\":0,"
                          "\"access\":0,\"error\":0},\"doctype_found\":null,"
                          "\"doctype_written\":null,\"written\":false,\"output\":null,"
                          "\"not_written_because\":\"markup-off\",\"differs\":null}\n");
    // Each expected summary counts one warning, so the count goes back to 0 before the next case
    // reports its own.
    doc_->warning_count = 0;
  }
  // Outside a document (configuration messages) there is no file.
  report_unknown_option(doc_, "wrpa");
  EXPECT_EQ(take(),
            "{\"type\":\"message\",\"file\":null,\"line\":0,\"column\":0,\"level\":\"config\","
            "\"code\":\"unknown-option\",\"message\":\"unknown option: wrpa\"}\n");
}

TEST_F(StructuredReportTest, JsonLeavesOutFreeTextsButKeepsAccessCheckpoints) {
  option_set_int(doc_, OPT_MESSAGE_FORMAT, FORMAT_JSON);
  doc_->warning_count = 2;
  emit_counts_summary(doc_);
  emit_errors_block(doc_);
  emit_access_header(doc_);
  // With no flag set, emit_help_summary writes nothing in any format, so one is set here to make
  // it reach write_diag_text.
  doc_->char_help = HELP_UTF8;
  emit_help_summary(doc_);
  emit_closing_info(doc_);
  write_diag_text(doc_, "\n");
  // One take covers all six calls above. The summaries write through write_diag_text and the last
  // call uses it directly, and none of that text may show up under JSON.
  EXPECT_EQ(take(), "");
  TestNode img_made(NODE_START_TAG, "img", 3, 2);
  Node& img = img_made.node;
  // An accessibility message gives its checkpoint twice, inside the message text and as a field of
  // its own. No document was begun in this test, so file is null.
  report_access(doc_, &img, ACC_1_1_1_1);
  EXPECT_EQ(take(),
            "{\"type\":\"message\",\"file\":null,\"line\":3,\"column\":2,\"level\":\"access\","
            "\"code\":\"acc-1-1-1-1\",\"message\":\"[1.1.1.1]: <img> missing 'alt' text.\","
            "\"checkpoint\":\"1.1.1.1\"}\n");
}

TEST_F(StructuredReportTest, SarifKeepsResultsForOneLogAtTheEnd) {
  option_set_int(doc_, OPT_MESSAGE_FORMAT, FORMAT_SARIF);
  TestNode node_made(NODE_START_TAG, "li", 4, 5);
  Node& node = node_made.node;
  begin_document_report(doc_, "dir/my page.html", true);
  report_tag_warning(doc_, nullptr, &node, MSG_START_TAG_MISSING);
  report_tag_error(doc_, nullptr, &node, MSG_ELEMENT_UNRECOGNIZED);
  // The path given here appears in the message only. The result is located at the document begun
  // above, and it has no region because no node is passed.
  report_file_problem(doc_, FILE_CANNOT_WRITE, "/tmp/x.html");
  finish_document_report(doc_, DocumentOutcome{SAVE_WRITE_FAILED, nullptr});
  EXPECT_EQ(take(), "");
  finish_run_report(doc_);
  std::string log = take();
  // ruleIndex is a position in the log's own rule list, which holds just the rules that were used:
  // here three, numbered 0 to 2.
  const char* const parts[] = {
      "\"version\": \"2.1.0\"",
      "\"name\": \"velk\"",
      "\"version\": \"12 September 2006\"",
      // Rules in message table order, results in the order reported.
      "{\"id\":\"start-tag-missing\",\"shortDescription\":{\"text\":\"missing <%s>\"}},\n"
      "            {\"id\":\"element-unrecognized\",",
      "{\"id\":\"cannot-write\",\"shortDescription\":{\"text\":\"Can't write \\\"%s\\\"\"}}\n",
      "{\"ruleId\":\"start-tag-missing\",\"ruleIndex\":0,\"level\":\"warning\",\"message\":"
      "{\"text\":\"missing <li>\"},\"locations\":[{\"physicalLocation\":{\"artifactLocation\":"
      "{\"uri\":\"dir/my%20page.html\"},\"region\":{\"startLine\":4,\"startColumn\":5}}}],"
      "\"properties\":{\"level\":\"warning\"}}",
      "{\"ruleId\":\"element-unrecognized\",\"ruleIndex\":1,\"level\":\"error\"",
      "{\"ruleId\":\"cannot-write\",\"ruleIndex\":2,\"level\":\"error\",\"message\":{\"text\":"
      "\"Can't write \\\"/tmp/x.html\\\"\"},\"locations\":[{\"physicalLocation\":"
      "{\"artifactLocation\":{\"uri\":\"dir/my%20page.html\"}}}]",
      "\"not_written_because\":\"write-failed\"",
  };
  for (const char* part : parts) {
    SCOPED_TRACE(part);
    EXPECT_NE(log.find(part), std::string::npos) << log;
  }
  EXPECT_TRUE(log.ends_with("}\n"));
  // A second finish writes nothing more.
  option_set_int(doc_, OPT_MESSAGE_FORMAT, FORMAT_TEXT);
  finish_run_report(doc_);
  EXPECT_EQ(take(), "");
}

TEST(SarifFileUri, EncodesWhatAUriCannotHold) {
  struct Case {
    const char* path;
    const char* uri;
  };
  // Slashes stay, while a space, "#" and "?" are escaped; the last two would otherwise start a
  // fragment or a query. An absolute path becomes a file URI. Bytes above ASCII are escaped one by
  // one, so C3 A9 gives %C3%A9. A lone "-" is left as it is.
  const Case cases[] = {
      {"page.html", "page.html"},
      {"a b/c#d?.html", "a%20b/c%23d%3F.html"},
      {"/srv/site/x.html", "file:///srv/site/x.html"},
      {"caf\xc3\xa9.html", "caf%C3%A9.html"},
      {"-", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(sarif_file_uri(c.path), c.uri);
  }
}

}  // namespace
}  // namespace velk
