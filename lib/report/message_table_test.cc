/*
 * Renders message codes through their reporters and compares the captured output with literal
 * text, then checks the table against the same list of codes. The list kWalk serves two tests: one
 * runs its cases, and the other uses it as the record of which MSG_ codes are covered, so a new
 * MSG_ row without a case fails. The accessibility rows are not in that list; a third test takes
 * them from the table and derives the expected output from each row's name and format. The fixture
 * supplies the document doc_ and take(), which is read after each report so that one message is
 * compared at a time.
 */
#include "lib/report/message_table.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "lib/report/capture_fixture.h"
#include "lib/report/file_messages.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

// Selects the reporter call, with its arguments, that a case goes through. The code alone is not
// enough, because two reporters can share one: code 13 gives "Warning: unexpected </li>" through
// TAG_WARNING and "Error: unexpected </li>" through TAG_ERROR. A new family also needs a case in
// the switch of the walk, or no reporter runs for it and there is no message to compare.
enum class Family {
  ENTITY,
  CHAR,
  ENCODING,
  TAG_WARNING,
  TAG_ERROR,
  NOTICE,
  REPLACEMENT,
  ATTR,
  MISSING_ATTR,
  OPTION,     // report_unknown_option and report_bad_option_value, with "wrpa"
  FILE_PATH,  // report_cannot_open (as an error) and report_cannot_write, with "a.html"
  DOCTYPE,    // emit_doctype_info on a fresh context with an input doctype: rendered in its test
  LETTER,     // report_unknown_switch_letter with Q
  FILE_USE,   // report_file_problem, the problem numbered from MSG_CONFIG_NOT_REGULAR, "a.html"
  NOT_REOPENED,
  TOO_LARGE,  // report_document_too_large
  PARSE_ERROR,
  OBSOLETE,   // report_obsolete, with "use CSS instead"; for the element code without an attribute
};

// One expected rendering. The text is the whole output, with position and level, but without the
// final newline that the test appends. Where the format itself ends in a newline, as for code 206,
// the text here includes that one, so the output ends in two. The DOCTYPE cases have an empty text
// that is not compared.
struct WalkCase {
  int code;  // written as a number, so a wrong enumerator value shows
  Family family;
  const char* expected;
};

