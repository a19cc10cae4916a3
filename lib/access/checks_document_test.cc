/*
 * Runs documents through the access checks and compares the reports, in order, with the expected
 * text. The first four tests are tables of markup, level and reports, covering the DOCTYPE, style
 * sheets, metadata, language, blinking text and deprecated elements. The last two work on a
 * document they keep in hand: one hangs a very deep tree into it node by node, the other checks it
 * twice to see what a run leaves behind.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/access/access_state.h"
#include "lib/access/access_test_support.h"

namespace velk {
namespace {

const std::string kStyleSheets = "[3.3.1.1]: use style sheets to control presentation.";
const std::string kNoDoctype = "[3.2.1.1]: <doctype> missing.";

// The cases flagged true expect their reports at 1, the document itself. A SYSTEM DOCTYPE is
// reported as missing because the check looks for "HTML PUBLIC" or "html PUBLIC" in its text. A
// style attribute, a font element, a vlink or a rel naming a style sheet, even on a nested p,
// silences the style sheet advice; rel=alternate does not.
TEST(DocumentChecks, DoctypeAndStyleSheets) {
  expect_access_cases({
      {"p", 1, at(1, kStyleSheets), true},
      {"p", 2, at(1, kNoDoctype) + at(1, kStyleSheets), true},
      {"<!DOCTYPE html SYSTEM \"about:legacy-compat\"> p", 2,
       at(1, kNoDoctype) + at(1, kStyleSheets), true},
      {"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\"> p", 2, at(1, kStyleSheets), true},
      // A DOCTYPE without text was written by the repair steps.
      {"<!DOCTYPE > p", 3, at(1, kStyleSheets), true},
      // Above 3 only the checks of every level run.
      {"p[style=x]", 4, "", true},
      {"p{font{\"x\"}}", 1, "", true},
      {"div{p[rel=StyleSheet]}", 1, "", true},
      {"div{p[rel=alternate]}", 1, at(1, kStyleSheets), true},
      {"p[vlink=x]", 1, "", true},
  });
}

// A link is reported here only when it has type=text/css as well; its rel may hold other words and
// any case.
TEST(DocumentChecks, StyleReminders) {
  expect_access_cases({
      {"p[style='color: red']", 1,
       at(4, "[6.1.1.3]: style sheets require testing (style attribute).")},
      {"p[style=' ']", 3, ""},
      {"style{\"p {}\"}", 1, at(4, "[6.1.1.2]: style sheets require testing (style element).")},
      {"link[rel='Alternate StyleSheet' type=text/css]", 1,
       at(4, "[6.1.1.1]: style sheets require testing (link).")},
      {"link[rel=stylesheet]", 1, ""},
  });
}

// Missing metadata is reported at the head (4), faults of one element at that element (5). A
// refreshing meta gets two reports but still counts as metadata, so the head gets none. A meta
// with only a name does not count, while an address starting with a link does, at any depth.
TEST(DocumentChecks, Metadata) {
  const std::string missing = "[13.2.1.1]: Metadata missing.";
  const std::string redirect = "[13.2.1.3]: Metadata missing (redirect/auto-refresh).";
  expect_access_cases({
      {"head{title{\"The page\"}}", 2, ""},
      {"head{title{\" \"}}", 2, at(4, missing)},
      {"head", 2, at(4, missing)},
      {"head", 1, ""},
      {"head{meta[http-equiv=Refresh content=5]}", 2,
       at(5, "[7.4.1.1]: remove auto-refresh.") + at(5, redirect)},
      {"head{meta[content=http://example.org/]}", 2,
       at(5, "[7.5.1.1]: remove auto-redirect.") + at(5, redirect)},
      {"head{meta[name=author content=me]}", 2, ""},
      {"head{meta[name=author]}", 2, at(4, missing)},
      {"head{link[rel=StyleSheet href=s.css]}", 2,
       at(5, "[13.2.1.2]: Metadata missing (link element).")},
      {"head{link[rel=next href=2.html]}", 2, ""},
      {"head{div{address{a[href=me.html]{\"The author\"}}}}", 2, ""},
  });
}

// Quoted text takes a position of its own, so center is 4, its text 5 and s 6. Marquee with blank
// text is not reported, since only a non-blank first text child counts as blinking.
TEST(DocumentChecks, LanguageBlinkAndDeprecated) {
  expect_access_cases({
      {"html", 3, at(4, "[4.3.1.1]: language not identified.")},
      {"html", 2, ""},
      {"html[lang=' ']", 3, at(4, "[4.3.1.2]: language attribute invalid.")},
      {"html[lang=en]", 3, ""},
      {"blink{\"New\"}", 2, at(4, "[7.2.1.1]: remove blink/marquee.")},
      {"marquee{\"New\"}", 2, at(4, "[7.2.1.1]: remove blink/marquee.")},
      {"marquee{\" \"}", 2, ""},
      {"center{\"x\"} s{\"x\"} strike{\"x\"} dir menu isindex basefont font", 2,
       at(4, "[11.2.1.3]: replace deprecated html <center>.") +
           at(6, "[11.2.1.8]: replace deprecated html <s>.") +
           at(8, "[11.2.1.9]: replace deprecated html <strike>.") +
           at(10, "[11.2.1.4]: replace deprecated html <dir>.") +
           at(11, "[11.2.1.7]: replace deprecated html <menu>.") +
           at(12, "[11.2.1.6]: replace deprecated html <isindex>.") +
           at(13, "[11.2.1.2]: replace deprecated html <basefont>.") +
           at(14, "[11.2.1.5]: replace deprecated html <font>.")},
      {"center{\"x\"}", 1, ""},
  });
}

// The tree is 100000 elements deep, so a walk that called itself once per level could exhaust the
// stack.
TEST(AccessChecks, DeepTreesAreWalkedWithoutRecursion) {
  AccessDocument document;
  ASSERT_TRUE(document.build(std::string(kQuietStart)));
  DocContext* doc = document.doc();
  Node* parent = &doc->tree;
  for (int depth = 0; depth < 100000; ++depth) {
    Node* div = make_node(nullptr);
    div->node_type = NODE_START_TAG;
    adopt_tag_name(div, cstr_dup("div"));
    bind_element_def(doc, div);
    append_child(parent, div);
    parent = div;
  }
  Node* ul = make_node(nullptr);
  ul->node_type = NODE_START_TAG;
  adopt_tag_name(ul, cstr_dup("ul"));
  // Nodes made by hand were not read from any source, so the position expected in the report is
  // set here.
  ul->src_line = 7;
  ul->src_column = 1;
  bind_element_def(doc, ul);
  append_child(parent, ul);
  EXPECT_EQ(document.check(3), at(7, "[3.6.1.1]: list usage invalid <ul>."));
  EXPECT_EQ(doc->access_count, 1u);
  EXPECT_EQ(doc->access_help, 1u);
}

TEST(AccessChecks, StateStartsAfreshForEveryRun) {
  AccessDocument document;
  ASSERT_TRUE(document.build(std::string(kQuietStart) +
                             "frameset{frame[title=a] frame[title=b] noframes{\"x\"}}"));
  EXPECT_EQ(document.check(1), "");
  // Two frames per run: were the count kept, the second run would report its third frame.
  EXPECT_EQ(document.check(1), "");
  // The counters stay readable after a run, so they have to be reset when the next one starts. Two
  // runs without a reset would leave 4 here.
  EXPECT_EQ(document.doc()->access_state.frame_count, 2);
  EXPECT_EQ(document.doc()->access_state.check_level, 1);
}

}  // namespace
}  // namespace velk
