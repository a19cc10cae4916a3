/*
 * Checks that a document's nodes, attributes, strings and kept names share one arena and go with
 * it, that arena copies match the plain string functions, and that adoption moves a string between
 * allocators. Each test builds its own DocumentState and ends by releasing it, which frees the
 * parts inside; blocks of the general allocator are released by hand.
 */
#include "lib/tree/document_arena.h"

#include <gtest/gtest.h>

#include <cstring>

#include "lib/io/mem.h"
#include "lib/io/small_blocks.h"
#include "lib/io/strings.h"
#include "lib/tree/document_state.h"
#include "lib/tree/node.h"
#include "lib/tree/owned_names.h"

namespace velk {
namespace {

TEST(DocumentArena, EveryPartAndStringOfADocumentGoesWithIt) {
  if (!VELK_SMALL_BLOCKS) {
    GTEST_SKIP() << "no arenas without small blocks";
  }
  // These counts are not tied to one document, so the test compares against their earlier values
  // rather than zero.
  const unsigned long names_before = owned_name_count();
  const size_t runs_before = small_block_runs_in_use();
  DocumentState state;
  Node* element = make_node(&state);
  element->node_type = NODE_START_TAG;
  set_tag_name(element, "x-unknown");
  Attribute* attr = make_attribute_of(element);
  set_attribute_name(attr, "data-long");
  const std::string long_value(100000, 'v');  // beyond the medium blocks: a span
  attr->attr_value = part_string(attr, long_value.c_str());
  add_attribute_node(element, attr);
  Node* copy = copy_node(&state, element);

  BlockPool* arena = state.arena;
  ASSERT_NE(arena, nullptr);
  for (const void* part : {static_cast<const void*>(element), static_cast<const void*>(attr),
                           static_cast<const void*>(copy), static_cast<const void*>(copy->attr_list),
                           static_cast<const void*>(attr->attr_value),
                           static_cast<const void*>(node_name(copy)),
                           static_cast<const void*>(attribute_name(copy->attr_list))}) {
    EXPECT_EQ(block_pool_of(part), arena);
  }
  EXPECT_STREQ(node_name(copy), "x-unknown");
  EXPECT_EQ(std::strlen(copy->attr_list->attr_value), long_value.size());
  // Nothing here has a definition to share a name from, so the element, its attribute and the copy
  // of each own one: 4 names.
  EXPECT_EQ(owned_name_count(), names_before + 4);

  // No walk: the names kept beside the tree are forgotten with the arena.
  release_document_state(&state);
  EXPECT_EQ(state.arena, nullptr);
  EXPECT_EQ(owned_name_count(), names_before);
  EXPECT_EQ(small_block_runs_in_use(), runs_before);
}

TEST(DocumentArena, StringsAreCopiedAsTheStringFunctionsCopyThem) {
  DocumentState state;
  struct Case {
    const char* text;
    size_t count;
    const char* expected;  // null: no string
  };
  // clang-format off
  const Case cases[] = {
      {"abc", 3, "abc"}, {"abc", 2, "ab"}, {"a\0c", 3, "a"}, {"abc", 0, nullptr}, {nullptr, 3, nullptr},
  };
  // clang-format on
  for (const Case& c : cases) {
    char* copy = document_string_n(&state, c.text, c.count);
    // Running the plain function on the same input holds both to one table, so a change to just
    // one of them fails here.
    char* plain = cstr_dup_n(c.text, c.count);
    if (c.expected == nullptr) {
      EXPECT_EQ(copy, nullptr);
      EXPECT_EQ(plain, nullptr);
    } else {
      EXPECT_STREQ(copy, c.expected);
      EXPECT_STREQ(plain, c.expected);
    }
    mem_release(plain);
  }
  EXPECT_EQ(document_string(&state, nullptr), nullptr);
  release_document_state(&state);
}

TEST(DocumentArena, AnAdoptedStringMovesIntoThePartsArena) {
  if (!VELK_SMALL_BLOCKS) {
    GTEST_SKIP() << "no arenas without small blocks";
  }
  DocumentState state;
  Node* node = make_node(&state);
  char* own = document_string(&state, "kept");
  EXPECT_EQ(part_adopt_string(node, own), own);  // already there: no copy
  char* outside = cstr_dup("moved");
  // `outside` is not in the arena, so its text is copied over; the test must not touch or release
  // it afterwards.
  char* moved = part_adopt_string(node, outside);  // the original is released
  EXPECT_EQ(block_pool_of(moved), state.arena);
  EXPECT_STREQ(moved, "moved");
  // A part of no document keeps strings of the general allocator.
  Node* root = make_root_node();
  // The root was made without a state and has no pool, so the string is copied out of the arena
  // and no longer depends on the document.
  char* general = part_adopt_string(root, document_string(&state, "back"));
  EXPECT_EQ(block_pool_of(general), nullptr);
  EXPECT_STREQ(general, "back");
  // Neither block lies in the arena, so releasing the state would leave both behind.
  mem_release(general);
  mem_release(root);
  release_document_state(&state);
}

}  // namespace
}  // namespace velk
