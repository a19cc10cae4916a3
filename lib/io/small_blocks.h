// Storage for the many small blocks a document needs (nodes, attributes, names, short
// values), packed without the per-block header and rounding of the general allocator:
// that overhead was a sixth of the memory of a large document.
#pragma once

#include <cstddef>
#include <cstdint>

// MemorySanitizer has no hooks for a private allocator, so its builds take every block from
// its own allocator, and tree links stay full pointers there.
#if defined(__has_feature)
#if __has_feature(memory_sanitizer)
#define VELK_SMALL_BLOCKS 0
#endif
#endif
#ifndef VELK_SMALL_BLOCKS
#define VELK_SMALL_BLOCKS 1
#endif

namespace velk {

// Blocks up to this size are served here.
inline constexpr size_t kSmallBlockLimit = 128;

// A block of at least `size` bytes (at most kSmallBlockLimit), aligned for any object of
// that size; null when small blocks are unavailable (MemorySanitizer builds, or no address
// space left), and the caller falls back to the general allocator. Under AddressSanitizer
// a released block is poisoned until it is handed out again. Not thread-safe: the cleaner
// runs on one thread.
void* small_block_alloc(size_t size);
// True for a block from small_block_alloc or pool_block_alloc.
bool is_small_block(const void* ptr);
// The usable size of such a block.
size_t small_block_size(const void* ptr);
// Returns such a block to its owner for reuse by the next allocation of its size there (a
// large pool block's runs become free runs).
void small_block_release(void* ptr);

// A small block that the caller can name by its index: as small_block_alloc, but running
// out of small blocks is fatal rather than a fall-back to the general allocator.
void* indexed_block_alloc(size_t size);

// A pool of blocks that are all released together, in one step that costs in proportion to
// the pool's runs rather than its blocks: a document's nodes, attributes and strings.
struct BlockPool;
// A new, empty pool. Its record comes from mem_alloc.
BlockPool* block_pool_create();
// A block of at least `size` bytes, of any size, owned by `pool`, inside the range that
// small_block_index names: 8-aligned, and 16-aligned when its usable size is a multiple of
// 16. Running out of range or memory is fatal. small_block_release (and so mem_release)
// gives a block back to its pool early; mem_resize of a pool block gives a block of the
// same pool. Without small blocks (VELK_SMALL_BLOCKS 0) the block comes from mem_alloc and
// the pool does not know it: such builds leave it to the process (they check no leaks).
void* pool_block_alloc(BlockPool* pool, size_t size);
// Releases every block of `pool` at once, and then the pool. Its runs become free runs for
// any later run of any pool; under AddressSanitizer they are poisoned until then.
void block_pool_release(BlockPool* pool);
// The pool that `block` belongs to; null for the process's own blocks (small_block_alloc),
// for storage from anywhere else, and always without small blocks.
BlockPool* block_pool_of(const void* block);

// Runs (64 KiB each) held by pools and the process now, and runs of the range made usable so
// far (held or free): the second only grows when the free runs do not serve a request.
size_t small_block_runs_in_use();
size_t small_block_range_runs();

// Every block is 8-aligned inside one range of 32 GiB, so its place in the range, counted
// in 8-byte steps, fits 32 bits: links between blocks then take half a pointer's room.
// Index 0 is null (the range starts with a run header, never a block).
namespace small_blocks_detail {
extern uintptr_t g_base;
extern uintptr_t g_end;
[[noreturn]] void foreign_block(const void* ptr);
}  // namespace small_blocks_detail

inline uint32_t small_block_index(const void* ptr) {
  if (ptr == nullptr) {
    return 0;
  }
  const uintptr_t offset = reinterpret_cast<uintptr_t>(ptr) - small_blocks_detail::g_base;
  // A block from anywhere else would be mistaken for another one: stop instead.
  if (offset >= small_blocks_detail::g_end - small_blocks_detail::g_base) {
    small_blocks_detail::foreign_block(ptr);
  }
  return static_cast<uint32_t>(offset >> 3);
}

inline void* small_block_at(uint32_t index) {
  return index == 0 ? nullptr
                    : reinterpret_cast<void*>(small_blocks_detail::g_base + (uintptr_t{index} << 3));
}

}  // namespace velk