// Every MSG_ code through its reporter. E is <ul> at 2:3, N is <li> at 4:5, the attribute
// href="v1" sits on <a> at 6:1 and the lexer is at 7:8.
// clang-format off
constexpr WalkCase kWalk[] = {
  {1,  Family::ENTITY,       "line 7 column 8 - Warning: entity \"&nbsp\" doesn't end in ';'"},
  {2,  Family::ENTITY,       "line 7 column 8 - Warning: numeric character reference \"&nbsp\" doesn't end in ';'"},
  {3,  Family::ENTITY,       "line 7 column 8 - Warning: unescaped & or unknown entity \"&nbsp\""},
  {4,  Family::ENTITY,       "line 7 column 8 - Warning: unescaped & which should be written as &amp;"},
  {5,  Family::ENTITY,       "line 7 column 8 - Warning: named entity &apos; only defined in XML/XHTML"},
  {76, Family::CHAR,         "line 7 column 8 - Warning: replacing invalid character code 150"},
  {77, Family::CHAR,         "line 7 column 8 - Warning: replacing invalid character code 150"},
  {78, Family::CHAR,         "line 7 column 8 - Warning: replacing invalid UTF-8 bytes (char. code U+0096)"},
  {79, Family::CHAR,         "line 7 column 8 - Warning: replacing invalid UTF-16 surrogate pair (char. code U+0096)"},
  {82, Family::CHAR,         "line 7 column 8 - Warning: replacing invalid numeric character reference 150"},
  {80, Family::ENCODING,     "line 7 column 8 - Warning: specified input encoding (iso-8859-1) does not match actual input encoding (utf-8)"},
  {6,  Family::TAG_WARNING,  "line 2 column 3 - Warning: missing </ul>"},
  {7,  Family::TAG_WARNING,  "line 2 column 3 - Warning: missing </ul> before <li>"},
  {8,  Family::TAG_WARNING,  "line 4 column 5 - Warning: discarding unexpected <li>"},
  {10, Family::TAG_WARNING,  "line 2 column 3 - Warning: replacing unexpected li by </li>"},
  {11, Family::TAG_WARNING,  "line 2 column 3 - Warning: <li> isn't allowed in <ul> elements"},
  {12, Family::TAG_WARNING,  "line 4 column 5 - Warning: missing <li>"},
  {13, Family::TAG_WARNING,  "line 4 column 5 - Warning: unexpected </li>"},
  {14, Family::TAG_WARNING,  "line 4 column 5 - Warning: using <br> in place of <li>"},
  {15, Family::TAG_WARNING,  "line 4 column 5 - Warning: inserting implicit <li>"},
  {17, Family::TAG_WARNING,  "line 2 column 3 - Warning: inserting missing 'title' element"},
  {19, Family::TAG_WARNING,  "line 4 column 5 - Warning: <li> can't be nested"},
  {21, Family::TAG_WARNING,  "line 4 column 5 - Warning: <li> is not approved by W3C"},
  {23, Family::TAG_WARNING,  "line 2 column 3 - Warning: trimming empty <ul>"},
  {24, Family::TAG_WARNING,  "line 2 column 3 - Warning: <li> is probably intended as </li>"},
  {25, Family::TAG_WARNING,  "line 2 column 3 - Warning: <ul> shouldn't be nested"},
  {26, Family::TAG_WARNING,  "line 4 column 5 - Warning: <li> not inside 'noframes' element"},
  {27, Family::TAG_WARNING,  "line 2 column 3 - Warning: content occurs after end of body"},
  {29, Family::TAG_WARNING,  "line 2 column 3 - Warning: adjacent hyphens within comment"},
  {32, Family::TAG_WARNING,  "line 2 column 3 - Warning: '<' + '/' + letter not allowed here"},
  {34, Family::TAG_WARNING,  "line 2 column 3 - Warning: <!DOCTYPE> isn't allowed after elements"},
  {35, Family::TAG_WARNING,  "line 2 column 3 - Warning: discarding malformed <!DOCTYPE>"},
  {36, Family::TAG_WARNING,  "line 2 column 3 - Warning: unexpected end of file <ul>"},
  {38, Family::TAG_WARNING,  "line 4 column 5 - Warning: too many li elements"},
  {41, Family::TAG_WARNING,  "line 2 column 3 - Warning: <ul> element not empty or not closed"},
  {44, Family::TAG_WARNING,  "line 4 column 5 - Warning: missing <!DOCTYPE> declaration"},
  {45, Family::TAG_WARNING,  "line 4 column 5 - Warning: removing whitespace preceding XML Declaration"},
  {46, Family::TAG_WARNING,  "line 4 column 5 - Warning: too many li elements in <ul>"},
  {84, Family::TAG_WARNING,  "line 2 column 3 - Warning: replacing unexpected <ul> by <li>"},
  {13, Family::TAG_ERROR,    "line 4 column 5 - Error: unexpected </li>"},
  {16, Family::TAG_ERROR,    "line 2 column 3 - Error: missing quote mark for attribute value"},
  {18, Family::TAG_ERROR,    "line 2 column 3 - Error: repeated FRAMESET element"},
  {22, Family::TAG_ERROR,    "line 4 column 5 - Error: <li> is not recognized!"},
  {47, Family::TAG_ERROR,    "line 4 column 5 - Error: unexpected </li> in <ul>"},
  {9,  Family::NOTICE,       "line 2 column 3 - Warning: nested emphasis <li>"},
  {20, Family::NOTICE,       "line 2 column 3 - Warning: replacing obsolete element <ul> by <li>"},
  {40, Family::NOTICE,       "line 2 column 3 - Warning: nested q elements, possible typo."},
  {85, Family::NOTICE,       "line 2 column 3 - Warning: <li> is probably intended as </li>"},
  {23, Family::REPLACEMENT,  "line 2 column 3 - Warning: trimming empty <ul>"},
  {83, Family::REPLACEMENT,  "line 2 column 3 - Warning: replacing <ul> by <li>"},
  {49, Family::ATTR,         "line 6 column 1 - Warning: <a> inserting \"href\" attribute"},
  {50, Family::ATTR,         "line 6 column 1 - Warning: <a> attribute \"href\" lacks value"},
  {51, Family::ATTR,         "line 6 column 1 - Warning: <a> attribute \"href\" has invalid value \"v1\""},
  {52, Family::ATTR,         "line 6 column 1 - Warning: <a> missing '>' for end of tag"},
  {53, Family::ATTR,         "line 6 column 1 - Warning: <a> proprietary attribute \"href\""},
  {54, Family::ATTR,         "line 6 column 1 - Warning: <a> proprietary attribute value \"v1\""},
  {55, Family::ATTR,         "line 6 column 1 - Warning: <a> dropping value \"v1\" for repeated attribute \"href\""},
  {58, Family::ATTR,         "line 6 column 1 - Warning: <a> unexpected or duplicate quote mark"},
  {59, Family::ATTR,         "line 6 column 1 - Warning: <a> attribute with missing trailing quote mark"},
  {60, Family::ATTR,         "line 6 column 1 - Warning: <a> id and name attribute value mismatch"},
  {61, Family::ATTR,         "line 6 column 1 - Warning: <a> URI reference contains backslash. Typo?"},
  {62, Family::ATTR,         "line 6 column 1 - Warning: <a> converting backslash in URI to slash"},
  {63, Family::ATTR,         "line 6 column 1 - Warning: <a> improperly escaped URI reference"},
  {64, Family::ATTR,         "line 6 column 1 - Warning: <a> escaping malformed URI reference"},
  {65, Family::ATTR,         "line 6 column 1 - Warning: <a> discarding newline in URI reference"},
  {66, Family::ATTR,         "line 6 column 1 - Warning: <a> anchor \"v1\" already defined"},
  {68, Family::ATTR,         "line 6 column 1 - Warning: <a> joining values of repeated attribute \"href\""},
  {69, Family::ATTR,         "line 6 column 1 - Warning: <a> unexpected '=', expected attribute name"},
  {70, Family::ATTR,         "line 6 column 1 - Warning: <a> attribute value \"v1\" must be lower case for XHTML"},
  {71, Family::ATTR,         "line 6 column 1 - Warning: <a> ID \"v1\" uses XML ID syntax"},
  {72, Family::ATTR,         "line 6 column 1 - Warning: <a> attribute name \"href\" (value=\"v1\") is invalid"},
  {73, Family::ATTR,         "line 6 column 1 - Warning: <a> attribute \"href\" had invalid value \"v1\" and has been replaced"},
  {74, Family::ATTR,         "line 6 column 1 - Warning: <a> cannot copy name attribute to id"},
  {75, Family::ATTR,         "line 7 column 8 - Warning: <a> end of file while parsing attributes"},
  {86, Family::MISSING_ATTR, "line 6 column 1 - Warning: <a> lacks \"href\" attribute"},
  {87, Family::NOT_REOPENED, "line 7 column 8 - Warning: too much inline formatting left open: not re-opening <font> in new blocks"},
  {88, Family::PARSE_ERROR,  "line 3 column 9 - Warning: missing-whitespace-between-attributes"},
  {89, Family::TAG_WARNING,  "line 2 column 3 - Warning: missing 'title' element"},
  {90, Family::TAG_WARNING,  "line 4 column 5 - Warning: <li> is not recognized, kept as it is"},
  {91, Family::ATTR,         "line 6 column 1 - Warning: <a> unknown attribute \"href\""},
  {92, Family::OBSOLETE,     "line 6 column 1 - Warning: <a> is obsolete; use CSS instead"},
  {93, Family::OBSOLETE,     "line 6 column 1 - Warning: <a> attribute \"href\" is obsolete; use CSS instead"},
  {201, Family::DOCTYPE,     ""},
  {202, Family::DOCTYPE,     ""},
  {203, Family::DOCTYPE,     ""},
  {204, Family::OPTION,      "Config: unknown option: wrpa"},
  {205, Family::OPTION,      "Config: missing or malformed argument for option: wrpa"},
  {206, Family::FILE_PATH,   "Error: Can't open \"a.html\"\n"},
  {207, Family::FILE_PATH,   "Error: Can't write \"a.html\"\n"},
  {208, Family::LETTER,      "HTML Velk: unknown option: Q"},
  {209, Family::FILE_USE,    "Config: Can't read \"a.html\": a configuration file must be a regular file\n"},
  {210, Family::FILE_USE,    "Config: Can't read \"a.html\": a configuration file is at most 1 MB\n"},
  {211, Family::FILE_USE,    "Config: Can't read \"a.html\": a configuration file holds no NUL bytes\n"},
  {212, Family::FILE_USE,    "Error: Can't use \"a.html\" as the error file: this run reads it\n"},
  {213, Family::FILE_USE,    "Error: Can't use \"a.html\" as the output file: this run reads it\n"},
  {214, Family::FILE_USE,    "Error: Can't write back \"a.html\": permission denied\n"},
  {215, Family::FILE_USE,    "Error: Can't write back \"a.html\": its owner and group cannot be kept\n"},
  {216, Family::TOO_LARGE,   "Error: Document too large: its text passes 4 GiB\n"},
};
// clang-format on

