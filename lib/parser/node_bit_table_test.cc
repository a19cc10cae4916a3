#include "lib/parser/node_bit_table.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace velk {
namespace {

const Node* fake_node(size_t i) {
  return reinterpret_cast<const Node*>(uintptr_t{0x10000} + i * 48);
}

// Random sets and erases, checked against an ordered map after every step: the erase that
// moves entries back must keep every remaining one findable.
TEST(NodeBitTable, AgreesWithAMapThroughSetsAndErases) {
  NodeBitTable table;
  std::map<const Node*, bool> expected;
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    const Node* node = fake_node(random() % 500);
    if (random() % 3 == 0) {
      table.erase(node);
      expected.erase(node);
    } else {
      const bool bit = random() % 2 == 0;
      table.set(node, bit);
      expected[node] = bit;
    }
    ASSERT_EQ(table.size(), expected.size());
    if (step % 97 == 0) {
      for (size_t i = 0; i < 500; ++i) {
        const auto found = table.find(fake_node(i));
        const auto want = expected.find(fake_node(i));
        ASSERT_EQ(found.has_value(), want != expected.end()) << i;
        if (found) {
          ASSERT_EQ(*found, want->second) << i;
        }
      }
    }
  }
}

// Nodes a table's size apart, the worst spacing for a table indexed by address, still
// each find their own slot.
TEST(NodeBitTable, NodesSpacedByTheTableSize) {
  NodeBitTable table;
  for (size_t i = 0; i < 4096; ++i) {
    table.set(reinterpret_cast<const Node*>(uintptr_t{0x100000} + i * 8 * 8192), i % 2 == 0);
  }
  for (size_t i = 0; i < 4096; ++i) {
    ASSERT_EQ(table.find(reinterpret_cast<const Node*>(uintptr_t{0x100000} + i * 8 * 8192)),
              i % 2 == 0);
  }
}

TEST(NodeBitTable, EmptyTable) {
  NodeBitTable table;
  EXPECT_FALSE(table.find(fake_node(1)).has_value());
  table.erase(fake_node(1));
  EXPECT_EQ(table.size(), 0u);
}

}  // namespace
}  // namespace velk
