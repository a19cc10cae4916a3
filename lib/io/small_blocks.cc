// Small blocks live in one reserved range of addresses, cut into runs of one block size
// each; freed blocks go on their owner's free list of their size. Finding a block's size and
// owner from its run is what lets the per-block header go. Larger blocks take whole runs.
#include "lib/io/small_blocks.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "lib/io/mem.h"
#include "lib/platform/address_space.h"

// Under AddressSanitizer the blocks stay on, so that the address reuse of release builds is
// checked too: a free block is poisoned until it is handed out again.
#if defined(__SANITIZE_ADDRESS__)
#define VELK_POISON_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELK_POISON_BLOCKS 1
#endif
#endif

#if defined(VELK_POISON_BLOCKS)
#include <sanitizer/asan_interface.h>
#define VELK_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define VELK_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define VELK_POISON(address, size) ((void)(address), (void)(size))
#define VELK_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace velk {
namespace {

constexpr size_t kGranule = 8;
constexpr size_t kSmallClassCount = kSmallBlockLimit / kGranule;
// Above the small blocks, four classes for each doubling up to kMediumLimit: rounding up
// wastes less than a quarter of a block.
constexpr size_t kMediumLimit = 16 * 1024;
constexpr size_t kMediumClassCount =
    4 * (std::bit_width(kMediumLimit) - std::bit_width(kSmallBlockLimit));
constexpr size_t kClassCount = kSmallClassCount + kMediumClassCount;
// A run's first bytes name its owner and block size; blocks follow, 16-aligned. A larger
// block is a span: runs of its own, the block after the first run's header.
constexpr size_t kRunSize = 64 * 1024;
constexpr size_t kRunShift = 16;
constexpr size_t kRunHeader = 16;
constexpr uint16_t kSpanClass = UINT16_MAX;
constexpr uint32_t kNoRun = UINT32_MAX;
// Committed in steps of one large page (and aligned to it), so a small document touches
// little; reserved generously, since reserving costs nothing.
constexpr size_t kCommitStep = 2 * 1024 * 1024;
constexpr size_t kReserveSize = size_t{32} << 30;
// Smaller ranges are tried in turn where the address space is limited.
constexpr size_t kLeastReserveSize = size_t{256} << 20;
static_assert(size_t{1} << kRunShift == kRunSize);
// The lists kept beside the runs start large enough for 4 GiB of runs, so that they do not
// move while a document is parsed: a small array moved there lands among the parser's own
// allocations and splits the heap they leave behind (a million nested elements then took
// 15% more memory). Untouched room costs address space only.
constexpr uint32_t kFirstListCapacity = 65536;

constexpr std::array<uint32_t, kClassCount> make_class_sizes() {
  std::array<uint32_t, kClassCount> sizes{};
  for (size_t i = 0; i < kSmallClassCount; ++i) {
    sizes[i] = static_cast<uint32_t>((i + 1) * kGranule);
  }
  for (size_t i = 0; i < kMediumClassCount; ++i) {
    const size_t doubling = kSmallBlockLimit << (i / 4);
    sizes[kSmallClassCount + i] = static_cast<uint32_t>(doubling + (i % 4 + 1) * (doubling / 4));
  }
  return sizes;
}
constexpr std::array<uint32_t, kClassCount> kClassSizes = make_class_sizes();
static_assert(kClassSizes[kClassCount - 1] == kMediumLimit);

constexpr size_t small_class(size_t size) {
  return size == 0 ? 0 : (size - 1) / kGranule;
}

// For kSmallBlockLimit < size <= kMediumLimit: the top bit of size - 1 picks the doubling,
// the two bits below it the quarter.
constexpr size_t medium_class(size_t size) {
  const size_t last = size - 1;
  const size_t top = static_cast<size_t>(std::bit_width(last)) - 1;
  const size_t quarter = (last >> (top - 2)) & 3;
  return kSmallClassCount + (top - std::bit_width(kSmallBlockLimit - 1)) * 4 + quarter;
}

constexpr bool medium_classes_fit() {
  for (size_t i = kSmallClassCount; i < kClassCount; ++i) {
    if (medium_class(kClassSizes[i]) != i || medium_class(kClassSizes[i - 1] + 1) != i) {
      return false;
    }
  }
  return true;
}
static_assert(medium_classes_fit());

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free_list;
  char* bump;
  char* bump_end;
};