using MessageWalk = CapturedDiagnostics;

// Runs the cases against one set of nodes that are built once. Each has its own position, and the
// lexer has another, so the expected text also shows which position a reporter takes: code 6
// reports the element at 2:3, code 8 the node at 4:5, and code 75 the lexer at 7:8 although the
// other ATTR cases report the anchor at 6:1. Giving two of them the same position would hide a
// mix-up.
TEST_F(MessageWalk, EveryMessageCodeRendersItsText) {
  set_lexer_position(7, 8);
  // The reference below points into this wrapper, so the wrapper has to be a named local that
  // lives as long as the loop. The same holds for the other nodes and the attribute.
  TestNode element_made(NODE_START_TAG, "ul", 2, 3);
  Node& element = element_made.node;
  TestNode node_made(NODE_START_TAG, "li", 4, 5);
  Node& node = node_made.node;
  TestNode anchor_made(NODE_START_TAG, "a", 6, 1);
  Node& anchor = anchor_made.node;
  TestAttribute attr_made("href");
  Attribute& attr = attr_made.attr;
  // The cast is needed because the field is a pointer to non-const char. The value is still a
  // string literal, which must not be written to or freed, so the reporters called below may do no
  // more than read it.
  attr.attr_value = const_cast<char*>("v1");
  for (const WalkCase& c : kWalk) {
    // Adds the expected text to a failure inside this iteration, since all cases share the same
    // source lines and a failure would otherwise not tell which case it belongs to.
    SCOPED_TRACE(c.expected);
    MessageCode code = static_cast<MessageCode>(c.code);
    doc_->error_count = 0;  // the show-errors limit would hold back the later errors
    switch (c.family) {
      case Family::ENTITY: report_entity_problem(doc_, code, "&nbsp"); break;
      // 150 is 0x96, so one value shows both ways of printing it: codes 76, 77 and 82 expect
      // "150", while 78 and 79 expect "U+0096". With false as the last argument, the expected
      // texts begin with "replacing".
      case Family::CHAR: report_char_problem(doc_, code, 150, false); break;
      // The reporter is not given the code, so this family can have a single case, code 80. The
      // call names the actual encoding, utf-8; the specified one in the expected text, iso-8859-1,
      // has to come from the document.
      case Family::ENCODING: report_encoding_mismatch(doc_, ENC_UTF8); break;
      case Family::TAG_WARNING: report_tag_warning(doc_, &element, &node, code); break;
      case Family::TAG_ERROR: report_tag_error(doc_, &element, &node, code); break;
      case Family::NOTICE: report_notice(doc_, &element, &node, code); break;
      case Family::REPLACEMENT: report_replacement(doc_, &element, &node, code); break;
      case Family::ATTR: report_attr_problem(doc_, &anchor, &attr, code); break;
      case Family::MISSING_ATTR: report_missing_attr(doc_, &anchor, "href"); break;
      case Family::OPTION:
        // These reporters choose their own code, so the case's code serves here to pick the call:
        // 204 takes the first and 205 the second.
        code == MSG_UNKNOWN_OPTION ? report_unknown_option(doc_, "wrpa")
                                   : report_bad_option_value(doc_, "wrpa");
        break;
      case Family::FILE_PATH:
        // The level is an argument of report_cannot_open, and LEVEL_ERROR is what the "Error: " at
        // the start of the expected text depends on. Code 207 has no reporter of that kind and
        // goes through report_file_problem.
        code == MSG_CANNOT_OPEN ? report_cannot_open(doc_, "a.html", LEVEL_ERROR)
                                : report_file_problem(doc_, FILE_CANNOT_WRITE, "a.html");
        break;
      // This continues the for loop, not the switch, so the comparison below is skipped for codes
      // 201 to 203. They stay in kWalk because the coverage test counts them.
      case Family::DOCTYPE: continue;
      case Family::LETTER: report_unknown_switch_letter(doc_, 'Q'); break;
      case Family::FILE_USE:
        // Turns the message code into a problem by its distance from the first one: 212 - 209 is
        // 3, so code 212 uses the problem three after FILE_CONFIG_NOT_REGULAR. This relies on both
        // enums listing these entries in the same order without gaps, so an entry inserted in one
        // needs its partner in the other. The int conversions avoid arithmetic between two
        // different enum types.
        report_file_problem(
            doc_, static_cast<FileProblem>(int{FILE_CONFIG_NOT_REGULAR} + code - int{MSG_CONFIG_NOT_REGULAR}),
            "a.html");
        break;
      case Family::NOT_REOPENED: report_not_reopened(doc_, "font"); break;
      case Family::TOO_LARGE: report_document_too_large(doc_); break;
      case Family::OBSOLETE:
        // The attribute pointer decides between the two texts: null gives "<a> is obsolete" for
        // code 92, and the attribute gives the text that names "href" for code 93.
        report_obsolete(doc_, &anchor, code == MSG_ATTR_OBSOLETE ? &attr : nullptr, "use CSS instead");
        break;
      case Family::PARSE_ERROR:
        report_parse_error(doc_, 3, 9, "missing-whitespace-between-attributes");
        break;
    }
    // EXPECT lets the loop go on after a mismatch, so one run shows every case that differs.
    EXPECT_EQ(take(), std::string(c.expected) + "\n");
  }
}

