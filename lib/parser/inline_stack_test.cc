/*
 * Drives the inline formatting stack directly, without parsing any markup: each test pushes
 * hand-made elements, then checks the entries left on the stack or the start tags handed back for
 * a block. Pushes depend on an element's definition and attributes, and re-opening also on the
 * stack's base and on a byte budget kept for the whole document. That budget and the once-only
 * warning carry over from one simulated block to the next within a test, so the order of calls
 * matters.
 */
#include "lib/parser/inline_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/lexer/lexer.h"
#include "lib/parser/parse_fixture.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

class InlineStackTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture_.open(""); }
  // The stack holds its own copies of names and attributes, so the nodes stay the fixture's to
  // release, whatever was pushed or popped.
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
    // stack_inline_element ignores inferred nodes, so without this nothing would be pushed.
    node->inferred = false;
    nodes_.push_back(node);
    return node;
  }
  std::string names() {
    std::string out;
    for (uint32_t i = 0; i < doc()->inline_stack.depth; ++i) {
      out += out.empty() ? "" : " ";
      out += doc()->inline_stack.entries[i].tag_name;
    }
    return out;
  }

  // The names of the start tags one block re-opens, in order.
  std::string reopened_names() {
    std::string out;
    // Every call charges the document's re-opening budget and may use up the single warning, so
    // calling this twice is not free of effects. The entries themselves stay on the stack.
    schedule_reinsertion(doc(), nullptr);
    while (reinsertion_pending(doc())) {
      Node* copy = next_reinserted_token(doc());
      if (copy == nullptr) {
        break;
      }
      out += out.empty() ? "" : " ";
      out += node_name(copy);
      // Only the first attribute's value is shown, enough to tell fonts apart: size 1 gives
      // "font=1".
      if (copy->attr_list != nullptr) {
        out += std::string("=") + copy->attr_list->attr_value;
      }
      release_nodes(doc(), copy);
    }
    return out;
  }
  Node* font(const char* size) {
    Node* node = element(TAG_FONT);
    add_attribute(doc(), node, "size", size);
    return node;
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
  // The stack is b a i u here, so the end of b removes u and leaves b itself open.
  unstack_inline_element(doc(), element(TAG_B));  // any other inline end pops the top only
  EXPECT_EQ(names(), "b a i");
  unstack_inline_element(doc(), element(TAG_A));
  EXPECT_EQ(names(), "b");
  unstack_inline_element(doc(), element(TAG_DIV));  // not stackable: nothing
  EXPECT_EQ(names(), "b");
}

TEST_F(InlineStackTest, GrowsByDoubling) {
  // The ids are all different because a repeated element other than font would not add an entry.
  const ElementId ids[] = {TAG_A,   TAG_ABBR, TAG_ACRONYM, TAG_B,    TAG_BDO,  TAG_BIG, TAG_CITE,
                           TAG_CODE, TAG_DFN, TAG_EM,      TAG_FONT, TAG_I,    TAG_KBD};
  for (ElementId id : ids) {
    stack_inline_element(doc(), element(id));
    // The first push allocates 12 slots and the twelfth still fits; the thirteenth finds 12 + 1
    // above the capacity and doubles it to 24.
    if (doc()->inline_stack.depth == 12) {
      EXPECT_EQ(doc()->inline_stack.capacity, 12u);
    }
  }
  EXPECT_EQ(doc()->inline_stack.depth, 13u);
  EXPECT_EQ(doc()->inline_stack.capacity, 24u);
}

TEST_F(InlineStackTest, ReinsertsAboveTheBaseThenTheDeferredToken) {
  Node* bold = element(TAG_B);
  add_attribute(doc(), bold, "class", "x");
  stack_inline_element(doc(), element(TAG_U));
  stack_inline_element(doc(), bold);
  // Entry 0, the u, now lies below the base, so only the b at index 1 is handed back.
  doc()->inline_stack.base = 1;
  Node* deferred = element(TAG_SPAN);
  EXPECT_EQ(schedule_reinsertion(doc(), deferred), 1);
  Node* copy = read_token(doc(), TOKEN_MODE_MIXED);
  ASSERT_NE(copy, nullptr);
  // The copy belongs to whoever reads it; the deferred span is already in the list through
  // element().
  nodes_.push_back(copy);
  EXPECT_TRUE(copy->inferred);
  EXPECT_STREQ(node_name(copy), "b");
  ASSERT_NE(copy->attr_list, nullptr);
  EXPECT_STREQ(copy->attr_list->attr_value, "x");
  EXPECT_EQ(read_token(doc(), TOKEN_MODE_MIXED), deferred);
  EXPECT_FALSE(reinsertion_pending(doc()));
  EXPECT_EQ(names(), "u b");  // the copies leave the entries in place
}

