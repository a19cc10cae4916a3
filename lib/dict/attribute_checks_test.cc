/*
 * Tests the value checks that the attribute dictionary attaches to attributes. Most tests are
 * tables of cases: a shared runner builds a new document for each case, sets at most one option
 * and the XHTML flag, adds one attribute to one element and calls the check through the
 * attribute's definition. It then compares the value left in the attribute and the whole warning
 * text with the case. A row thus covers which check an attribute has, how that check repairs the
 * value and what it reports. Two further tests call the URI check and the character predicates
 * directly.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/dict/attributes.h"
#include "lib/dict/test_document.h"
#include "lib/dict/tree_edits.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

// Each expected line gets the position prefix of the test element.
std::string warnings(const char* lines) {
  std::string expected;
  std::string text = lines;
  size_t start = 0;
  // Each line of the text must end in a newline. Without one, find returns npos, end + 1 wraps
  // round to 0 and the loop starts again from the front. Empty text skips the loop and gives an
  // empty string, which is how a case says that nothing may be reported.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The length end + 1 - start takes in the newline, so the pieces join without a separator. Two
    // lines of two letters each start at 0 and 3, are cut as three characters each and come out as
    // two prefixed lines.
    expected += "line 2 column 3 - Warning: " + text.substr(start, end + 1 - start);
    start = end + 1;
  }
  return expected;
}

// One row of a test table. The tables fill it by position, so a new or moved field means a change
// in the rows too. The option and the XHTML flag are independent: a row may set either, both or
// neither.
struct CheckCase {
  const char* element;
  const char* attribute;
  const char* value;  // null: written without a value
  OptionId option;    // OPT_UNKNOWN: defaults only
  // Read only when option is not OPT_UNKNOWN; the rows without an option carry 0 here.
  int option_value;
  bool xhtml;
  // Null means that the attribute must still have no value, which is not the same as an empty
  // string.
  const char* repaired;  // the value afterwards
  // One line per expected warning, in order, each ended by a newline and without the position
  // prefix.
  const char* messages;
};

// Runs the cases in turn, each on its own document, so an option set for one row does not carry
// over to the next. The ASSERT macros return from this function and not from the test, so a row
// that fails one also ends the rows after it. They need the void return type.
void run_value_checks(const CheckCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const CheckCase& c = cases[i];
    // Names the row in a failure below, where the source position is the same for all rows. A null
    // value is replaced by (none), since adding a null pointer to a std::string is undefined.
    SCOPED_TRACE(std::string(c.element) + " " + c.attribute + "=" + (c.value ? c.value : "(none)"));
    TestDocument test;
    if (c.option != OPT_UNKNOWN) {
      option_set_int(test.doc(), c.option, c.option_value);
    }
    // The option and this flag have to be in place before the check runs, because the expected
    // repair depends on them: CHECKED stays as it is in one row and becomes checked in another.
    test.lexer()->xhtml_doctype_seen = c.xhtml;
    Node* element = test.element(c.element);
    Attribute* attr = add_attribute(test.doc(), element, c.attribute, c.value);
    // Both asserts guard the call below, which goes through these two pointers. Taking the check
    // from the definition, not by its function name, also pins down which check the attribute is
    // given.
    ASSERT_NE(attr->attr_def, nullptr);
    ASSERT_NE(attr->attr_def->value_check, nullptr);
    attr->attr_def->value_check(test.doc(), element, attr);
    // EXPECT_STREQ treats two nulls as equal but a null and an empty string as different, so it
    // also serves the rows without a value.
    EXPECT_STREQ(attr->attr_value, c.repaired);
    // The whole text is compared, so an extra warning, a missing one or a changed order fails.
    EXPECT_EQ(test.take(), warnings(c.messages));
  }
}

// Escaping works byte by byte: the space becomes %20 and the two bytes of the accented letter
// become %C3%A9, in upper-case hex. With OPT_FIX_URI off the value stays and the warning is worded
// differently. Backslashes are handled apart from this: with OPT_FIX_BACKSLASH off, the value
// keeps its backslash but its space still becomes %20, hence two warnings. A missing value is
// reported for href but not for action.
TEST(ValueChecks, UrisAreEscapedAndBackslashesTurned) {
  // clang-format off
  const CheckCase cases[] = {
      {"a",    "href",   "http://x.org/a?b=c", OPT_UNKNOWN, 0, false, "http://x.org/a?b=c", ""},
      {"a",    "href",   nullptr,              OPT_UNKNOWN, 0, false, nullptr, "<a> attribute \"href\" lacks value\n"},
      {"a",    "href",   "a b\xc3\xa9",        OPT_FIX_URI, 1, false, "a%20b%C3%A9", "<a> escaping malformed URI reference\n"},
      {"a",    "href",   "a b\xc3\xa9",        OPT_FIX_URI, 0, false, "a b\xc3\xa9", "<a> improperly escaped URI reference\n"},
      {"img",  "src",    "<x>\t",              OPT_FIX_URI, 1, false, "%3Cx%3E%09", "<img> escaping malformed URI reference\n"},
      {"a",    "href",   "a\\b\\c",            OPT_FIX_BACKSLASH, 1, false, "a/b/c", "<a> converting backslash in URI to slash\n"},
      {"a",    "href",   "a\\b c",             OPT_FIX_BACKSLASH, 0, false, "a\\b%20c", "<a> URI reference contains backslash. Typo?\n<a> escaping malformed URI reference\n"},
      {"form", "action", nullptr,              OPT_UNKNOWN, 0, false, nullptr, ""},
      {"form", "action", "go now",             OPT_UNKNOWN, 0, false, "go%20now", "<form> escaping malformed URI reference\n"},
  };
  // clang-format on
  run_value_checks(cases, std::size(cases));
}

// Checks the flag that the URI check leaves on the document besides its warning. Both attributes
// share one document, so the value that needs no escape has to come first; after the other one the
// bit is already set.
TEST(ValueChecks, EscapingSetsTheUriHelp) {
  TestDocument test;
  Node* a = test.element("a");
  Attribute* ok = add_attribute(test.doc(), a, "href", "ok");
  validate_uri(test.doc(), a, ok);
  EXPECT_EQ(test.doc()->char_help & HELP_URI, 0u);
  Attribute* bad = add_attribute(test.doc(), a, "href", "not ok");
  validate_uri(test.doc(), a, bad);
  // Compared with HELP_URI itself and not just with zero, so the full mask has to be set.
  EXPECT_EQ(test.doc()->char_help & HELP_URI, HELP_URI);
}

// The same value can pass or fail by element, output and doctype. The name "a b" is reported on an
// a element when OPT_OUTPUT_XML is on, but not on meta. The id _x is reported as XML ID syntax
// with the XHTML flag and as an invalid value without it. CHECKED is lower-cased silently when
// OPT_LOWER_LITERALS is on; with it off, the XHTML flag still forces the change and adds a
// warning.
TEST(ValueChecks, NamesIdsAndBooleans) {
  // clang-format off
  const CheckCase cases[] = {
      {"a",     "name",    "top",     OPT_UNKNOWN,        0, false, "top", ""},
      {"a",     "name",    nullptr,   OPT_UNKNOWN,        0, false, nullptr, "<a> attribute \"name\" lacks value\n"},
      {"a",     "name",    "a b",     OPT_OUTPUT_XML,     1, false, "a b", "<a> attribute \"name\" has invalid value \"a b\"\n"},
      {"a",     "name",    "a b",     OPT_UNKNOWN,        0, false, "a b", ""},
      {"meta",  "name",    "a b",     OPT_OUTPUT_XML,     1, false, "a b", ""},
      {"p",     "id",      "x1.b-c_d:e", OPT_UNKNOWN,     0, false, "x1.b-c_d:e", ""},
      {"p",     "id",      "1x",      OPT_UNKNOWN,        0, false, "1x", "<p> attribute \"id\" has invalid value \"1x\"\n"},
      {"p",     "id",      "_x",      OPT_UNKNOWN,        0, true,  "_x", "<p> ID \"_x\" uses XML ID syntax\n"},
      {"p",     "id",      "_x",      OPT_UNKNOWN,        0, false, "_x", "<p> attribute \"id\" has invalid value \"_x\"\n"},
      {"p",     "id",      nullptr,   OPT_UNKNOWN,        0, false, nullptr, "<p> attribute \"id\" lacks value\n"},
      {"input", "checked", nullptr,   OPT_UNKNOWN,        0, false, nullptr, ""},
      {"input", "checked", "CHECKED", OPT_LOWER_LITERALS, 1, false, "checked", ""},
      {"input", "checked", "CHECKED", OPT_LOWER_LITERALS, 0, false, "CHECKED", ""},
      {"input", "checked", "CHECKED", OPT_LOWER_LITERALS, 0, true,  "checked", "<input> attribute value \"CHECKED\" must be lower case for XHTML\n"},
  };
  // clang-format on
  run_value_checks(cases, std::size(cases));
}

// The allowed words depend on the element: char passes on td and tbody but not on p, and absmiddle
// on img has a warning of its own as proprietary. In a length the percent sign must follow the
// digits, so 50% passes and %50 does not. Invalid values are reported but left in place.
TEST(ValueChecks, AlignmentsAndLengths) {
  // clang-format off
  const CheckCase cases[] = {
      {"p",       "align",  "center",    OPT_UNKNOWN,        0, false, "center", ""},
      {"p",       "align",  "char",      OPT_UNKNOWN,        0, false, "char", "<p> attribute \"align\" has invalid value \"char\"\n"},
      {"td",      "align",  "char",      OPT_UNKNOWN,        0, false, "char", ""},
      {"tbody",   "align",  "char",      OPT_UNKNOWN,        0, false, "char", ""},
      {"p",       "align",  nullptr,     OPT_UNKNOWN,        0, false, nullptr, "<p> attribute \"align\" lacks value\n"},
      {"p",       "align",  "LEFT",      OPT_LOWER_LITERALS, 0, false, "LEFT", ""},
      {"p",       "align",  "LEFT",      OPT_LOWER_LITERALS, 1, false, "left", ""},
      {"p",       "align",  "LEFT",      OPT_LOWER_LITERALS, 0, true,  "left", "<p> attribute value \"LEFT\" must be lower case for XHTML\n"},
      {"caption", "align",  "middle",    OPT_UNKNOWN,        0, false, "middle", ""},
      {"img",     "align",  "left",      OPT_UNKNOWN,        0, false, "left", ""},
      {"img",     "align",  "justify",   OPT_UNKNOWN,        0, false, "justify", "<img> attribute \"align\" has invalid value \"justify\"\n"},
      {"img",     "align",  "absmiddle", OPT_UNKNOWN,        0, false, "absmiddle", "<img> proprietary attribute value \"absmiddle\"\n"},
      {"td",      "valign", "baseline",  OPT_UNKNOWN,        0, false, "baseline", ""},
      {"td",      "valign", "left",      OPT_UNKNOWN,        0, false, "left", "<td> attribute \"valign\" has invalid value \"left\"\n"},
      {"td",      "valign", nullptr,     OPT_UNKNOWN,        0, false, nullptr, "<td> attribute \"valign\" lacks value\n"},
      {"td",      "width",  "50%",       OPT_UNKNOWN,        0, false, "50%", ""},
      {"td",      "width",  "%50",       OPT_UNKNOWN,        0, false, "%50", "<td> attribute \"width\" has invalid value \"%50\"\n"},
      {"td",      "height", "",          OPT_UNKNOWN,        0, false, "", "<td> attribute \"height\" has invalid value \"\"\n"},
      {"table",   "cellpadding", "4px",  OPT_UNKNOWN,        0, false, "4px", "<table> attribute \"cellpadding\" has invalid value \"4px\"\n"},
      {"col",     "width",  "2*",        OPT_UNKNOWN,        0, false, "2*", ""},
      {"td",      "width",  nullptr,     OPT_UNKNOWN,        0, false, nullptr, "<td> attribute \"width\" lacks value\n"},
  };
  // clang-format on
  run_value_checks(cases, std::size(cases));
}

// Similar values are judged by attribute: +1 passes as a font size but not as a colspan, and a
// percentage passes in the rows of a frameset but not of a textarea. An empty colspan is accepted
// without a warning. A missing clear on br is reported and also filled in with none, while the
// other rows without a value keep null.
TEST(ValueChecks, TargetsNumbersAndWordLists) {
  // clang-format off
  const CheckCase cases[] = {
      {"a",        "target",    "_blank",  OPT_UNKNOWN,        0, false, "_blank", ""},
      {"a",        "target",    "main",    OPT_UNKNOWN,        0, false, "main", ""},
      {"a",        "target",    "_new",    OPT_UNKNOWN,        0, false, "_new", "<a> attribute \"target\" has invalid value \"_new\"\n"},
      {"a",        "target",    nullptr,   OPT_UNKNOWN,        0, false, nullptr, "<a> attribute \"target\" lacks value\n"},
      {"td",       "colspan",   "12",      OPT_UNKNOWN,        0, false, "12", ""},
      {"td",       "colspan",   "",        OPT_UNKNOWN,        0, false, "", ""},
      {"td",       "colspan",   "+1",      OPT_UNKNOWN,        0, false, "+1", "<td> attribute \"colspan\" has invalid value \"+1\"\n"},
      {"font",     "size",      "+1",      OPT_UNKNOWN,        0, false, "+1", ""},
      {"font",     "size",      "-2x",     OPT_UNKNOWN,        0, false, "-2x", "<font> attribute \"size\" has invalid value \"-2x\"\n"},
      {"frameset", "rows",      "50%,*",   OPT_UNKNOWN,        0, false, "50%,*", ""},
      {"textarea", "rows",      "5%",      OPT_UNKNOWN,        0, false, "5%", "<textarea> attribute \"rows\" has invalid value \"5%\"\n"},
      {"td",       "rowspan",   nullptr,   OPT_UNKNOWN,        0, false, nullptr, "<td> attribute \"rowspan\" lacks value\n"},
      {"form",     "method",    "POST",    OPT_LOWER_LITERALS, 0, false, "POST", ""},
      {"form",     "method",    "put",     OPT_UNKNOWN,        0, false, "put", "<form> attribute \"method\" has invalid value \"put\"\n"},
      {"form",     "method",    nullptr,   OPT_UNKNOWN,        0, false, nullptr, "<form> attribute \"method\" lacks value\n"},
      {"br",       "clear",     "ALL",     OPT_UNKNOWN,        0, false, "all", ""},
      {"br",       "clear",     "both",    OPT_UNKNOWN,        0, false, "both", "<br> attribute \"clear\" has invalid value \"both\"\n"},
      {"br",       "clear",     nullptr,   OPT_UNKNOWN,        0, false, "none", "<br> attribute \"clear\" lacks value\n"},
      {"area",     "shape",     "poly",    OPT_UNKNOWN,        0, false, "poly", ""},
      {"area",     "shape",     "square",  OPT_UNKNOWN,        0, false, "square", "<area> attribute \"shape\" has invalid value \"square\"\n"},
      {"th",       "scope",     "colgroup", OPT_UNKNOWN,       0, false, "colgroup", ""},
      {"th",       "scope",     "cols",    OPT_UNKNOWN,        0, false, "cols", "<th> attribute \"scope\" has invalid value \"cols\"\n"},
      {"param",    "valuetype", "ref",     OPT_UNKNOWN,        0, false, "ref", ""},
      {"param",    "valuetype", "url",     OPT_UNKNOWN,        0, false, "url", "<param> attribute \"valuetype\" has invalid value \"url\"\n"},
      {"iframe",   "scrolling", "auto",    OPT_UNKNOWN,        0, false, "auto", ""},
      {"iframe",   "scrolling", "maybe",   OPT_UNKNOWN,        0, false, "maybe", "<iframe> attribute \"scrolling\" has invalid value \"maybe\"\n"},
      {"p",        "dir",       "RTL",     OPT_UNKNOWN,        0, true,  "rtl", "<p> attribute value \"RTL\" must be lower case for XHTML\n"},
      {"p",        "dir",       "up",      OPT_UNKNOWN,        0, false, "up", "<p> attribute \"dir\" has invalid value \"up\"\n"},
  };
  // clang-format on
  run_value_checks(cases, std::size(cases));
}

// Six hex digits without a hash get one, with a warning that quotes the old value; a change of
// case alone is silent. With OPT_REPLACE_COLOR on, a value that has a name turns into it, so
// #c0c0c0 becomes silver, while #c0c0c1 has none and is only upper-cased. Five or seven digits are
// reported and kept.
TEST(ValueChecks, ColoursGetTheirHashCaseAndNames) {
  // clang-format off
  const CheckCase cases[] = {
      {"body", "bgcolor", "#FF00FF", OPT_UNKNOWN,       0, false, "#FF00FF", ""},
      {"body", "bgcolor", "#ff00ff", OPT_UNKNOWN,       0, false, "#FF00FF", ""},
      {"body", "bgcolor", "ffffff",  OPT_UNKNOWN,       0, false, "#FFFFFF", "<body> attribute \"bgcolor\" had invalid value \"ffffff\" and has been replaced\n"},
      {"body", "bgcolor", "ffffff",  OPT_REPLACE_COLOR, 1, false, "white", "<body> attribute \"bgcolor\" had invalid value \"ffffff\" and has been replaced\n"},
      {"body", "text",    "#c0c0c0", OPT_REPLACE_COLOR, 1, false, "silver", ""},
      {"body", "text",    "#c0c0c1", OPT_REPLACE_COLOR, 1, false, "#C0C0C1", ""},
      {"font", "color",   "RED",     OPT_UNKNOWN,       0, false, "red", ""},
      {"font", "color",   "reddish", OPT_UNKNOWN,       0, false, "reddish", "<font> attribute \"color\" has invalid value \"reddish\"\n"},
      {"font", "color",   "#12345",  OPT_UNKNOWN,       0, false, "#12345", "<font> attribute \"color\" has invalid value \"#12345\"\n"},
      {"font", "color",   "#1234567", OPT_UNKNOWN,      0, false, "#1234567", "<font> attribute \"color\" has invalid value \"#1234567\"\n"},
      {"font", "color",   nullptr,   OPT_UNKNOWN,       0, false, nullptr, "<font> attribute \"color\" lacks value\n"},
  };
  // clang-format on
  run_value_checks(cases, std::size(cases));
}

TEST(ValueChecks, LanguagesAndTypesByElement) {
  // clang-format off
  const CheckCase cases[] = {
      {"p",      "lang",     "en",       OPT_UNKNOWN,             0, false, "en", ""},
      {"p",      "lang",     nullptr,    OPT_UNKNOWN,             0, false, nullptr, "<p> attribute \"lang\" lacks value\n"},
      {"p",      "lang",     nullptr,    OPT_ACCESSIBILITY_CHECK, 1, false, nullptr, ""},
      {"html",   "xml:lang", nullptr,    OPT_UNKNOWN,             0, false, nullptr, ""},
      {"input",  "type",     "checkbox", OPT_UNKNOWN,             0, false, "checkbox", ""},
      {"input",  "type",     "number",   OPT_UNKNOWN,             0, false, "number", "<input> attribute \"type\" has invalid value \"number\"\n"},
      {"input",  "type",     nullptr,    OPT_UNKNOWN,             0, false, nullptr, "<input> attribute \"type\" lacks value\n"},
      {"button", "type",     "reset",    OPT_UNKNOWN,             0, false, "reset", ""},
      {"button", "type",     "text",     OPT_UNKNOWN,             0, false, "text", "<button> attribute \"type\" has invalid value \"text\"\n"},
      {"ul",     "type",     "Square",   OPT_UNKNOWN,             0, false, "square", ""},
      {"ul",     "type",     "1",        OPT_UNKNOWN,             0, false, "1", "<ul> attribute \"type\" has invalid value \"1\"\n"},
      {"ol",     "type",     "A",        OPT_UNKNOWN,             0, false, "A", ""},
      {"ol",     "type",     "disc",     OPT_UNKNOWN,             0, false, "disc", "<ol> attribute \"type\" has invalid value \"disc\"\n"},
      {"ol",     "type",     nullptr,    OPT_UNKNOWN,             0, false, nullptr, "<ol> attribute \"type\" lacks value\n"},
      {"li",     "type",     "SQUARE",   OPT_UNKNOWN,             0, false, "square", ""},
      {"li",     "type",     "I",        OPT_UNKNOWN,             0, false, "I", ""},
      {"li",     "type",     "x",        OPT_UNKNOWN,             0, false, "x", "<li> attribute \"type\" has invalid value \"x\"\n"},
      {"link",   "type",     "Text/CSS", OPT_UNKNOWN,             0, false, "Text/CSS", ""},
  };
  // clang-format on
  run_value_checks(cases, std::size(cases));
}

TEST(ValueChecks, CharacterClasses) {
  // The value holds the ends of the three accepted ranges; the next two fail by one letter past F
  // and by one digit too few.
  EXPECT_TRUE(is_hex_color("09afAF"));
  EXPECT_FALSE(is_hex_color("09afAG"));
  EXPECT_FALSE(is_hex_color("09afA"));
  EXPECT_TRUE(is_html_id("a"));
  EXPECT_FALSE(is_html_id(""));
  EXPECT_FALSE(is_html_id("a b"));
  EXPECT_TRUE(is_xml_id("_a\xc3\xa9"));
  EXPECT_FALSE(is_xml_id("-a"));
  // Name text may start with a digit, unlike an id. The last value below ends in the first byte of
  // a two-byte UTF-8 sequence, and such a cut sequence is refused.
  EXPECT_TRUE(is_xml_name_text("1-a.b"));
  EXPECT_FALSE(is_xml_name_text("a b"));
  EXPECT_FALSE(is_xml_name_text("a\xc3"));
}

}  // namespace
}  // namespace velk
