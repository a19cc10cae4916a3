// Storage for the many small blocks a document needs (nodes, attributes, names, short
// values), packed without the per-block header and rounding of the general allocator:
// that overhead was a sixth of the memory of a large document.
#pragma once

#include <cstddef>

namespace velk {

// Blocks up to this size are served here.
inline constexpr size_t kSmallBlockLimit = 128;

// A block of at least `size` bytes (at most kSmallBlockLimit), aligned for any object of
// that size; null when small blocks are unavailable (MemorySanitizer builds, or no address
// space left), and the caller falls back to the general allocator. Under AddressSanitizer
// a released block is poisoned until it is handed out again. Not thread-safe: the cleaner
// runs on one thread.
void* small_block_alloc(size_t size);
// True for a block from small_block_alloc.
bool is_small_block(const void* ptr);
// The usable size of a small block.
size_t small_block_size(const void* ptr);
// Returns a small block for reuse by the next allocation of its size.
void small_block_release(void* ptr);

}  // namespace velk