// Compares the table and the walk in both directions and probes the lookup with codes that have no
// row.
TEST(MessageTable, EveryMessageCodeHasOneRowAndIsWalked) {
  // A set, because codes 13 and 23 each appear in two cases and must count once: the 98 cases hold
  // 96 different codes.
  std::set<int> walked;
  for (const WalkCase& c : kWalk) {
    walked.insert(c.code);
  }
  std::set<int> codes;
  int access_rows = 0;
  for (const MessageDef& row : message_table()) {
    SCOPED_TRACE(row.name);
    // The second member of the result is false when the code was already in the set. This is
    // stricter than the lookup, which would accept a repeated code and use its first row.
    EXPECT_TRUE(codes.insert(row.code).second) << "code has two rows";
    // Both sides are const char*, so this compares addresses and not characters. It passes when
    // the lookup leads to the very text this row points to.
    EXPECT_EQ(message_format(row.code), row.format);
    if (std::string(row.name).starts_with("MSG_")) {
      EXPECT_EQ(walked.count(row.code), 1u) << "code missing from the walk";
    } else {
      ++access_rows;
    }
  }
  // Covers the direction that the loop cannot: a walked code without a row would make the right
  // side larger. With the present rows it is 223 on the left and 96 + 127 on the right.
  EXPECT_EQ(codes.size(), walked.size() + access_rows);
  EXPECT_EQ(access_rows, 127);
  // The five codes without a row take different ways to null. 0 lies inside the lookup array below
  // the first code in use, 1006 is a gap among the accessibility codes, -1 is negative, and 1139
  // and 100000 lie above the codes in use.
  EXPECT_EQ(message_format(static_cast<MessageCode>(0)), nullptr);
  EXPECT_EQ(message_format(static_cast<MessageCode>(1006)), nullptr);
  EXPECT_EQ(message_format(static_cast<MessageCode>(-1)), nullptr);
  EXPECT_EQ(message_format(static_cast<MessageCode>(1139)), nullptr);
  EXPECT_EQ(message_format(static_cast<MessageCode>(100000)), nullptr);
}

