// An open-addressing table from node address to name, with linear probing and deletion by
// shifting back the entries after a removed one, so no tombstones pile up over a long run.
#include "lib/tree/owned_names.h"

#include <cstddef>
#include <cstdint>

#include "lib/io/mem.h"
#include "lib/io/small_blocks.h"

namespace velk {
namespace {

struct Slot {
  uintptr_t key;  // the node's address; 0 marks an empty slot
  char* name;
};

// Plain data, so that nothing is torn down before late releases at exit.
struct Table {
  Slot* slots;
  size_t mask;  // capacity - 1; capacity is a power of two
  size_t count;
};

Table g_table;

constexpr size_t kInitialCapacity = 64;

size_t home_of(uintptr_t key, size_t mask) {
  // Nodes are 8-aligned and often neighbours: mix the bits before masking.
  return static_cast<size_t>(((key >> 3) * 0x9E3779B97F4A7C15ull) >> 20) & mask;
}

size_t find_slot(uintptr_t key) {
  size_t at = home_of(key, g_table.mask);
  while (g_table.slots[at].key != 0 && g_table.slots[at].key != key) {
    at = (at + 1) & g_table.mask;
  }
  return at;
}

void grow() {
  const Slot* old = g_table.slots;
  const size_t old_capacity = old != nullptr ? g_table.mask + 1 : 0;
  const size_t capacity = old_capacity == 0 ? kInitialCapacity : old_capacity * 2;
  g_table.slots = static_cast<Slot*>(mem_alloc(capacity * sizeof(Slot)));
  mem_zero(g_table.slots, capacity * sizeof(Slot));
  g_table.mask = capacity - 1;
  for (size_t i = 0; i < old_capacity; ++i) {
    if (old[i].key != 0) {
      g_table.slots[find_slot(old[i].key)] = old[i];
    }
  }
  mem_release(const_cast<Slot*>(old));
}

}  // namespace

char* owned_name_find(const void* node) {
  if (g_table.count == 0) {
    return nullptr;
  }
  const Slot& slot = g_table.slots[find_slot(reinterpret_cast<uintptr_t>(node))];
  return slot.key != 0 ? slot.name : nullptr;
}

void owned_name_put(const void* node, char* name) {
  if (g_table.slots == nullptr || (g_table.count + 1) * 2 > g_table.mask + 1) {
    grow();
  }
  const uintptr_t key = reinterpret_cast<uintptr_t>(node);
  Slot& slot = g_table.slots[find_slot(key)];
  if (slot.key == 0) {
    ++g_table.count;
  }
  slot.key = key;
  slot.name = name;
}

char* owned_name_take(const void* node) {
  if (g_table.count == 0) {
    return nullptr;
  }
  size_t hole = find_slot(reinterpret_cast<uintptr_t>(node));
  if (g_table.slots[hole].key == 0) {
    return nullptr;
  }
  char* name = g_table.slots[hole].name;
  --g_table.count;
  // Shift back every later entry of the run that would no longer be found past the hole.
  size_t next = (hole + 1) & g_table.mask;
  while (g_table.slots[next].key != 0) {
    const size_t home = home_of(g_table.slots[next].key, g_table.mask);
    const bool reachable = ((next - home) & g_table.mask) >= ((next - hole) & g_table.mask);
    if (reachable) {
      g_table.slots[hole] = g_table.slots[next];
      hole = next;
    }
    next = (next + 1) & g_table.mask;
  }
  g_table.slots[hole] = Slot{};
  return name;
}

void owned_names_forget(const BlockPool* pool) {
  if (g_table.count == 0) {
    return;
  }
  // Rebuilt rather than emptied one by one: a whole document's names go at once.
  const size_t capacity = g_table.mask + 1;
  Slot* old = g_table.slots;
  g_table.slots = static_cast<Slot*>(mem_alloc(capacity * sizeof(Slot)));
  mem_zero(g_table.slots, capacity * sizeof(Slot));
  g_table.count = 0;
  for (size_t i = 0; i < capacity; ++i) {
    if (old[i].key != 0 && block_pool_of(reinterpret_cast<const void*>(old[i].key)) != pool) {
      g_table.slots[find_slot(old[i].key)] = old[i];
      ++g_table.count;
    }
  }
  mem_release(old);
}

unsigned long owned_name_count() { return g_table.count; }

}  // namespace velk
