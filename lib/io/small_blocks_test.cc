#include "lib/io/small_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "lib/io/mem.h"

namespace velk {
namespace {

constexpr size_t kRunSizeForTest = 64 * 1024;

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

// Owns a pool for one test, so a failed assertion does not leave it behind.
class PoolTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!small_blocks_on()) {
      GTEST_SKIP() << "small blocks are off in this build";
    }
    pool_ = block_pool_create();
  }
  void TearDown() override { block_pool_release(pool_); }
  BlockPool* pool_ = nullptr;
};

constexpr size_t kMiB = size_t{1} << 20;

// Every kind of block: small, medium (quarter steps), and spans of one or many runs.
TEST_F(PoolTest, SizesAlignmentAndIndexesForEveryKind) {
  struct Case {
    size_t asked;
    size_t usable;
  };
  // clang-format off
  const Case cases[] = {
      {0, 8}, {1, 8}, {9, 16}, {128, 128},                      // small
      {129, 160}, {160, 160}, {161, 192}, {256, 256},           // medium
      {257, 320}, {1000, 1024}, {5000, 5120}, {16384, 16384},
      {16385, 16400}, {65520, 65520}, {65521, 65536},           // one run, then two
      {5 * kMiB + 3, 5 * kMiB + 16},                            // several MiB
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    auto* block = static_cast<unsigned char*>(pool_block_alloc(pool_, c.asked));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(is_small_block(block));
    EXPECT_EQ(small_block_size(block), c.usable);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % (c.usable % 16 == 0 ? 16 : 8), 0u);
    EXPECT_EQ(block_pool_of(block), pool_);
    EXPECT_EQ(small_block_at(small_block_index(block)), block);
    // All of it is usable (the sanitizer build checks that none of it is poisoned).
    std::memset(block, 0xA5, c.usable);
  }
}

TEST_F(PoolTest, MediumSizesWasteLessThanAQuarter) {
  for (size_t size = kSmallBlockLimit + 1; size <= 16384; ++size) {
    void* block = pool_block_alloc(pool_, size);
    const size_t usable = small_block_size(block);
    ASSERT_GE(usable, size);
    ASSERT_LT((usable - size) * 4, usable) << size;
    small_block_release(block);
  }
}

TEST_F(PoolTest, BlocksKnowTheirPool) {
  BlockPool* other = block_pool_create();
  void* mine = pool_block_alloc(pool_, 40);
  void* theirs = pool_block_alloc(other, 40);
  void* process = small_block_alloc(40);
  EXPECT_EQ(block_pool_of(mine), pool_);
  EXPECT_EQ(block_pool_of(theirs), other);
  EXPECT_EQ(block_pool_of(process), nullptr);
  void* general = mem_alloc(1000);
  EXPECT_EQ(block_pool_of(general), nullptr);
  mem_release(general);
  int on_stack = 0;
  EXPECT_EQ(block_pool_of(&on_stack), nullptr);
  small_block_release(process);
  block_pool_release(other);
}

// A released block serves the next request of its size in its own pool, never another's.
TEST_F(PoolTest, AReleasedBlockIsReusedByItsPool) {
  BlockPool* other = block_pool_create();
  for (size_t size : {size_t{24}, size_t{200}, size_t{3000}, size_t{16384}}) {
    SCOPED_TRACE(size);
    void* block = pool_block_alloc(pool_, size);
    mem_release(block);
    void* elsewhere = pool_block_alloc(other, size);
    EXPECT_NE(elsewhere, block);
    EXPECT_EQ(pool_block_alloc(pool_, size), block);
  }
  block_pool_release(other);
}

// A span released on its own gives its runs back at once, to any pool.
TEST_F(PoolTest, AReleasedSpanReturnsItsRuns) {
  void* kept = pool_block_alloc(pool_, 100000);
  void* span = pool_block_alloc(pool_, 3 * kMiB);
  const size_t in_use = small_block_runs_in_use();
  small_block_release(span);
  const size_t span_runs = 49;  // 3 MiB and the run header
  EXPECT_EQ(small_block_runs_in_use(), in_use - span_runs);
  BlockPool* other = block_pool_create();
  const size_t range = small_block_range_runs();
  EXPECT_EQ(pool_block_alloc(other, 3 * kMiB), span);
  EXPECT_EQ(small_block_range_runs(), range);
  block_pool_release(other);
  // The pool still holds (and later releases) the span it kept.
  EXPECT_EQ(block_pool_of(kept), pool_);
  EXPECT_EQ(small_block_size(kept), 100000u);
}

