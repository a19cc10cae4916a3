#include "lib/io/small_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "lib/io/mem.h"

namespace velk {
namespace {

// Sanitizer builds serve every block from the checked allocator.
bool small_blocks_on() {
  void* probe = small_block_alloc(8);
  if (probe == nullptr) {
    return false;
  }
  small_block_release(probe);
  return true;
}

TEST(SmallBlocks, SizesRoundUpAndAlignForTheirSize) {
  if (!small_blocks_on()) {
    GTEST_SKIP() << "small blocks are off in this build";
  }
  struct Case {
    size_t asked;
    size_t usable;
  };
  // clang-format off
  const Case cases[] = {{0, 8}, {1, 8}, {8, 8}, {9, 16}, {96, 96}, {97, 104}, {128, 128}};
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    void* block = small_block_alloc(c.asked);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(is_small_block(block));
    EXPECT_EQ(small_block_size(block), c.usable);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % (c.usable % 16 == 0 ? 16 : 8), 0u);
    small_block_release(block);
  }
  EXPECT_EQ(small_block_alloc(129), nullptr);
}

TEST(SmallBlocks, ManyBlocksAcrossRunsStayDistinctAndAreReused) {
  if (!small_blocks_on()) {
    GTEST_SKIP() << "small blocks are off in this build";
  }
  // More than one run's worth, so blocks come from several runs.
  std::vector<unsigned char*> blocks;
  for (int i = 0; i < 5000; ++i) {
    auto* block = static_cast<unsigned char*>(small_block_alloc(40));
    ASSERT_NE(block, nullptr);
    std::memset(block, i & 0xFF, 40);
    blocks.push_back(block);
  }
  for (int i = 0; i < 5000; ++i) {
    ASSERT_EQ(blocks[i][0], i & 0xFF);
    ASSERT_EQ(blocks[i][39], i & 0xFF);
    ASSERT_EQ(small_block_size(blocks[i]), 40u);
  }
  unsigned char* last = blocks.back();
  for (unsigned char* block : blocks) {
    small_block_release(block);
  }
  EXPECT_EQ(small_block_alloc(33), last);  // the most recently freed block of its size
  small_block_release(last);
}

TEST(SmallBlocks, ResizeMovesBetweenSmallAndLargeKeepingBytes) {
  auto* text = static_cast<char*>(mem_alloc(5));
  std::memcpy(text, "abcd", 5);
  text = static_cast<char*>(mem_resize(text, 6));  // fits the block it has
  EXPECT_STREQ(text, "abcd");
  text = static_cast<char*>(mem_resize(text, 100));
  EXPECT_STREQ(text, "abcd");
  text = static_cast<char*>(mem_resize(text, 10000));
  EXPECT_STREQ(text, "abcd");
  EXPECT_FALSE(is_small_block(text));
  mem_release(text);
  int on_stack = 0;
  EXPECT_FALSE(is_small_block(&on_stack));
  EXPECT_FALSE(is_small_block(nullptr));
}

#if defined(__SANITIZE_ADDRESS__)
// Release builds hand a freed node's address to the next node of its size, so a stale
// pointer must still be caught by the sanitizer build: anywhere in a released block.
TEST(SmallBlocksDeathTest, UseAfterReleaseIsCaught) {
  for (size_t offset : {size_t{0}, size_t{20}, size_t{47}}) {
    SCOPED_TRACE(offset);
    auto* block = static_cast<volatile char*>(small_block_alloc(48));
    ASSERT_NE(block, nullptr);
    block[offset] = 'x';
    small_block_release(const_cast<char*>(block));
    EXPECT_DEATH(block[offset] = 'y', "use-after-poison");
  }
  // Handed out again, the block is usable.
  auto* again = static_cast<char*>(small_block_alloc(48));
  again[47] = 'z';
  small_block_release(again);
}
#endif

// Links between tree parts are block indexes: each must name its block again, and an
// address from anywhere else must stop the run rather than name some other block.
TEST(SmallBlocks, IndexesNameTheirBlocks) {
  if (!small_blocks_on()) {
    GTEST_SKIP() << "small blocks are off in this build";
  }
  EXPECT_EQ(small_block_index(nullptr), 0u);
  EXPECT_EQ(small_block_at(0), nullptr);
  std::vector<void*> blocks;
  for (size_t size : {size_t{8}, size_t{32}, size_t{48}, size_t{128}}) {
    for (int i = 0; i < 3000; ++i) {
      blocks.push_back(indexed_block_alloc(size));
    }
  }
  for (void* block : blocks) {
    ASSERT_NE(small_block_index(block), 0u);
    ASSERT_EQ(small_block_at(small_block_index(block)), block);
  }
  for (void* block : blocks) {
    small_block_release(block);
  }
}

TEST(SmallBlocksDeathTest, AnAddressOutsideTheBlocksHasNoIndex) {
  if (!small_blocks_on()) {
    GTEST_SKIP() << "small blocks are off in this build";
  }
  int elsewhere = 0;
  EXPECT_DEATH(small_block_index(&elsewhere), "outside the tree's blocks");
}

}  // namespace
}  // namespace velk
