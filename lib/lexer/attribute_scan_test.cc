/*
 * Runs the attribute scanner over tables of cases, each row giving markup, a mode, the expected
 * tokens, the expected messages and sometimes option settings. The rows go from well-formed names
 * and values to repairs of broken tags and then to server code inside a tag. The name check is
 * called directly on plain strings.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/lexer/attribute_scan.h"
#include "lib/lexer/lexer_test_support.h"

namespace velk {
namespace {

// A slash before ">" stays in a URI value, so href=x/ keeps it, while class=a/ ends at the slash
// and makes the tag self-closing. Title keeps its outer spaces where class loses them; inner runs
// shrink to one space in both unless literal-attributes is on.
TEST(AttributeScan, NamesValuesAndQuotes) {
  check_cases({
      {"<P CLASS=X>", kMixed, {"start p class=\"X\""}, ""},
      {"<a href=x/>", kMixed, {"start a href=\"x/\""}, ""},
      {"<img src=x />", kMixed, {"empty img src=\"x\""}, ""},
      {"<img src=x/>", kMixed, {"start img src=\"x/\""}, ""},
      {"<p class=a/>", kMixed, {"empty p class=\"a\""}, ""},
      {"<p title=\" a  b \" class=\" a  b \">",
       kMixed,
       {"start p title=\" a b \" class=\"a b\""},
       ""},
      {"<p title=\" a  b \">",
       kMixed,
       {"start p title=\" a  b \""},
       "",
       {{OPT_LITERAL_ATTRIBUTES, 1}}},
      {"<p class='x' id = \"y\" lang>", kMixed, {"start p class='x' id=\"y\" lang"}, ""},
      {"<a b \"c\">", kMixed, {"start a b=\"c\""}, ""},
      {"<a b\"c\">",
       kMixed,
       {"start a"},
       "line 1 column 1 - Warning: <a> attribute with missing trailing quote mark\n"},
      {"<td nowrap class=\"\">", kMixed, {"start td nowrap class"}, ""},
      {"<p CLASS=\"A&amp;b\">", kMixed, {"start p class=\"A&b\""}, ""},
      {"<p class=\"A&amp;b\">",
       kMixed,
       {"start p class=\"A&amp;b\""},
       "",
       {{OPT_QUOTE_AMPERSAND, 0}}},
      {"<p title=\"a&#10;b\">", kMixed, {"start p title=\"a b\""}, ""},
      {"<p onclick=\"a\\\nb\">", kMixed, {"start p onclick=\"a b\""}, ""},
  });
}

// For class=x<b> the scanner pushes back "<" and then ">", so the tag closes before b opens. The
// title row passes the limit of 10 line feeds and angle brackets, one of them ">", which reports a
// missing quote, yet the value is kept.
TEST(AttributeScan, Repairs) {
  check_cases({
      {"<p =x>",
       kMixed,
       {"start p x"},
       "line 1 column 1 - Warning: <p> unexpected '=', expected attribute name\n"},
      {"<p \"class=x>",
       kMixed,
       {"start p class=\"x\""},
       "line 1 column 1 - Warning: <p> unexpected or duplicate quote mark\n"},
      {"<p class=a\"b c=d\">",
       kMixed,
       {"start p class=\"a\"b\" c=\"d\"\""},
       "line 1 column 1 - Warning: <p> unexpected or duplicate quote mark\n"
       "line 1 column 1 - Warning: <p> unexpected or duplicate quote mark\n"},
      {"<p class=x<b>",
       kMixed,
       {"start p class=\"x\"", "start b"},
       "line 1 column 1 - Warning: <p> missing '>' for end of tag\n"},
      {"<p <b>",
       kMixed,
       {"start p", "start b"},
       "line 1 column 1 - Warning: <p> missing '>' for end of tag\n"},
      {"<p class=\"x",
       kMixed,
       {"start p class=\"x\""},
       "line 1 column 12 - Warning: <p> end of file while parsing attributes\n"},
      {"<a href=\"x\ny\">",
       kMixed,
       {"start a href=\"xy\""},
       "line 1 column 1 - Warning: <a> discarding newline in URI reference\n"},
      {"<p 1a=b c\"=d>",
       kMixed,
       {"start p"},
       "line 1 column 1 - Warning: <p> attribute name \"1a\" (value=\"b\") is invalid\n"
       "line 1 column 1 - Warning: <p> attribute with missing trailing quote mark\n"},
      {"<p %x>",
       kMixed,
       {"start p"},
       "line 1 column 1 - Warning: <p> attribute \"%x\" lacks value\n"},
      {"<p title=\"\n\n\n\n\n\n\n\n\n\n\n>\">",
       kMixed,
       {"start p title=\" >\""},
       "line 1 column 1 - Error: missing quote mark for attribute value\n"},
      {"<p class=a class=b>",
       kMixed,
       {"start p class=\"a b\""},
       "line 1 column 1 - Warning: <p> joining values of repeated attribute \"class\"\n",
       {{OPT_JOIN_CLASSES, 1}}},
  });
}

// A double-quoted part inside server code switches the printed quote to a single one. A ">" inside
// such a part ends the value and the tag: the quote becomes 0, seen as href=0, and the rest turns
// into text.
TEST(AttributeScan, ServerCode) {
  check_cases({
      {"<a <%= x %> b>", kMixed, {"start a {asp = x } b"}, ""},
      {"<a <?= x ?>>", kMixed, {"start a {php = x }"}, ""},
      {"<a href=<%= \"x>\" %>>",
       kMixed,
       {"start a href=0<%= \"x0", "text \"\" %>>\""},
       "line 1 column 1 - Warning: <a> missing '>' for end of tag\n"},
      {"<a href=<%= \"x\" %>>", kMixed, {"start a href='<%= \"x\" %>'"}, ""},
      {"<a href=<x y>", kMixed, {"start a href=\"<x\" y"}, ""},
      {"<?xml version='1.0' standalone=\"yes\" ?>",
       kMixed,
       {"xmldecl version='1.0' standalone=\"yes\""},
       ""},
  });
}

TEST(AttributeScan, NameCheck) {
  EXPECT_TRUE(attribute_name_ok("data-x.y:z_1"));
  EXPECT_FALSE(attribute_name_ok("1a"));
  EXPECT_FALSE(attribute_name_ok("a\"b"));
  // The first character here is the terminator, which is not a letter.
  EXPECT_FALSE(attribute_name_ok(""));
}

}  // namespace
}  // namespace velk
