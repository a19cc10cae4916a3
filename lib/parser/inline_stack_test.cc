#include "lib/parser/inline_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/dict/elements.h"
#include "lib/lexer/lexer.h"
#include "lib/lexer/node.h"
#include "lib/parser/parse_fixture.h"

namespace velk {
namespace {

class InlineStackTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture_.open(""); }
  void TearDown() override {
    for (Node* node : nodes_) {
      release_nodes(doc(), node);
    }
  }
  DocContext* doc() { return fixture_.doc(); }
  Lexer* lexer() { return doc()->lexer; }

  // A written (not inferred) element of built-in id `id`.
  Node* element(ElementId id) {
    Node* node = make_inferred_element(doc(), id);
    node->inferred = false;
    nodes_.push_back(node);
    return node;
  }
  std::string names() {
    std::string out;
    for (uint32_t i = 0; i < lexer()->inline_stack_depth; ++i) {
      out += out.empty() ? "" : " ";
      out += lexer()->inline_stack[i].tag_name;
    }
    return out;
  }

  ParseFixture fixture_;
  std::vector<Node*> nodes_;
};

TEST_F(InlineStackTest, PushesOncePerElementExceptFont) {
  stack_inline_element(doc(), element(TAG_B));
  stack_inline_element(doc(), element(TAG_B));
  stack_inline_element(doc(), element(TAG_FONT));
  stack_inline_element(doc(), element(TAG_FONT));
  Node* inferred = element(TAG_I);
  inferred->inferred = true;
  stack_inline_element(doc(), inferred);
  stack_inline_element(doc(), element(TAG_DIV));     // not inline
  stack_inline_element(doc(), element(TAG_OBJECT));  // inline, but an object
  EXPECT_EQ(names(), "b font font");
}

TEST_F(InlineStackTest, EndOfLinkPopsDownToTheLink) {
  for (ElementId id : {TAG_B, TAG_A, TAG_I, TAG_U}) {
    stack_inline_element(doc(), element(id));
  }
  unstack_inline_element(doc(), element(TAG_B));  // any other inline end pops the top only
  EXPECT_EQ(names(), "b a i");
  unstack_inline_element(doc(), element(TAG_A));
  EXPECT_EQ(names(), "b");
  unstack_inline_element(doc(), element(TAG_DIV));  // not stackable: nothing
  EXPECT_EQ(names(), "b");
}

TEST_F(InlineStackTest, GrowsByDoubling) {
  const ElementId ids[] = {TAG_A,   TAG_ABBR, TAG_ACRONYM, TAG_B,    TAG_BDO,  TAG_BIG, TAG_CITE,
                           TAG_CODE, TAG_DFN, TAG_EM,      TAG_FONT, TAG_I,    TAG_KBD};
  for (ElementId id : ids) {
    stack_inline_element(doc(), element(id));
    if (lexer()->inline_stack_depth == 12) {
      EXPECT_EQ(lexer()->inline_stack_capacity, 12u);
    }
  }
  EXPECT_EQ(lexer()->inline_stack_depth, 13u);
  EXPECT_EQ(lexer()->inline_stack_capacity, 24u);
}

TEST_F(InlineStackTest, ReinsertsAboveTheBaseThenTheDeferredToken) {
  Node* bold = element(TAG_B);
  add_attribute(doc(), bold, "class", "x");
  stack_inline_element(doc(), element(TAG_U));
  stack_inline_element(doc(), bold);
  lexer()->inline_stack_base = 1;
  Node* deferred = element(TAG_SPAN);
  EXPECT_EQ(schedule_reinsertion(doc(), deferred), 1);
  Node* copy = next_token(doc(), TOKEN_MODE_MIXED);
  ASSERT_NE(copy, nullptr);
  nodes_.push_back(copy);
  EXPECT_TRUE(copy->inferred);
  EXPECT_STREQ(copy->tag_name, "b");
  ASSERT_NE(copy->attr_list, nullptr);
  EXPECT_STREQ(copy->attr_list->attr_value, "x");
  EXPECT_EQ(next_token(doc(), TOKEN_MODE_MIXED), deferred);
  EXPECT_FALSE(reinsertion_pending(doc()));
  EXPECT_EQ(names(), "u b");  // the copies leave the entries in place
}

}  // namespace
}  // namespace velk