// Document after document: each pool's runs serve the next, so the range stops growing, and
// freed neighbours join so that a span finds room among former small runs.
TEST_F(PoolTest, ReleasedPoolsRunsServeLaterPools) {
  auto fill = [](BlockPool* pool) {
    for (int i = 0; i < 3000; ++i) {
      static_cast<char*>(pool_block_alloc(pool, 48))[0] = 'n';
      static_cast<char*>(pool_block_alloc(pool, 300 + i % 700))[0] = 's';
    }
    static_cast<char*>(pool_block_alloc(pool, 200000))[0] = 'l';
  };
  const size_t in_use = small_block_runs_in_use();
  size_t range = 0;
  for (int round = 0; round < 100; ++round) {
    BlockPool* pool = block_pool_create();
    fill(pool);
    block_pool_release(pool);
    ASSERT_EQ(small_block_runs_in_use(), in_use) << round;
    if (round == 0) {
      range = small_block_range_runs();
    }
    ASSERT_EQ(small_block_range_runs(), range) << round;
  }
  // Only small runs, then one span as large as all of them together.
  BlockPool* small = block_pool_create();
  const size_t before = small_block_runs_in_use();
  for (int i = 0; i < 20000; ++i) {
    pool_block_alloc(small, 64);
  }
  const size_t runs = small_block_runs_in_use() - before;
  block_pool_release(small);
  BlockPool* large = block_pool_create();
  pool_block_alloc(large, runs * kRunSizeForTest - 16);
  EXPECT_EQ(small_block_range_runs(), range);
  block_pool_release(large);
}

// Blocks of two pools, taken in turn, keep their own bytes.
TEST_F(PoolTest, BlocksOfTwoPoolsNeverOverlap) {
  BlockPool* other = block_pool_create();
  std::vector<std::pair<unsigned char*, size_t>> blocks;
  const size_t sizes[] = {8, 40, 128, 144, 1500, 16384, 20000, 70000};
  for (int i = 0; i < 400; ++i) {
    const size_t size = sizes[i % std::size(sizes)];
    auto* block = static_cast<unsigned char*>(pool_block_alloc(i % 2 == 0 ? pool_ : other, size));
    std::memset(block, i & 0xFF, size);
    blocks.emplace_back(block, size);
  }
  for (size_t i = 0; i < blocks.size(); ++i) {
    const auto [block, size] = blocks[i];
    ASSERT_EQ(block[0], i & 0xFF);
    ASSERT_EQ(block[size - 1], i & 0xFF);
  }
  std::sort(blocks.begin(), blocks.end());
  for (size_t i = 1; i < blocks.size(); ++i) {
    ASSERT_LE(blocks[i - 1].first + blocks[i - 1].second, blocks[i].first);
  }
  block_pool_release(other);
}

// A pool block that grows stays in its pool, small to medium to span, and keeps its bytes.
TEST_F(PoolTest, ResizeKeepsTheBlockInItsPool) {
  auto* text = static_cast<char*>(pool_block_alloc(pool_, 5));
  std::memcpy(text, "abcd", 5);
  for (size_t size : {size_t{8}, size_t{100}, size_t{1000}, size_t{100000}, size_t{2 * kMiB}}) {
    SCOPED_TRACE(size);
    text = static_cast<char*>(mem_resize(text, size));
    EXPECT_STREQ(text, "abcd");
    EXPECT_EQ(block_pool_of(text), pool_);
    EXPECT_GE(small_block_size(text), size);
  }
}

#if defined(__SANITIZE_ADDRESS__)
// The range's addresses go from pool to pool, so a stale pointer into a released pool, or
// past the end of a large block, must still be caught by the sanitizer build.
TEST(SmallBlocksDeathTest, UseAfterPoolReleaseIsCaught) {
  for (size_t size : {size_t{48}, size_t{2000}, size_t{200000}}) {
    SCOPED_TRACE(size);
    BlockPool* pool = block_pool_create();
    auto* block = static_cast<volatile char*>(pool_block_alloc(pool, size));
    block[size - 1] = 'x';
    block_pool_release(pool);
    EXPECT_DEATH(block[size - 1] = 'y', "use-after-poison");
  }
  BlockPool* pool = block_pool_create();
  auto* span = static_cast<volatile char*>(pool_block_alloc(pool, 100000));
  EXPECT_DEATH(span[100000] = 'y', "use-after-poison");
  block_pool_release(pool);
}
#endif

// A pool block never falls back to other storage: a size the range cannot hold ends the run.
TEST(BlockPoolDeathTest, ASizeBeyondTheRangeIsFatal) {
  if (!small_blocks_on()) {
    GTEST_SKIP() << "small blocks are off in this build";
  }
  for (size_t size : {size_t{64} << 30, SIZE_MAX}) {
    SCOPED_TRACE(size);
    EXPECT_EXIT(pool_block_alloc(block_pool_create(), size), testing::ExitedWithCode(2),
                "Fatal error: Out of memory!");
  }
}

// Without small blocks a pool hands out general storage and forgets it.
TEST(BlockPool, WorksWithoutSmallBlocks) {
  BlockPool* pool = block_pool_create();
  auto* block = static_cast<char*>(pool_block_alloc(pool, 300));
  std::memset(block, 'a', 300);
  if (!small_blocks_on()) {
    EXPECT_EQ(block_pool_of(block), nullptr);
    mem_release(block);
  }
  block_pool_release(pool);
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
