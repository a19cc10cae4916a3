// The allocator, its hooks and the fatal exit.
#include "lib/io/mem.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "lib/io/output_stream.h"
#include "lib/io/small_blocks.h"

namespace velk {
namespace {

// Process-wide by design: an embedding program sets them once, before any document.
MemHooks g_hooks;

void* out_of_memory() {
  fatal_exit("Out of memory!");
  return nullptr;  // only reached when a panic hook returns
}

void fatal_new_handler() {
  fatal_exit("Out of memory!");
  // A returning panic hook cannot make operator new succeed; end here instead of looping.
  std::abort();
}

}  // namespace

void set_mem_hooks(const MemHooks& hooks) {
  g_hooks = hooks;
}

MemHooks mem_hooks() {
  return g_hooks;
}

void* mem_alloc(size_t size) {
  if (!g_hooks.allocate) {
    if (void* block = small_block_alloc(size); block != nullptr) {
      return block;
    }
  }
  void* ptr = g_hooks.allocate ? g_hooks.allocate(size) : std::malloc(size);
  // malloc(0) may give null legitimately; ask for one byte so null always means exhaustion.
  if (ptr == nullptr && size == 0 && !g_hooks.allocate) {
    ptr = std::malloc(1);
  }
  return ptr ? ptr : out_of_memory();
}

void* mem_resize(void* ptr, size_t size) {
  if (ptr == nullptr) {
    return mem_alloc(size);
  }
  if (size == 0) {
    size = 1;  // realloc(p, 0) may free p; keep the block alive instead
  }
  if (is_small_block(ptr)) {
    const size_t held = small_block_size(ptr);
    if (size <= held) {
      return ptr;
    }
    // A pool's block stays in its pool, to be released with it.
    BlockPool* pool = block_pool_of(ptr);
    void* grown = pool != nullptr ? pool_block_alloc(pool, size) : mem_alloc(size);
    if (grown != nullptr) {
      std::memcpy(grown, ptr, held);
      small_block_release(ptr);
    }
    return grown;
  }
  void* result = g_hooks.reallocate ? g_hooks.reallocate(ptr, size) : std::realloc(ptr, size);
  return result ? result : out_of_memory();
}

void mem_release(void* ptr) {
  if (ptr == nullptr) {
    return;
  }
  // Checked before the hooks: a block handed out before they were set is still ours.
  if (is_small_block(ptr)) {
    small_block_release(ptr);
    return;
  }
  if (g_hooks.release) {
    g_hooks.release(ptr);
  } else {
    std::free(ptr);
  }
}

void mem_zero(void* ptr, size_t count) {
  if (ptr != nullptr && count > 0) {
    std::memset(ptr, 0, count);
  }
}

void fatal_exit(const char* message) {
  if (g_hooks.panic) {
    g_hooks.panic(message);
    return;
  }
  // The one place besides the reporter that writes to standard error: memory is gone, so
  // nothing that might allocate can be used. The diagnostics held so far go first.
  flush_standard_error();
  std::fprintf(stderr, "Fatal error: %s\n", message);
  std::exit(2);
}

void install_fatal_new_handler() {
  std::set_new_handler(fatal_new_handler);
}

}  // namespace velk
