// An open-addressing table from part to name, with linear probing and deletion by shifting
// back the entries after a removed one, so no tombstones pile up over a long run. Keys are
// the parts' block indexes and sit apart from the names, so a slot costs 12 bytes. A name
// kept once for its arena carries a mark in its low bit (strings are 8-aligned there).
#include "lib/tree/owned_names.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lib/io/mem.h"
#include "lib/io/small_blocks.h"
#include "lib/tree/document_arena.h"

namespace velk {
namespace {

#if VELK_SMALL_BLOCKS
using Key = uint32_t;
Key key_of(const void* part) { return small_block_index(part); }
const void* part_of(Key key) { return small_block_at(key); }
#else
using Key = uintptr_t;
Key key_of(const void* part) { return reinterpret_cast<Key>(part); }
const void* part_of(Key key) { return reinterpret_cast<const void*>(key); }
#endif

constexpr uintptr_t kSharedMark = 1;

// Plain data, so that nothing is torn down before late releases at exit.
struct Table {
  Key* keys;  // 0 marks an empty slot
  uintptr_t* names;
  size_t mask;  // capacity - 1; capacity is a power of two
  size_t count;
};

Table g_table;

// Names kept once per arena, found by a hash of their bytes; a slot taken by another name
// only stops that one from being shared.
struct KeptName {
  const BlockPool* pool;
  const char* name;
};
constexpr size_t kKeptSlots = 1024;
KeptName g_kept[kKeptSlots];

constexpr size_t kInitialCapacity = 64;

size_t home_of(Key key, size_t mask) {
  // Neighbouring parts have neighbouring keys: mix the bits before masking.
  return static_cast<size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 24) & mask;
}

size_t find_slot(const Table& table, Key key) {
  size_t at = home_of(key, table.mask);
  while (table.keys[at] != 0 && table.keys[at] != key) {
    at = (at + 1) & table.mask;
  }
  return at;
}

Table empty_table(size_t capacity) {
  Table table{};
  table.keys = static_cast<Key*>(mem_alloc(capacity * sizeof(Key)));
  table.names = static_cast<uintptr_t*>(mem_alloc(capacity * sizeof(uintptr_t)));
  mem_zero(table.keys, capacity * sizeof(Key));
  table.mask = capacity - 1;
  return table;
}

// Moves the entries that `keep` accepts into a table of `capacity` slots.
template <typename Keep>
void rebuild(size_t capacity, Keep keep) {
  const Table old = g_table;
  g_table = empty_table(capacity);
  for (size_t i = 0; old.keys != nullptr && i <= old.mask; ++i) {
    if (old.keys[i] != 0 && keep(old.keys[i])) {
      const size_t at = find_slot(g_table, old.keys[i]);
      g_table.keys[at] = old.keys[i];
      g_table.names[at] = old.names[i];
      ++g_table.count;
    }
  }
  mem_release(old.keys);
  mem_release(old.names);
}

const char* name_of(uintptr_t stored) { return reinterpret_cast<const char*>(stored & ~kSharedMark); }

size_t kept_slot(const char* name) {
  uint32_t hash = 2166136261u;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p != 0; ++p) {
    hash = (hash ^ *p) * 16777619u;
  }
  return hash & (kKeptSlots - 1);
}

// The name to store for `name`: one kept by its arena (marked), or `name` itself.
uintptr_t stored_name(char* name) {
  const BlockPool* pool = block_pool_of(name);
  if (pool == nullptr) {
    return reinterpret_cast<uintptr_t>(name);  // not in an arena: the part's own
  }
  KeptName& kept = g_kept[kept_slot(name)];
  if (kept.name == name) {
    return reinterpret_cast<uintptr_t>(name) | kSharedMark;
  }
  if (kept.pool == pool && std::strcmp(kept.name, name) == 0) {
    part_release(name);
    return reinterpret_cast<uintptr_t>(kept.name) | kSharedMark;
  }
  if (kept.pool == nullptr) {
    kept = KeptName{pool, name};
    return reinterpret_cast<uintptr_t>(name) | kSharedMark;
  }
  return reinterpret_cast<uintptr_t>(name);  // the slot serves another name
}

}  // namespace

const char* owned_name_find(const void* part) {
  if (g_table.count == 0) {
    return nullptr;
  }
  const size_t at = find_slot(g_table, key_of(part));
  return g_table.keys[at] != 0 ? name_of(g_table.names[at]) : nullptr;
}

void owned_name_put(const void* part, char* name) {
  if (g_table.keys == nullptr || (g_table.count + 1) * 4 > (g_table.mask + 1) * 3) {
    rebuild(g_table.keys == nullptr ? kInitialCapacity : (g_table.mask + 1) * 2,
            [](Key) { return true; });
  }
  const Key key = key_of(part);
  const size_t at = find_slot(g_table, key);
  if (g_table.keys[at] == 0) {
    ++g_table.count;
  }
  g_table.keys[at] = key;
  g_table.names[at] = stored_name(name);
}

char* owned_name_take(const void* part) {
  if (g_table.count == 0) {
    return nullptr;
  }
  size_t hole = find_slot(g_table, key_of(part));
  if (g_table.keys[hole] == 0) {
    return nullptr;
  }
  const uintptr_t stored = g_table.names[hole];
  --g_table.count;
  // Shift back every later entry of the run that would no longer be found past the hole.
  size_t next = (hole + 1) & g_table.mask;
  while (g_table.keys[next] != 0) {
    const size_t home = home_of(g_table.keys[next], g_table.mask);
    if (((next - home) & g_table.mask) >= ((next - hole) & g_table.mask)) {
      g_table.keys[hole] = g_table.keys[next];
      g_table.names[hole] = g_table.names[next];
      hole = next;
    }
    next = (next + 1) & g_table.mask;
  }
  g_table.keys[hole] = 0;
  return (stored & kSharedMark) != 0 ? nullptr : const_cast<char*>(name_of(stored));
}

char* owned_name_private(const void* part) {
  if (g_table.count == 0) {
    return nullptr;
  }
  const size_t at = find_slot(g_table, key_of(part));
  if (g_table.keys[at] == 0) {
    return nullptr;
  }
  if ((g_table.names[at] & kSharedMark) != 0) {
    // Other parts read the kept name: this one gets a copy to change.
    g_table.names[at] = reinterpret_cast<uintptr_t>(part_string(part, name_of(g_table.names[at])));
  }
  return const_cast<char*>(name_of(g_table.names[at]));
}

void owned_names_forget(const BlockPool* pool) {
  for (KeptName& kept : g_kept) {
    if (kept.pool == pool) {
      kept = KeptName{};
    }
  }
  if (g_table.count == 0) {
    return;
  }
  // Rebuilt rather than emptied one by one: a whole document's names go at once.
  rebuild(g_table.mask + 1, [pool](Key key) { return block_pool_of(part_of(key)) != pool; });
}

unsigned long owned_name_count() { return g_table.count; }

}  // namespace velk
