// Small blocks live in one reserved range of addresses, cut into runs of one block size
// each; freed blocks go on their size's free list. Finding a block's size from its address
// is what lets the header go.
#include "lib/io/small_blocks.h"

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
constexpr size_t kClassCount = kSmallBlockLimit / kGranule;
// A run's first bytes name its block size; blocks follow, 16-aligned.
constexpr size_t kRunSize = 64 * 1024;
constexpr size_t kRunHeader = 16;
// Committed in steps of one large page (and aligned to it), so a small document touches
// little; reserved generously, since reserving costs nothing.
constexpr size_t kCommitStep = 2 * 1024 * 1024;
constexpr size_t kReserveSize = size_t{32} << 30;
// Smaller ranges are tried in turn where the address space is limited.
constexpr size_t kLeastReserveSize = size_t{256} << 20;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free_list;
  char* bump;
  char* bump_end;
};

// Plain data only, so nothing is torn down before late frees at exit.
struct Space {
  bool reserved;
  bool unavailable;
  uintptr_t base;  // kCommitStep-aligned
  uintptr_t end;
  uintptr_t committed_end;
  uintptr_t next_run;
  SizeClass classes[kClassCount];
};

Space g_space;

size_t class_size(size_t index) {
  return (index + 1) * kGranule;
}

bool reserve_space() {
  g_space.reserved = true;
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

bool start_run(size_t index) {
  if (!g_space.reserved && !reserve_space()) {
    return false;
  }
  if (g_space.unavailable || g_space.next_run + kRunSize > g_space.end) {
    return false;
  }
  if (g_space.next_run + kRunSize > g_space.committed_end) {
    if (!commit_address_space(reinterpret_cast<void*>(g_space.committed_end), kCommitStep)) {
      return false;
    }
    g_space.committed_end += kCommitStep;
  }
  char* run = reinterpret_cast<char*>(g_space.next_run);
  g_space.next_run += kRunSize;
  *reinterpret_cast<size_t*>(run) = index;
  SizeClass& size_class = g_space.classes[index];
  size_class.bump = run + kRunHeader;
  size_class.bump_end = run + kRunSize;
  // Blocks not yet handed out are off limits as well.
  VELK_POISON(size_class.bump, kRunSize - kRunHeader);
  return true;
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
  const size_t index = size == 0 ? 0 : (size - 1) / kGranule;
  SizeClass& size_class = g_space.classes[index];
  const size_t bytes = class_size(index);
  if (FreeBlock* block = size_class.free_list; block != nullptr) {
    VELK_UNPOISON(block, bytes);
    size_class.free_list = block->next;
    return block;
  }
  if (size_class.bump == nullptr ||
      static_cast<size_t>(size_class.bump_end - size_class.bump) < bytes) {
    if (!start_run(index)) {
      return nullptr;
    }
  }
  void* block = size_class.bump;
  size_class.bump += bytes;
  VELK_UNPOISON(block, bytes);
  return block;
}

bool is_small_block(const void* ptr) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(ptr);
  return address - g_space.base < g_space.next_run - g_space.base;
}

size_t small_block_size(const void* ptr) {
  const uintptr_t run = reinterpret_cast<uintptr_t>(ptr) & ~uintptr_t{kRunSize - 1};
  return class_size(*reinterpret_cast<const size_t*>(run));
}

void small_block_release(void* ptr) {
  const uintptr_t run = reinterpret_cast<uintptr_t>(ptr) & ~uintptr_t{kRunSize - 1};
  const size_t index = *reinterpret_cast<const size_t*>(run);
  SizeClass& size_class = g_space.classes[index];
  FreeBlock* block = static_cast<FreeBlock*>(ptr);
  block->next = size_class.free_list;
  size_class.free_list = block;
  // Any later use of the block, its link included, is a use after free.
  VELK_POISON(block, class_size(index));
}

}  // namespace velk
