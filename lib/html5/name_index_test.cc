/*
 * Files names through find_or_add and checks what it returns for new, repeated and cleared names.
 * The index holds no names itself, so name_at reads them from the test's vector.
 */
#include "lib/html5/name_index.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velk::html5 {
namespace {

TEST(NameIndex, FindsEachNameFiledBeforeAcrossGrowth) {
  std::vector<std::string> names;
  NameIndex index;
  auto name_at = [&](uint32_t i) { return std::string_view(names[i]); };
  for (uint32_t i = 0; i < 1000; ++i) {
    names.push_back("n" + std::to_string(i));
    EXPECT_EQ(index.find_or_add(names.back(), i, name_at), NameIndex::kAbsent);
  }
  for (uint32_t i = 0; i < 1000; ++i) {
    SCOPED_TRACE(i);
    // The 5000 must not be stored: a name already filed returns its first index.
    EXPECT_EQ(index.find_or_add("n" + std::to_string(i), 5000, name_at), i);
  }
}

TEST(NameIndex, ClearForgetsEveryName) {
  std::vector<std::string> names = {"a", "b"};
  NameIndex index;
  auto name_at = [&](uint32_t i) { return std::string_view(names[i]); };
  index.find_or_add("a", 0, name_at);
  index.clear();
  EXPECT_TRUE(index.empty());
  EXPECT_EQ(index.find_or_add("a", 1, name_at), NameIndex::kAbsent);
}

}  // namespace
}  // namespace velk::html5
