#include "lib/tree/owned_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace velk {
namespace {

// Keys are never dereferenced: neighbouring addresses, as the nodes of one page have.
const void* key(uintptr_t i) { return reinterpret_cast<const void*>(0x100000 + i * 40); }
char* name_of(uintptr_t i) { return reinterpret_cast<char*>(0x900000 + i * 8); }

TEST(OwnedNames, FindsWhatIsLeftAfterRemovalsAcrossGrowth) {
  const unsigned long before = owned_name_count();
  constexpr uintptr_t kCount = 20000;
  for (uintptr_t i = 1; i <= kCount; ++i) {
    owned_name_put(key(i), name_of(i));
  }
  EXPECT_EQ(owned_name_count(), before + kCount);
  // Removing entries in the middle of probe runs must leave every other entry reachable.
  for (uintptr_t i = 1; i <= kCount; i += 3) {
    EXPECT_EQ(owned_name_take(key(i)), name_of(i));
  }
  for (uintptr_t i = 1; i <= kCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(owned_name_find(key(i)), i % 3 == 1 ? nullptr : name_of(i));
  }
  EXPECT_EQ(owned_name_take(key(1)), nullptr);  // already gone
  // Putting again replaces the entry instead of adding one.
  owned_name_put(key(2), name_of(7));
  EXPECT_EQ(owned_name_find(key(2)), name_of(7));
  for (uintptr_t i = 1; i <= kCount; ++i) {
    owned_name_take(key(i));
  }
  EXPECT_EQ(owned_name_count(), before);
}

}  // namespace
}  // namespace velk
