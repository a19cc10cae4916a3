// Numbers for definitions. A small direct-mapped cache in front of the map answers
// nearly every lookup, since a document binds the same few definitions again and again.
#include "lib/tree/definition_link.h"

#include <cstdlib>
#include <unordered_map>

#include "lib/io/mem.h"

namespace velk {
namespace {

constexpr size_t kMaxDefinitions = 65535;
constexpr size_t kCacheSize = 1024;

struct CacheEntry {
  const void* def;
  uint16_t number;
};

// Never torn down: nodes are read until the very end of the process.
const void* g_table[kMaxDefinitions + 1] = {nullptr};
size_t g_used = 1;
CacheEntry g_cache[kCacheSize];

std::unordered_map<const void*, uint16_t>& numbers() {
  static auto* map = new std::unordered_map<const void*, uint16_t>();
  return *map;
}

size_t cache_slot(const void* def) {
  return (reinterpret_cast<uintptr_t>(def) >> 4) % kCacheSize;
}

}  // namespace

namespace definition_link_detail {
const void** g_definitions = g_table;
}  // namespace definition_link_detail

uint16_t definition_number(const void* def) {
  if (def == nullptr) {
    return 0;
  }
  CacheEntry& entry = g_cache[cache_slot(def)];
  if (entry.def == def) {
    return entry.number;
  }
  auto found = numbers().find(def);
  if (found == numbers().end()) {
    if (g_used > kMaxDefinitions) {
      fatal_exit("more than 65,535 definitions in use");
      std::abort();
    }
    g_table[g_used] = def;
    found = numbers().emplace(def, static_cast<uint16_t>(g_used++)).first;
  }
  entry = CacheEntry{def, found->second};
  return found->second;
}

}  // namespace velk
