/*
 * Checks, to the exact character, what the reporter writes for levels, positions, display options,
 * encodings and length limits, and which counters and help flags it changes. The fixture tests
 * call report functions on doc_ and compare take() with the whole expected output, so a stray
 * extra line fails a test just as a missing one does. A later take() in the same test is expected
 * to return just the text written since the one before. The DescribeNode test runs without the
 * fixture, because describe_node needs nothing but a node.
 */
#include "lib/report/reporter.h"

#include <string>

#include <gtest/gtest.h>

#include "lib/io/input_stream.h"
#include "lib/report/capture_fixture.h"
#include "lib/report/stream_hooks.h"

namespace velk {
namespace {

using Reporter = CapturedDiagnostics;

TEST_F(Reporter, EachLevelHasItsPrefixAndCounter) {
  struct Case {
    ReportLevel level;
    const char* expected;
    // The expected counters after one message. The info row expects four zeros: an info message is
    // shown but raises none of them.
    uint32_t config, error, warning, access;
  };
  const Case cases[] = {
      {LEVEL_INFO, "line 3 column 5 - Info: text 7\n", 0, 0, 0, 0},
      {LEVEL_WARNING, "line 3 column 5 - Warning: text 7\n", 0, 0, 1, 0},
      {LEVEL_CONFIG, "line 3 column 5 - Config: text 7\n", 1, 0, 0, 0},
      {LEVEL_ACCESS, "line 3 column 5 - Access: text 7\n", 0, 0, 0, 1},
      {LEVEL_ERROR, "line 3 column 5 - Error: text 7\n", 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // One doc_ serves the whole loop, so the counters start from zero for each row; otherwise the
    // 1 left by the warning row would fail the config row, which expects 0.
    doc_->config_error_count = doc_->error_count = doc_->warning_count = doc_->access_count = 0;
    report_message(doc_, c.level, 3, 5, "text %d", 7);
    EXPECT_EQ(take(), c.expected);
    EXPECT_EQ(doc_->config_error_count, c.config);
    EXPECT_EQ(doc_->error_count, c.error);
    EXPECT_EQ(doc_->warning_count, c.warning);
    EXPECT_EQ(doc_->access_count, c.access);
  }
}

// A zero in either place drops the whole prefix, not just the zero part: 0/5 and 3/0 both print
// without a position. report_plain takes no position at all.
TEST_F(Reporter, PositionNeedsBothLineAndColumn) {
  report_message(doc_, LEVEL_WARNING, 0, 5, "a");
  report_message(doc_, LEVEL_WARNING, 3, 0, "b");
  report_plain(doc_, LEVEL_CONFIG, "unknown option: %s", "x");
  EXPECT_EQ(take(), "Warning: a\nWarning: b\nConfig: unknown option: x\n");
}

TEST_F(Reporter, ShowErrorsShowsTheFirstErrorsThenNothing) {
  // The limit counts errors, not messages. With 2, warning w1 still appears between e1 and e2, so
  // three lines are shown; once e2 is out, nothing of any level follows.
  option_set_int(doc_, OPT_SHOW_ERRORS, 2);
  report_plain(doc_, LEVEL_ERROR, "e1");
  report_plain(doc_, LEVEL_WARNING, "w1");
  report_plain(doc_, LEVEL_ERROR, "e2");
  report_plain(doc_, LEVEL_WARNING, "w2");
  report_plain(doc_, LEVEL_ERROR, "e3");
  report_plain(doc_, LEVEL_INFO, "i1");
  report_plain(doc_, LEVEL_ACCESS, "a1");
  EXPECT_EQ(take(), "Error: e1\nWarning: w1\nError: e2\n");
  // Hidden messages still count: e3, w2 and a1 are missing from the output but are included in
  // these totals.
  EXPECT_EQ(doc_->error_count, 3u);
  EXPECT_EQ(doc_->warning_count, 2u);
  EXPECT_EQ(doc_->access_count, 1u);
}

TEST_F(Reporter, ShowErrorsZeroShowsNothingButCountsAll) {
  // A limit of 0 is reached before the first error, so even the info message that comes first is
  // held back.
  option_set_int(doc_, OPT_SHOW_ERRORS, 0);
  report_plain(doc_, LEVEL_INFO, "i");
  report_plain(doc_, LEVEL_WARNING, "w");
  report_plain(doc_, LEVEL_CONFIG, "c");
  report_plain(doc_, LEVEL_ERROR, "e");
  EXPECT_EQ(take(), "");
  EXPECT_EQ(doc_->warning_count, 1u);
  EXPECT_EQ(doc_->config_error_count, 1u);
  EXPECT_EQ(doc_->error_count, 1u);
}

TEST_F(Reporter, ShowWarningsOffCountsWarningsWithoutShowingThem) {
  option_set_int(doc_, OPT_SHOW_WARNINGS, 0);
  report_plain(doc_, LEVEL_WARNING, "w");
  report_plain(doc_, LEVEL_ERROR, "e");
  EXPECT_EQ(take(), "Error: e\n");
  EXPECT_EQ(doc_->warning_count, 1u);
  // The summary counts the hidden warning and adds the sentence about messages not shown, because
  // the total of 1 warning is more than the reader saw.
  emit_counts_summary(doc_);
  EXPECT_EQ(take(), "1 warning, 1 error were found! Not all warnings/errors were shown.\n\n");
}

TEST_F(Reporter, GnuEmacsPositionsNameTheFile) {
  report_message(doc_, LEVEL_WARNING, 3, 5, "w");
  option_set_int(doc_, OPT_GNU_EMACS, 1);
  report_message(doc_, LEVEL_WARNING, 3, 5, "w");  // no file name yet: the usual prefix
  option_set_text(doc_, OPT_GNU_EMACS_FILE, "page.html");
  report_message(doc_, LEVEL_WARNING, 3, 5, "w");
  // Without a position the file name is left out as well, even with both gnu-emacs options set.
  report_plain(doc_, LEVEL_CONFIG, "c");
  EXPECT_EQ(take(),
            "line 3 column 5 - Warning: w\n"
            "line 3 column 5 - Warning: w\n"
            "page.html:3:5: Warning: w\n"
            "Config: c\n");
}

TEST_F(Reporter, LongTextsAreCut) {
  option_set_int(doc_, OPT_GNU_EMACS, 1);
  option_set_text(doc_, OPT_GNU_EMACS_FILE, std::string(100, 'f').c_str());
  report_message(doc_, LEVEL_WARNING, 1, 2, "%s", std::string(3000, 'm').c_str());
  // The name and position are cut together at 63 characters. The 100-character name uses up all of
  // them, so ":1:2: " is lost, while the level name still follows. The message is cut separately
  // at 2047, and its line feed is added after the cut.
  EXPECT_EQ(take(), std::string(63, 'f') + "Warning: " + std::string(2047, 'm') + "\n");
  // Free text has the same limit of 2047 but gets no line feed.
  write_diag_text(doc_, "%s", std::string(3000, 't').c_str());
  EXPECT_EQ(take(), std::string(2047, 't'));
}

TEST_F(Reporter, CannotOpenEndsWithAnEmptyLine) {
  report_cannot_open(doc_, "missing.html", LEVEL_ERROR);
  EXPECT_EQ(take(), "Error: Can't open \"missing.html\"\n\n");
  EXPECT_EQ(doc_->error_count, 1u);
}

// Each character of an ASCII text as one UTF-16LE unit.
std::string utf16le(const std::string& text) {
  std::string units;
  for (char ch : text) {
    // Low byte first: 'a' (0x61) becomes the bytes 61 00. Appending '\0' as a character stores a
    // real zero byte, which appending it as a C string would not.
    units += ch;
    units += '\0';
  }
  return units;
}

TEST_F(Reporter, LinesTakeTheStreamsNewlinesAndEncoding) {
  struct Case {
    EncodingId encoding;
    NewlineMode newline;
    // Doubles as the trace label. The Latin-1 row holds the byte E9, which has to come out as that
    // same single byte.
    const char* path;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {ENC_ASCII,   NEWLINE_CRLF, "a.html",  "Error: Can't open \"a.html\"\r\n\r\n"},
      {ENC_LATIN1,  NEWLINE_CR,   "caf\xE9", "Error: Can't open \"caf\xE9\"\r\r"},
      {ENC_UTF16LE, NEWLINE_LF,   "a",       utf16le("Error: Can't open \"a\"\n\n")},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string written;
    OutputStream* stream = open_string_output(&written, c.encoding, c.newline);
    doc_->diagnostics_out = stream;
    report_cannot_open(doc_, c.path, LEVEL_ERROR);
    // doc_ goes back to the fixture's stream before the temporary one is released, so it is not
    // left pointing at a released stream.
    doc_->diagnostics_out = stream_;
    release_output_stream(stream);
    EXPECT_EQ(written, c.expected);
  }
}

TEST_F(Reporter, OptionProblemsAreConfigMessages) {
  report_unknown_option(doc_, "wrapp");
  report_bad_option_value(doc_, "wrap");
  EXPECT_EQ(take(),
            "Config: unknown option: wrapp\n"
            "Config: missing or malformed argument for option: wrap\n");
  // Both problems land in the config counter, so neither is expected to add to the errors or
  // warnings of a document.
  EXPECT_EQ(doc_->config_error_count, 2u);
}

TEST_F(Reporter, QuietSilencesFreeTextButNotMessages) {
  // Quiet holds back write_diag_text and the counts summary; a warning sent through report_plain
  // passes, so it is the one line expected.
  option_set_int(doc_, OPT_QUIET, 1);
  write_diag_text(doc_, "free %s", "text");
  emit_counts_summary(doc_);
  report_plain(doc_, LEVEL_WARNING, "still shown");
  EXPECT_EQ(take(), "Warning: still shown\n");
}

TEST_F(Reporter, PositionComesFromTheNodeOrTheLexer) {
  report_at_lexer(doc_, LEVEL_WARNING, "no lexer");
  report_at_node(doc_, LEVEL_WARNING, nullptr, "no node, no lexer");
  // The two reports above must come before this call: they show that without a lexer position the
  // prefix is dropped. From here on 7/9 is the fallback, and it differs from the node's 2/4 so
  // that the output tells which source was used.
  set_lexer_position(7, 9);
  TestNode node_made(NODE_START_TAG, "p", 2, 4);
  Node& node = node_made.node;
  report_at_lexer(doc_, LEVEL_WARNING, "lexer");
  report_at_node(doc_, LEVEL_WARNING, &node, "node");
  report_at_node(doc_, LEVEL_WARNING, nullptr, "no node");
  EXPECT_EQ(take(),
            "Warning: no lexer\n"
            "Warning: no node, no lexer\n"
            "line 7 column 9 - Warning: lexer\n"
            "line 2 column 4 - Warning: node\n"
            "line 7 column 9 - Warning: no node\n");
}

TEST(DescribeNode, NamesEachKindOfNode) {
  struct Case {
    NodeType type;
    const char* name;
    // Start and self-closing tags read alike, a doctype ignores its name, and a comment gives an
    // empty text. The processing instruction shows its bare name.
    const char* expected;
  };
  // clang-format off
  const Case cases[] = {
      {NODE_START_TAG, "table", "<table>"},
      {NODE_SELF_CLOSING, "br", "<br>"},
      {NODE_END_TAG, "p", "</p>"},
      {NODE_DOCTYPE, "html", "<!DOCTYPE>"},
      {NODE_TEXT, nullptr, "plain text"},
      {NODE_XML_DECL, "xml", "XML declaration"},
      {NODE_COMMENT, nullptr, ""},
      {NODE_PI, "php", "php"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    TestNode node_made(c.type, c.name, 1, 1);
    Node& node = node_made.node;
    EXPECT_EQ(describe_node(&node), c.expected);
  }
  EXPECT_EQ(describe_node(nullptr), "");
  std::string long_name(300, 'x');
  TestNode node_made(NODE_START_TAG, long_name.c_str(), 1, 1);
  Node& node = node_made.node;
  // The description is cut at 255 characters: "<" and 254 of the 300 letters, so the closing ">"
  // is lost.
  EXPECT_EQ(describe_node(&node), "<" + std::string(254, 'x'));
}

TEST_F(Reporter, DiscardedTokensAreErrorsOnceAFormWasMisplaced) {
  TestNode node_made(NODE_END_TAG, "form", 2, 1);
  Node& node = node_made.node;
  report_tag_warning(doc_, nullptr, &node, MSG_UNEXPECTED_DISCARDED);
  // This flag alone turns the same call from a warning into an error; the wording and the position
  // stay the same.
  doc_->form_help = true;
  report_tag_warning(doc_, nullptr, &node, MSG_UNEXPECTED_DISCARDED);
  EXPECT_EQ(take(),
            "line 2 column 1 - Warning: discarding unexpected </form>\n"
            "line 2 column 1 - Error: discarding unexpected </form>\n");
}

TEST_F(Reporter, CodeOutsideTheReportersFamilyReportsNothing) {
  TestNode node_made(NODE_START_TAG, "b", 2, 1);
  Node& node = node_made.node;
  // Each call pairs a function with a code that it does not handle. Such a code has to be ignored
  // completely: no text, no count, no help flag.
  report_tag_warning(doc_, nullptr, &node, MSG_EMPHASIS_NESTED);
  report_tag_error(doc_, nullptr, &node, MSG_END_TAG_MISSING);
  report_entity_problem(doc_, MSG_ATTR_VALUE_BAD, "&x");
  report_char_problem(doc_, MSG_ENTITY_NO_SEMICOLON, 1, false);
  report_attr_problem(doc_, &node, nullptr, MSG_END_TAG_MISSING);
  report_access(doc_, &node, static_cast<MessageCode>(1006));  // a gap in the numbering
  report_access(doc_, &node, MSG_END_TAG_MISSING);
  EXPECT_EQ(take(), "");
  EXPECT_EQ(doc_->warning_count + doc_->error_count + doc_->access_count, 0u);
  EXPECT_EQ(doc_->access_help, 0u);
  EXPECT_EQ(doc_->char_help, 0u);
}

TEST_F(Reporter, EndOfFileInAttributesPointsAtTheEndOfInput) {
  set_lexer_position(1, 1);
  InputStream* input = make_input_stream(stream_hooks(doc_), ENC_LATIN1);
  // Lexer 1/1, node 2/3 and input 9/4 all differ, so the expected line proves that the position
  // comes from the input stream and not from the node.
  input->line_no = 9;
  input->col_no = 4;
  doc_->input = input;
  TestNode node_made(NODE_START_TAG, "img", 2, 3);
  Node& node = node_made.node;
  report_attr_problem(doc_, &node, nullptr, MSG_EOF_IN_ATTRIBUTES);
  // Detached before the release, so that doc_ keeps no pointer to a released stream.
  doc_->input = nullptr;
  release_input_stream(input);
  EXPECT_EQ(take(), "line 9 column 4 - Warning: <img> end of file while parsing attributes\n");
}

TEST_F(Reporter, EncodingMismatchNamesBothCharsets) {
  set_lexer_position(1, 1);
  InputStream* input = make_input_stream(stream_hooks(doc_), ENC_LATIN1);
  doc_->input = input;
  // The argument is the encoding found; the one called "specified" is read from the input stream,
  // made here as Latin-1. An encoding without a charset name prints as "unknown", as the second
  // call shows.
  report_encoding_mismatch(doc_, ENC_UTF8);
  report_encoding_mismatch(doc_, ENC_ISO2022);
  doc_->input = nullptr;
  release_input_stream(input);
  EXPECT_EQ(take(),
            "line 1 column 1 - Warning: specified input encoding (iso-8859-1) does not match "
            "actual input encoding (utf-8)\n"
            "line 1 column 1 - Warning: specified input encoding (iso-8859-1) does not match "
            "actual input encoding (unknown)\n");
  // Two mismatches still leave exactly this one value: the flag is set, not added up.
  EXPECT_EQ(doc_->char_help, HELP_ENCODING_MISMATCH);
}

TEST_F(Reporter, AttributeDescriptionIsCutShorter) {
  std::string long_name(100, 'x');
  TestNode node_made(NODE_START_TAG, long_name.c_str(), 1, 1);
  Node& node = node_made.node;
  report_missing_attr(doc_, &node, "alt");
  // Inside a message the description is cut at 63 characters, "<" and 62 letters, far below the
  // 255 of describe_node itself.
  EXPECT_EQ(take(),
            "line 1 column 1 - Warning: <" + std::string(62, 'x') + " lacks \"alt\" attribute\n");
}

TEST_F(Reporter, CharProblemsSetTheirHelpBits) {
  struct Case {
    MessageCode code;
    // Printed in decimal for character codes and numeric references, and as hexadecimal after "U+"
    // for UTF-8 and UTF-16 problems. 4294967295 is the largest 32-bit value and would print as -1
    // if it were treated as signed.
    uint32_t value;
    bool discarded;
    const char* expected;
    uint32_t help_bit;
  };
  const Case cases[] = {
      {MSG_CHAR_CODE_VENDOR, 128, true, "Warning: discarding invalid character code 128\n",
       HELP_VENDOR_CHARS},
      {MSG_CHAR_CODE_C1, 4294967295u, false,
       "Warning: replacing invalid character code 4294967295\n", HELP_C1_CHARS},
      {MSG_BAD_UTF8_BYTES, 0x110000, true,
       "Warning: discarding invalid UTF-8 bytes (char. code U+110000)\n", HELP_UTF8},
      {MSG_BAD_UTF16_PAIR, 0xD800, false,
       "Warning: replacing invalid UTF-16 surrogate pair (char. code U+D800)\n", HELP_UTF16},
      {MSG_BAD_NUMERIC_REFERENCE, 7, false,
       "Warning: replacing invalid numeric character reference 7\n", HELP_NCR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Help flags build up over a document, so they are cleared to let each row check for its own
    // flag alone.
    doc_->char_help = 0;
    report_char_problem(doc_, c.code, c.value, c.discarded);
    EXPECT_EQ(take(), c.expected);
    EXPECT_EQ(doc_->char_help, c.help_bit);
  }
}

TEST_F(Reporter, MissingAttributePartsPrintNull) {
  TestNode node_made(NODE_START_TAG, "img", 1, 2);
  Node& node = node_made.node;
  // An attribute with a name but no value: just the value prints as "NULL", while a null attribute
  // prints "NULL" for both parts.
  TestAttribute no_value_made("alt");
  Attribute& no_value = no_value_made.attr;
  report_attr_problem(doc_, &node, nullptr, MSG_ATTR_VALUE_BAD);
  report_attr_problem(doc_, &node, &no_value, MSG_ATTR_VALUE_BAD);
  report_entity_problem(doc_, MSG_ENTITY_NO_SEMICOLON, nullptr);
  EXPECT_EQ(take(),
            "line 1 column 2 - Warning: <img> attribute \"NULL\" has invalid value \"NULL\"\n"
            "line 1 column 2 - Warning: <img> attribute \"alt\" has invalid value \"NULL\"\n"
            "Warning: entity \"NULL\" doesn't end in ';'\n");
}

TEST_F(Reporter, ElementOrNodePositionFallsBackToTheNode) {
  TestNode node_made(NODE_START_TAG, "title", 4, 5);
  Node& node = node_made.node;
  // The element argument is null here, so the position 4/5 can come only from the node.
  report_tag_warning(doc_, nullptr, &node, MSG_TITLE_INSERTED);
  EXPECT_EQ(take(), "line 4 column 5 - Warning: inserting missing 'title' element\n");
}

}  // namespace
}  // namespace velk
