/*
 * Parses small documents, runs the clean pass on them and compares the resulting markup. Lists of
 * CleanCase values go through check_clean, which sets the options, parses, runs the pass once and
 * compares body and head separately. It also checks the tree's links and that no diagnostics were
 * written. The last two tests use the fixture directly, one to look at a help flag and one to run
 * two documents in a row.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/clean/clean_pass.h"
#include "lib/clean/clean_test_support.h"
#include "lib/context/landmarks.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

struct OptionPick {
  OptionId id;
  int value;
};

struct CleanCase {
  const char* name;
  std::vector<OptionPick> options;
  const char* input;
  const char* expected_body;
  const char* expected_head;  // the head's content after the pass
};

constexpr const char* kTitleHead = "<title>t</title>";

void check_clean(const CleanCase& c) {
  SCOPED_TRACE(c.name);
  CleanFixture fixture;
  for (const OptionPick& pick : c.options) {
    fixture.set_option(pick.id, pick.value);
  }
  // Inputs start at their body tag because the head is put in front here; its title is what
  // expected_head begins with.
  fixture.parse(std::string("<html><head><title>t</title></head>") + c.input);
  run_clean_pass(fixture.doc());
  EXPECT_EQ(fixture.body(), c.expected_body);
  EXPECT_EQ(fixture.head(), c.expected_head);
  // Rules move and drop nodes, and equal markup alone might not show a wrong parent or sibling
  // link.
  EXPECT_TRUE(verify_tree_links(&fixture.doc()->tree));
  EXPECT_EQ(fixture.take_diagnostics(), "");
}

// In the first case the text beside the font keeps it from being an only child, so convert_font
// makes it a span. An only font in a p or div is skipped by convert_font and taken over in the
// parent's turn. In the list case the li elements are written, not inferred, so
// collapse_nested_list applies and single_item_list_to_div does not.
TEST(CleanPass, FontCenterAndAlignBecomeDeclarations) {
  const CleanCase cases[] = {
      {"font among other content becomes a span",
       {},
       "<body><p>x <font size=\"+2\" face=\"Arial\" color=\"red\">y</font></p></body>",
       "<p>x <span style=\"color: red; font-family: Arial; font-size: 144%\">y</span></p>",
       kTitleHead},
      {"a paragraph's only font of size 6 makes it h1",
       {},
       "<body><p><font size=\"6\">T</font></p></body>",
       "<h1>T</h1>",
       kTitleHead},
      {"a block takes its only font's attributes",
       {},
       "<body><div><font color=\"green\" size=\"-1\">g</font></div></body>",
       "<div style=\"color: green; font-size: 80%\">g</div>",
       kTitleHead},
      {"center becomes a centred div",
       {},
       "<body><center>c</center></body>",
       "<div style=\"text-align: center\">c</div>",
       kTitleHead},
      {"align becomes text-align, lower-cased",
       {},
       "<body><p align=\"Center\">x</p><h2 align=\"RIGHT\">h</h2></body>",
       "<p style=\"text-align: center\">x</p><h2 style=\"text-align: right\">h</h2>",
       kTitleHead},
      {"a block's only b or i becomes its style",
       {},
       "<body><p><b>x</b></p><p><i class=\"k\">y</i></p></body>",
       "<p style=\"font-weight: bold\">x</p><p style=\"font-style: italic\" class=\"k\">y</p>",
       kTitleHead},
      {"nested list written to indent joins the list before it",
       {},
       "<body><ul><li>a</li></ul><ul><li><ul><li>b</li></ul></li></ul></body>",
       "<ul><li>a<ul><li>b</li></ul></li></ul>",
       kTitleHead},
  };
  for (const CleanCase& c : cases) {
    check_clean(c);
  }
}

// No style is written with this option: the font's colour is lost, and the center leaves a br
// after its content.
TEST(CleanPass, DropFontTagsUnwrapsFontAndCenter) {
  const CleanCase cases[] = {
      {"font and center give way to their content",
       {{OPT_DROP_FONT_TAGS, 1}},
       "<body><p><font color=\"red\">a</font> b</p><center>c</center><p>d</p></body>",
       "<p>a b</p>c<[br]><p>d</p>",
       kTitleHead},
  };
  for (const CleanCase& c : cases) {
    check_clean(c);
  }
}

// The classes are merged whenever the divs are. With 1 the inner id and title go, with 2 they move
// to the outer div. Two ids make move_div_attributes return false before anything has moved, so
// that pair stays nested.
TEST(CleanPass, MergeDivs) {
  const char* nested_ids =
      "<body><div id=\"a\" class=\"x\"><div id=\"b\" class=\"y\">t</div></div></body>";
  const char* nested =
      "<body><div class=\"x\"><div id=\"b\" class=\"y\" title=\"q\">t</div></div></body>";
  const CleanCase cases[] = {
      {"no keeps nested divs",
       {{OPT_MERGE_DIVS, 0}},
       nested,
       "<div class=\"x\"><div id=\"b\" class=\"y\" title=\"q\">t</div></div>",
       kTitleHead},
      {"yes discards the inner attributes",
       {{OPT_MERGE_DIVS, 1}},
       nested,
       "<div class=\"x y\">t</div>",
       kTitleHead},
      {"auto moves them out",
       {{OPT_MERGE_DIVS, 2}},
       nested,
       "<div class=\"x y\" id=\"b\" title=\"q\">t</div>",
       kTitleHead},
      {"auto leaves two ids nested",
       {{OPT_MERGE_DIVS, 2}},
       nested_ids,
       "<div id=\"a\" class=\"x\"><div id=\"b\" class=\"y\">t</div></div>",
       kTitleHead},
  };
  for (const CleanCase& c : cases) {
    check_clean(c);
  }
}

// The two p share c1, while the div gets c2 for the same declaration, added after its own class k.
// Rules are listed newest first, so div.c2 precedes p.c1.
TEST(CleanPass, CleanTurnsStylesIntoClassesListedInTheHead) {
  const CleanCase cases[] = {
      {"equal styles share a class per element, newest rule first",
       {{OPT_CLEAN, 1}},
       "<body><p style=\"color: red\">a</p><p style=\"color: red\">b</p>"
       "<div style=\"color: red\" class=\"k\">c</div></body>",
       "<p class=\"c1\">a</p><p class=\"c1\">b</p><div class=\"k c2\">c</div>",
       "<title>t</title><[style] type=\"text/css\"> div.c2 {color: red}\n"
       " p.c1 {color: red}\n</style>"},
      {"body colours become rules of their own",
       {{OPT_CLEAN, 1}},
       "<body bgcolor=\"white\" link=\"blue\" background=\"b.png\" class=\"m\"><p>a</p></body>",
       "<p>a</p>",
       "<title>t</title><[style] type=\"text/css\"> body {\n"
       "  background-image: url(b.png);\n"
       "  background-color: white;\n"
       " }\n"
       " :link { color: blue }\n</style>"},
      {"nothing to list makes no style element",
       {{OPT_CLEAN, 1}},
       "<body><p>a</p></body>",
       "<p>a</p>",
       kTitleHead},
  };
  for (const CleanCase& c : cases) {
    check_clean(c);
  }
}

TEST(CleanPass, BodyColoursAloneSetTheirHelpFlag) {
  CleanFixture fixture;
  fixture.set_option(OPT_CLEAN, 1);
  fixture.parse("<body text=\"black\"><p>a</p></body>");
  run_clean_pass(fixture.doc());
  // Masked, so other help flags may be set as well.
  EXPECT_EQ(fixture.doc()->layout_help & HELP_BODY_COLORS, HELP_BODY_COLORS);
  EXPECT_EQ(find_attribute(locate_body(fixture.doc()), "text"), nullptr);
}

TEST(CleanPass, SecondDocumentContinuesClassNumbers) {
  CleanFixture fixture;
  fixture.set_option(OPT_CLEAN, 1);
  fixture.parse("<p style=\"a: 1\">x</p><p style=\"b: 2\">y</p>");
  run_clean_pass(fixture.doc());
  // The first document used c1 and c2. The same declaration now gets c3 and not c1 again: the
  // numbering goes on, but the earlier styles are not reused.
  fixture.parse("<p style=\"a: 1\">x</p>");
  run_clean_pass(fixture.doc());
  EXPECT_EQ(fixture.body(), "<p class=\"c3\">x</p>");
}

}  // namespace
}  // namespace velk
