// Every pass of this folder over trees nested far deeper than the call stack would allow.
#include <string>

#include <gtest/gtest.h>

#include "lib/clean/clean_pass.h"
#include "lib/clean/clean_test_support.h"
#include "lib/clean/style_rules.h"
#include "lib/clean/tree_rewrites.h"
#include "lib/clean/word2000.h"
#include "lib/context/landmarks.h"
#include "lib/dict/elements.h"
#include "lib/lexer/lexer.h"

namespace velk {
namespace {

// Counts rounds of build_chain, not levels: when a round also adds a child element, the chain is
// 200000 elements deep.
constexpr int kDepth = 100000;

// kDepth nested elements of `element_id` (each holding one `child_id` element in between
// when that is not 0) as the body's content, with the text "x" at the bottom.
Node* build_chain(DocContext* doc, int element_id, int child_id, bool inferred) {
  Node* body = locate_body(doc);
  Node* parent = body;
  for (int i = 0; i < kDepth; ++i) {
    Node* node = make_inferred_element(doc, element_id);
    // Replaces the mark that make_inferred_element leaves, so a case can choose whether the
    // element counts as written.
    node->inferred = inferred;
    append_child(parent, node);
    parent = node;
    if (child_id != 0) {
      Node* child = make_inferred_element(doc, child_id);
      append_child(parent, child);
      parent = child;
    }
  }
  append_child(parent, make_literal_node(doc->lexer, "x"));
  // This is the top of the chain only if the body was empty before, so the tests parse an empty
  // body first.
  return body->first_child;
}

// Follows first children only, so siblings go unnoticed, and counts the text at the bottom too: a
// body holding just the text gives 1.
int depth_below(const Node* node) {
  int depth = 0;
  for (; node->first_child != nullptr; node = node->first_child) {
    ++depth;
  }
  return depth;
}

TEST(DeepTrees, RewritesWalkWithoutRecursion) {
  struct Case {
    const char* name;
    int element_id;
    int child_id;
    bool inferred;
    void (*rewrite)(DocContext* doc, Node* root);
    int expected_depth;  // below the body
  };
  // A result of 2 means one element is left above the text; kDepth + 1 means one element per
  // round. For the lists that halves the chain, 200000 elements becoming 100000.
  const Case cases[] = {
      {"repeated b", TAG_B, 0, false, drop_repeated_emphasis, 2},
      {"lists of inferred items", TAG_UL, TAG_LI, true, indent_lists_to_blockquotes, kDepth + 1},
      {"inferred blockquotes", TAG_BLOCKQUOTE, 0, true, inferred_blockquotes_to_divs, 2},
      {"logical emphasis", TAG_I, 0, false, apply_logical_emphasis, kDepth + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CleanFixture fixture;
    fixture.parse("<body></body>");
    DocContext* doc = fixture.doc();
    build_chain(doc, c.element_id, c.child_id, c.inferred);
    c.rewrite(doc, &doc->tree);
    EXPECT_EQ(depth_below(locate_body(doc)), c.expected_depth);
    // The depth is read from first_child links alone, so a wrong parent or sibling link left by
    // the rewrite would not show there.
    EXPECT_TRUE(verify_tree_links(&doc->tree));
  }
}

TEST(DeepTrees, CleanPassWalksWithoutRecursion) {
  struct Case {
    const char* name;
    int element_id;
    OptionId option;
    int expected_depth;
  };
  const Case cases[] = {
      {"fonts become spans", TAG_FONT, OPT_CLEAN, kDepth + 1},
      {"dropped fonts", TAG_FONT, OPT_DROP_FONT_TAGS, 1},
      {"nested divs merge", TAG_DIV, OPT_CLEAN, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CleanFixture fixture;
    fixture.set_option(c.option, 1);
    fixture.parse("<body></body>");
    DocContext* doc = fixture.doc();
    Node* top = build_chain(doc, c.element_id, 0, false);
    // Only the outermost element gets a style. In the dropped fonts case a depth of 1 leaves just
    // the text, so the styled element has to go too.
    put_style_declaration(doc, top, "color: red");
    run_clean_pass(doc);
    EXPECT_EQ(depth_below(locate_body(doc)), c.expected_depth);
    EXPECT_TRUE(verify_tree_links(&doc->tree));
  }
}

TEST(DeepTrees, WordCleanupWalksWithoutRecursion) {
  CleanFixture fixture;
  fixture.set_option(OPT_WORD_2000, 1);
  fixture.parse("<html xmlns:o=\"urn:o\"><body></body></html>");
  DocContext* doc = fixture.doc();
  build_chain(doc, TAG_SPAN, TAG_DIV, false);
  clean_word2000_document(doc);
  // The spans go; the divs and the text stay.
  EXPECT_EQ(depth_below(locate_body(doc)), kDepth + 1);
  EXPECT_TRUE(verify_tree_links(&doc->tree));
  // Nothing is compared after these two calls; they pass by returning from a tree this deep.
  nbsp_to_plain_space(doc->lexer, doc->tree.first_child);
  plain_spaces_in_preformatted(doc, &doc->tree);
}

}  // namespace
}  // namespace velk
