#include "lib/tree/owned_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "lib/io/mem.h"
#include "lib/io/strings.h"
#include "lib/tree/document_arena.h"
#include "lib/tree/document_state.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

TEST(OwnedNames, FindsWhatIsLeftAfterRemovalsAcrossGrowth) {
  const unsigned long before = owned_name_count();
  constexpr int kCount = 20000;
  // Parts of the process, side by side as the nodes of one page are.
  std::vector<Node*> parts;
  for (int i = 0; i < kCount; ++i) {
    parts.push_back(make_node(nullptr));
    owned_name_put(parts.back(), cstr_dup(std::to_string(i).c_str()));
  }
  EXPECT_EQ(owned_name_count(), before + kCount);
  // Removing entries in the middle of probe runs must leave every other entry reachable.
  for (int i = 0; i < kCount; i += 3) {
    char* name = owned_name_take(parts[i]);
    EXPECT_STREQ(name, std::to_string(i).c_str());
    mem_release(name);
  }
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    if (i % 3 == 0) {
      EXPECT_EQ(owned_name_find(parts[i]), nullptr);
    } else {
      EXPECT_STREQ(owned_name_find(parts[i]), std::to_string(i).c_str());
    }
  }
  EXPECT_EQ(owned_name_take(parts[0]), nullptr);  // already gone
  for (Node* part : parts) {
    mem_release(owned_name_take(part));
    mem_release(part);
  }
  EXPECT_EQ(owned_name_count(), before);
}

TEST(OwnedNames, EqualNamesOfOneDocumentAreKeptOnce) {
  if (!VELK_SMALL_BLOCKS) {
    GTEST_SKIP() << "no arenas without small blocks";
  }
  DocumentState state;
  Node* first = make_node(&state);
  Node* second = make_node(&state);
  set_tag_name(first, "catalog");
  set_tag_name(second, "catalog");
  EXPECT_EQ(node_name(first), node_name(second));  // one string serves both
  // Dropping one part leaves the kept name to the other.
  release_tag_name(first);
  EXPECT_STREQ(node_name(second), "catalog");
  // Changing a name in place gives that part a copy first.
  char* own = owned_tag_name(second);
  Node* third = make_node(&state);
  set_tag_name(third, "catalog");
  own[0] = 'C';
  EXPECT_STREQ(node_name(second), "Catalog");
  EXPECT_STREQ(node_name(third), "catalog");
  release_document_state(&state);
}

}  // namespace
}  // namespace velk