// An accessibility text begins with its checkpoint, which is also its name: ACC_1_1_1_10
// is "[1.1.1.10]: ...".
TEST_F(MessageWalk, EveryAccessMessageNamesItsCheckpoint) {
  TestNode node_made(NODE_START_TAG, "img", 3, 2);
  Node& node = node_made.node;
  for (const MessageDef& row : message_table()) {
    std::string name = row.name;
    if (!name.starts_with("ACC_")) {
      continue;
    }
    SCOPED_TRACE(name);
    std::string checkpoint = name.substr(4);
    for (char& ch : checkpoint) {
      ch = ch == '_' ? '.' : ch;
    }
    EXPECT_TRUE(std::string(row.format).starts_with("[" + checkpoint + "]: "));
    // Cleared for each row so that the count expected after the report is exactly 1, which shows
    // that this one report was counted once.
    doc_->access_help = 0;
    report_access(doc_, &node, row.code);
    // The format can stand in the expected text as it is because no accessibility text has a %
    // conversion. One that took an argument would need its own expected text.
    EXPECT_EQ(take(), std::string("line 3 column 2 - Access: ") + row.format + "\n");
    EXPECT_EQ(doc_->access_help, 1u);
  }
  // Pins two codes to their numbers. The loop uses codes taken from the rows, so it would still
  // pass if the enumerators were renumbered.
  EXPECT_EQ(ACC_1_1_1_1, 1001);
  EXPECT_EQ(ACC_13_10_1_1, 1131);
}

}  // namespace
}  // namespace velk