// The head of every run: its owner (the process pool for small_block_alloc's blocks), its
// class, and its number of runs (1 unless a span); a span's last run ends with `span_tail`
// bytes past the block.
struct RunHeader {
  BlockPool* owner;
  uint16_t size_class;
  uint16_t span_tail;
  uint32_t runs;
};
static_assert(sizeof(RunHeader) == kRunHeader);

// Kept beside the range for each run, so that a free run needs no header (it stays poisoned)
// and the neighbours of runs being freed can be told apart from a span's inside.
struct RunRecord {
  uint32_t free_length;  // at the first and the last run of a free extent: its length; else 0
  uint32_t free_prev;    // at the first run of a free extent: its neighbours on the list
  uint32_t free_next;
  uint32_t pool_slot;    // at a pool's run: its place in the pool's list of runs
};

}  // namespace

struct BlockPool {
  SizeClass classes[kClassCount];
  uint32_t* runs;  // the first run of each run or span the pool holds
  uint32_t run_count;
  uint32_t run_capacity;
};

namespace {

// Plain data only, so nothing is torn down before late frees at exit.
struct Space {
  bool reserved;
  bool unavailable;
  uintptr_t base;  // kCommitStep-aligned
  uintptr_t end;
  uintptr_t committed_end;
  uintptr_t next_run;
  RunRecord* records;  // one for each run below next_run
  size_t record_capacity;
  uint32_t free_head;  // the first run of the first free extent, or kNoRun
  size_t free_runs;
};

Space g_space;
// The process's own blocks; its runs are never released, so it keeps no list of them.
BlockPool g_process_pool;

bool reserve_space() {
  g_space.reserved = true;
  g_space.free_head = kNoRun;
  size_t size = kReserveSize;
  void* start = reserve_address_space(size + kCommitStep);
  while (start == nullptr && size > kLeastReserveSize) {
    size /= 2;
    start = reserve_address_space(size + kCommitStep);
  }
  if (start == nullptr) {
    g_space.unavailable = true;
    return false;
  }
  const uintptr_t raw = reinterpret_cast<uintptr_t>(start);
  g_space.base = (raw + kCommitStep - 1) & ~uintptr_t{kCommitStep - 1};
  g_space.end = g_space.base + size;
  small_blocks_detail::g_base = g_space.base;
  small_blocks_detail::g_end = g_space.end;
  g_space.committed_end = g_space.base;
  g_space.next_run = g_space.base;
  return true;
}

uint32_t run_number(const void* address) {
  return static_cast<uint32_t>((reinterpret_cast<uintptr_t>(address) - g_space.base) >> kRunShift);
}

RunHeader* run_header(uint32_t run) {
  return reinterpret_cast<RunHeader*>(g_space.base + (uintptr_t{run} << kRunShift));
}

RunHeader* header_of(const void* block) {
  return reinterpret_cast<RunHeader*>(reinterpret_cast<uintptr_t>(block) &
                                      ~uintptr_t{kRunSize - 1});
}

uint32_t range_runs() {
  return run_number(reinterpret_cast<const void*>(g_space.next_run));
}

// `count` runs past those made usable so far, committed as needed; kNoRun when the range
// or the memory is used up.
uint32_t carve_runs(uint32_t count) {
  if (count > (g_space.end - g_space.next_run) >> kRunShift) {
    return kNoRun;
  }
  const uintptr_t reach = g_space.next_run + (uintptr_t{count} << kRunShift);
  if (reach > g_space.committed_end) {
    const size_t grow = (reach - g_space.committed_end + kCommitStep - 1) & ~(kCommitStep - 1);
    if (!commit_address_space(reinterpret_cast<void*>(g_space.committed_end), grow)) {
      return kNoRun;
    }
    g_space.committed_end += grow;
  }
  const uint32_t first = range_runs();
  if (first + count > g_space.record_capacity) {
    size_t capacity =
        g_space.record_capacity == 0 ? kFirstListCapacity : g_space.record_capacity * 2;
    capacity = capacity < first + count ? first + count : capacity;
    g_space.records =
        static_cast<RunRecord*>(mem_resize(g_space.records, capacity * sizeof(RunRecord)));
    g_space.record_capacity = capacity;
  }
  mem_zero(g_space.records + first, count * sizeof(RunRecord));
  g_space.next_run = reach;
  return first;
}

void unlink_extent(uint32_t first) {
  const RunRecord& record = g_space.records[first];
  if (record.free_prev == kNoRun) {
    g_space.free_head = record.free_next;
  } else {
    g_space.records[record.free_prev].free_next = record.free_next;
  }
  if (record.free_next != kNoRun) {
    g_space.records[record.free_next].free_prev = record.free_prev;
  }
}

void mark_extent(uint32_t first, uint32_t length) {
  g_space.records[first].free_length = length;
  g_space.records[first + length - 1].free_length = length;
}

// Frees runs [first, first + count), joined with free neighbours so that spans find room.
void release_runs(uint32_t first, uint32_t count) {
  VELK_POISON(run_header(first), size_t{count} << kRunShift);
  g_space.free_runs += count;
  uint32_t start = first;
  uint32_t length = count;
  // A free neighbour ends (or starts) next to these runs, so its record there holds its length.
  if (first > 0 && g_space.records[first - 1].free_length != 0) {
    start = first - g_space.records[first - 1].free_length;
    length += g_space.records[first - 1].free_length;
    unlink_extent(start);
  }
  const uint32_t after = first + count;
  if (after < range_runs() && g_space.records[after].free_length != 0) {
    length += g_space.records[after].free_length;
    unlink_extent(after);
  }
  mark_extent(start, length);
  RunRecord& record = g_space.records[start];
  record.free_prev = kNoRun;
  record.free_next = g_space.free_head;
  if (g_space.free_head != kNoRun) {
    g_space.records[g_space.free_head].free_prev = start;
  }
  g_space.free_head = start;
}

// `count` contiguous runs: the end of the first free extent that holds them (any extent for
// one run), else fresh ones; kNoRun when there are none.
uint32_t take_runs(uint32_t count) {
  for (uint32_t first = g_space.free_head; first != kNoRun;
       first = g_space.records[first].free_next) {
    const uint32_t length = g_space.records[first].free_length;
    if (length < count) {
      continue;
    }
    if (length == count) {
      unlink_extent(first);
    } else {
      mark_extent(first, length - count);
    }
    const uint32_t taken = first + length - count;
    // Held runs must not read as a free neighbour.
    g_space.records[taken].free_length = 0;
    g_space.records[taken + count - 1].free_length = 0;
    g_space.free_runs -= count;
    return taken;
  }
  return carve_runs(count);
}

// Takes `count` runs for `pool` and writes their header; null when none are left.
RunHeader* start_runs(BlockPool* pool, uint32_t count, uint16_t size_class) {
  if (!g_space.reserved && !reserve_space()) {
    return nullptr;
  }
  if (g_space.unavailable) {
    return nullptr;
  }
  const bool listed = pool != &g_process_pool;
  if (listed && pool->run_count == pool->run_capacity) {
    const uint32_t capacity =
        pool->run_capacity == 0 ? kFirstListCapacity : pool->run_capacity * 2;
    pool->runs = static_cast<uint32_t*>(mem_resize(pool->runs, capacity * sizeof(uint32_t)));
    pool->run_capacity = capacity;
  }
  const uint32_t first = take_runs(count);
  if (first == kNoRun) {
    return nullptr;
  }
  RunHeader* header = run_header(first);
  VELK_UNPOISON(header, kRunHeader);
  *header = RunHeader{pool, size_class, 0, count};
  if (listed) {
    g_space.records[first].pool_slot = pool->run_count;
    pool->runs[pool->run_count++] = first;
  }
  return header;
}

bool start_class_run(BlockPool* pool, size_t index) {
  RunHeader* header = start_runs(pool, 1, static_cast<uint16_t>(index));
  if (header == nullptr) {
    return false;
  }
  SizeClass& size_class = pool->classes[index];
  size_class.bump = reinterpret_cast<char*>(header) + kRunHeader;
  size_class.bump_end = reinterpret_cast<char*>(header) + kRunSize;
  // Blocks not yet handed out are off limits as well.
  VELK_POISON(size_class.bump, kRunSize - kRunHeader);
  return true;
}

void* class_alloc(BlockPool* pool, size_t index) {
  SizeClass& size_class = pool->classes[index];
  const size_t bytes = kClassSizes[index];
  if (FreeBlock* block = size_class.free_list; block != nullptr) {
    VELK_UNPOISON(block, bytes);
    size_class.free_list = block->next;
    return block;
  }
  // Null bounds before the first run read as an empty run.
  if (static_cast<size_t>(size_class.bump_end - size_class.bump) < bytes) {
    if (!start_class_run(pool, index)) {
      return nullptr;
    }
  }
  void* block = size_class.bump;
  size_class.bump += bytes;
  VELK_UNPOISON(block, bytes);
  return block;
}

void* span_alloc(BlockPool* pool, size_t size) {
  if (size > kReserveSize) {
    return nullptr;
  }
  // Rounded to 16, so that the block is as aligned as its start.
  const size_t usable = (size + 15) & ~size_t{15};
  const size_t runs = (kRunHeader + usable + kRunSize - 1) >> kRunShift;
  RunHeader* header = start_runs(pool, static_cast<uint32_t>(runs), kSpanClass);
  if (header == nullptr) {
    return nullptr;
  }
  header->span_tail = static_cast<uint16_t>((runs << kRunShift) - kRunHeader - usable);
  char* block = reinterpret_cast<char*>(header) + kRunHeader;
  VELK_UNPOISON(block, usable);
  VELK_POISON(block + usable, header->span_tail);
  return block;
}

// A span released on its own leaves its pool's list; the list's last run takes its place.
void release_span(RunHeader* header) {
  BlockPool* pool = header->owner;
  const uint32_t first = run_number(header);
  const uint32_t slot = g_space.records[first].pool_slot;
  const uint32_t moved = pool->runs[--pool->run_count];
  pool->runs[slot] = moved;
  g_space.records[moved].pool_slot = slot;
  release_runs(first, header->runs);
}

}  // namespace