// A fourth equal font stays on the stack, so its end tag still pops it, but is not
// re-opened; a font with other attributes is, and the drop is reported once.
TEST_F(InlineStackTest, ReopensAtMostThreeEqualEntries) {
  // The fonts at indexes 4 and 5 each have three equal ones below them and stay closed; the one at
  // index 3 has only two, as size 2 does not count.
  for (const char* size : {"1", "1", "2", "1", "1", "1"}) {
    stack_inline_element(doc(), font(size));
  }
  stack_inline_element(doc(), element(TAG_B));
  EXPECT_EQ(names(), "font font font font font font b");
  EXPECT_EQ(reopened_names(), "font=1 font=1 font=2 font=1 b");
  EXPECT_EQ(reopened_names(), "font=1 font=1 font=2 font=1 b");
  EXPECT_EQ(fixture_.take_diagnostics(),
            "line 1 column 1 - Warning: too much inline formatting left open: not re-opening "
            "<font> in new blocks\n");
  // These three pops remove the b and both surplus fonts, so the four entries left are all
  // re-opened.
  unstack_inline_element(doc(), element(TAG_B));
  unstack_inline_element(doc(), element(TAG_FONT));
  unstack_inline_element(doc(), element(TAG_FONT));
  EXPECT_EQ(reopened_names(), "font=1 font=1 font=2 font=1");
  EXPECT_EQ(fixture_.take_diagnostics(), "");
}

TEST_F(InlineStackTest, ReopensAtMostTheCeilingPerBlock) {
  for (uint32_t i = 0; i < kReopenCeiling + 10; ++i) {
    // Different sizes keep the duplicate rule out of play, so only the ceiling limits the 74
    // entries.
    stack_inline_element(doc(), font(std::to_string(i).c_str()));
  }
  std::string expected;
  for (uint32_t i = 0; i < kReopenCeiling; ++i) {
    expected += (i == 0 ? "font=" : " font=") + std::to_string(i);
  }
  EXPECT_EQ(reopened_names(), expected);
  EXPECT_NE(fixture_.take_diagnostics().find("not re-opening <font>"), std::string::npos);
  // A base of 72 leaves just the entries at 72 and 73, well under the ceiling.
  doc()->inline_stack.base = kReopenCeiling + 8;
  EXPECT_EQ(reopened_names(), "font=72 font=73");
}

// However long the tags, the re-opened ones print a bounded multiple of what was read.
TEST_F(InlineStackTest, ReopenedBytesStayWithinTheBudget) {
  const std::string long_value(10000, 'x');
  stack_inline_element(doc(), font(long_value.c_str()));
  // Mirrors printed_cost: the name twice plus 5, then attribute name, value and 4 more, 10021 in
  // total. The floor of 65536 alone pays for six such tags (60126) but not a seventh.
  const uint64_t cost = 2 * 4 + 5 + 4 + 4 + long_value.size();  // <font size="..."></font>
  const uint64_t allowed =
      kReopenBytesPerInputByte * document_size_read(lexer()) + kReopenBytesFloor;
  int blocks = 0;
  // Once the next tag would exceed the budget nothing is scheduled, and the empty result ends the
  // loop.
  while (!reopened_names().empty()) {
    ++blocks;
    // Keeps a budget that never runs out from looping forever.
    ASSERT_LT(blocks, 100);
  }
  EXPECT_EQ(static_cast<uint64_t>(blocks), allowed / cost);
  EXPECT_LE(doc()->inline_stack.reopened_bytes, allowed);
}

}  // namespace
}  // namespace velk
