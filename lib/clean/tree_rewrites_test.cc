/*
 * Runs cleanup passes over small documents and compares the body's markup with an expected string.
 * A case for a single pass on parsed input goes through check_rewrite, which also verifies the
 * tree links; a test that needs a hand-built tree or two passes in a row drives its own
 * CleanFixture. Each case gets a new fixture, so no tree carries over to the next.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/clean/clean_test_support.h"
#include "lib/clean/tree_rewrites.h"
#include "lib/context/landmarks.h"
#include "lib/lexer/lexer.h"

namespace velk {
namespace {

struct RewriteCase {
  const char* input;
  // Square brackets around a start tag's name mark an inferred element, so the string also tells
  // made elements from written ones.
  const char* expected_body;
};

using Rewrite = void (*)(DocContext* doc, Node* root);

void check_rewrite(Rewrite rewrite, const RewriteCase& c) {
  SCOPED_TRACE(c.input);
  CleanFixture fixture;
  fixture.parse(c.input);
  rewrite(fixture.doc(), &fixture.doc()->tree);
  EXPECT_EQ(fixture.body(), c.expected_body);
  EXPECT_TRUE(verify_tree_links(&fixture.doc()->tree));
}

// The parser already closes a b opened inside a b, so these trees are built by hand.
Node* add_element(DocContext* doc, Node* parent, int element_id) {
  Node* node = make_inferred_element(doc, element_id);
  // make_inferred_element marks the node as inferred; left that way, it would show up with
  // brackets in the body.
  node->inferred = false;
  append_child(parent, node);
  return node;
}

void add_text(DocContext* doc, Node* parent, const char* text) {
  append_child(parent, make_literal_node(doc->lexer, text));
}

TEST(RepeatedEmphasis, InnerCopyGivesWayToItsContent) {
  CleanFixture fixture;
  fixture.parse("<p>x</p>");
  DocContext* doc = fixture.doc();
  Node* p = locate_body(doc)->first_child;
  Node* outer = add_element(doc, p, TAG_B);
  add_text(doc, outer, "a");
  Node* inner = add_element(doc, outer, TAG_B);
  Node* innermost = add_element(doc, inner, TAG_B);
  add_text(doc, innermost, "b");
  add_element(doc, inner, TAG_B);  // empty: simply removed
  // The bold in this italic must stay: its direct parent is the italic, although another bold lies
  // further up.
  Node* italic = add_element(doc, outer, TAG_I);
  Node* bold_in_italic = add_element(doc, italic, TAG_B);
  add_text(doc, bold_in_italic, "c");
  Node* i1 = add_element(doc, p, TAG_I);
  Node* i2 = add_element(doc, i1, TAG_I);
  add_text(doc, i2, "d");

  drop_repeated_emphasis(doc, &doc->tree);
  EXPECT_EQ(fixture.body(), "<p>x<b>ab<i><b>c</b></i></b><i>d</i></p>");
  EXPECT_TRUE(verify_tree_links(&doc->tree));
}

TEST(IndentLists, ListWithOnlyAnInferredChildBecomesBlockquote) {
  // In the first case the parser supplies the li, which goes together with the list; in the second
  // the li is written, so the list stays.
  const RewriteCase cases[] = {
      {"<ul><p>text</p></ul>", "<[blockquote]><p>text</p></blockquote>"},
      {"<ul><li>a</li></ul>", "<ul><li>a</li></ul>"},
  };
  for (const RewriteCase& c : cases) {
    check_rewrite(indent_lists_to_blockquotes, c);
  }
}

TEST(InferredBlockquotes, MergeIntoOneDivWithMargin) {
  const RewriteCase cases[] = {
      {"<ul><ul><ul><p>deep</p></ul></ul></ul>",
       "<[div] style=\"margin-left: 6em\"><p>deep</p></div>"},
      {"<ul><blockquote><p>kept</p></blockquote></ul>",
       "<[div] style=\"margin-left: 2em\"><blockquote><p>kept</p></blockquote></div>"},
  };
  for (const RewriteCase& c : cases) {
    SCOPED_TRACE(c.input);
    CleanFixture fixture;
    fixture.parse(c.input);
    // The first pass makes the inferred blockquotes that the second one merges at 2em a level, so
    // three nested lists give 6em. A written blockquote ends the merging and is kept.
    indent_lists_to_blockquotes(fixture.doc(), &fixture.doc()->tree);
    inferred_blockquotes_to_divs(fixture.doc(), &fixture.doc()->tree);
    EXPECT_EQ(fixture.body(), c.expected_body);
  }
}

TEST(LogicalEmphasis, RenamesKeepingAttributesAndContent) {
  check_rewrite(apply_logical_emphasis, {"<p><i class=\"x\">a<b>b</b></i></p>",
                                         "<p><em class=\"x\">a<strong>b</strong></em></p>"});
}

}  // namespace
}  // namespace velk