namespace small_blocks_detail {
// Before the range exists every offset is out of it, so no stray pointer gets an index.
uintptr_t g_base = 0;
uintptr_t g_end = 0;

void foreign_block(const void* ptr) {
  (void)ptr;
  fatal_exit("internal error: a tree link to storage outside the tree's blocks");
  std::abort();
}
}  // namespace small_blocks_detail

void* indexed_block_alloc(size_t size) {
  if (!VELK_SMALL_BLOCKS) {
    return mem_alloc(size);
  }
  void* block = small_block_alloc(size);
  if (block == nullptr) {
    fatal_exit("Out of memory!");
    std::abort();
  }
  return block;
}

void* small_block_alloc(size_t size) {
  if (!VELK_SMALL_BLOCKS || size > kSmallBlockLimit) {
    return nullptr;
  }
  return class_alloc(&g_process_pool, small_class(size));
}

BlockPool* block_pool_create() {
  auto* pool = static_cast<BlockPool*>(mem_alloc(sizeof(BlockPool)));
  mem_zero(pool, sizeof(BlockPool));
  return pool;
}

void* pool_block_alloc(BlockPool* pool, size_t size) {
  if (!VELK_SMALL_BLOCKS) {
    return mem_alloc(size);
  }
  void* block = nullptr;
  if (size <= kSmallBlockLimit) {
    block = class_alloc(pool, small_class(size));
  } else if (size <= kMediumLimit) {
    block = class_alloc(pool, medium_class(size));
  } else {
    block = span_alloc(pool, size);
  }
  if (block == nullptr) {
    fatal_exit("Out of memory!");
    std::abort();
  }
  return block;
}

