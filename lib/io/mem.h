// The one allocator every dynamic allocation of the cleaner goes through, its replaceable
// hooks, and the fatal exit taken when memory runs out.
#pragma once

#include <cstddef>

namespace velk {

using AllocateHook = void* (*)(size_t size);
using ReallocateHook = void* (*)(void* ptr, size_t size);
using FreeHook = void (*)(void* ptr);
using PanicHook = void (*)(const char* message);

// Process-wide replacement hooks; all null by default. Set them before any document is
// processed and leave them alone afterwards.
struct MemHooks {
  AllocateHook allocate = nullptr;
  ReallocateHook reallocate = nullptr;
  FreeHook release = nullptr;
  PanicHook panic = nullptr;
};
void set_mem_hooks(const MemHooks& hooks);
MemHooks mem_hooks();

// Returns storage of `size` bytes (not zeroed). Never returns null to the caller: exhaustion
// takes fatal_exit("Out of memory!"); only a panic hook that returns lets null through.
void* mem_alloc(size_t size);
// A null `ptr` behaves as mem_alloc(size); otherwise as realloc, with the same fatal path.
void* mem_resize(void* ptr, size_t size);
// Frees storage from mem_alloc / mem_resize; nothing for null.
void mem_release(void* ptr);
// Sets `count` bytes to zero.
void mem_zero(void* ptr, size_t count);

// Calls the panic hook when one is set (and returns if it does). Otherwise writes
// "Fatal error: <message>\n" to standard error and ends the process with status 2.
void fatal_exit(const char* message);

// Makes operator new's exhaustion take the same fatal path. Call once at start-up.
void install_fatal_new_handler();

}  // namespace velk
