#include "lib/tree/definition_link.h"

#include <gtest/gtest.h>

#include "lib/tree/element_def.h"

namespace velk {
namespace {

// A definition keeps its number; two definitions never share one; null is 0.
TEST(DefinitionLink, NumbersNameTheirDefinitions) {
  static const ElementDef first{};
  static const ElementDef second{};
  EXPECT_EQ(definition_number(nullptr), 0);
  const uint16_t one = definition_number(&first);
  const uint16_t two = definition_number(&second);
  EXPECT_NE(one, 0);
  EXPECT_NE(one, two);
  EXPECT_EQ(definition_number(&first), one);

  ElementLink link;
  EXPECT_EQ(static_cast<const ElementDef*>(link), nullptr);
  link = &second;
  EXPECT_EQ(static_cast<const ElementDef*>(link), &second);
  link = nullptr;
  EXPECT_EQ(static_cast<const ElementDef*>(link), nullptr);
}

}  // namespace
}  // namespace velk