void block_pool_release(BlockPool* pool) {
  if (pool == nullptr) {
    return;
  }
  for (uint32_t i = 0; i < pool->run_count; ++i) {
    const uint32_t first = pool->runs[i];
    release_runs(first, run_header(first)->runs);
  }
  mem_release(pool->runs);
  mem_release(pool);
}

BlockPool* block_pool_of(const void* block) {
  if (!is_small_block(block)) {
    return nullptr;
  }
  BlockPool* owner = header_of(block)->owner;
  return owner == &g_process_pool ? nullptr : owner;
}

size_t small_block_runs_in_use() {
  return small_block_range_runs() - g_space.free_runs;
}

size_t small_block_range_runs() {
  return g_space.reserved ? range_runs() : 0;
}

bool is_small_block(const void* ptr) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(ptr);
  return address - g_space.base < g_space.next_run - g_space.base;
}

size_t small_block_size(const void* ptr) {
  const RunHeader* header = header_of(ptr);
  if (header->size_class == kSpanClass) {
    return (size_t{header->runs} << kRunShift) - kRunHeader - header->span_tail;
  }
  return kClassSizes[header->size_class];
}

void small_block_release(void* ptr) {
  RunHeader* header = header_of(ptr);
  if (header->size_class == kSpanClass) {
    release_span(header);
    return;
  }
  SizeClass& size_class = header->owner->classes[header->size_class];
  FreeBlock* block = static_cast<FreeBlock*>(ptr);
  block->next = size_class.free_list;
  size_class.free_list = block;
  // Any later use of the block, its link included, is a use after free.
  VELK_POISON(block, kClassSizes[header->size_class]);
}

}  // namespace velk
