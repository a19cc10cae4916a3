/*
 * Checks both in-body lookups against a handful of tags, including one with only a start handler
 * and two with no handler at all, so a row in the wrong table or with the wrong handler is caught.
 */
#include <gtest/gtest.h>

#include "lib/html5/tree_builder.h"

namespace velk::html5 {
namespace {

TEST(InBodyTable, FindsEachTagsHandler) {
  struct Row {
    std::string_view name;
    TokenHandler start;
    TokenHandler end;
  };
  const Row rows[] = {
      {"p", &TreeBuilder::start_block, &TreeBuilder::end_p},
      {"li", &TreeBuilder::start_list_item, &TreeBuilder::end_li},
      {"h3", &TreeBuilder::start_heading, &TreeBuilder::end_heading},
      {"nobr", &TreeBuilder::start_nobr, &TreeBuilder::end_formatting},
      {"select", &TreeBuilder::start_select, &TreeBuilder::end_block},
      {"br", &TreeBuilder::start_void, &TreeBuilder::end_br},
      {"noscript", &TreeBuilder::start_noembed, nullptr},
      {"span", nullptr, nullptr},
      {"P", nullptr, nullptr},  // tag names arrive lower-cased
  };
  for (const Row& row : rows) {
    // Adds the tag name to a failure message, since all rows share the same two expectations.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(find_in_body_start_tag(row.name), row.start);
    EXPECT_EQ(find_in_body_end_tag(row.name), row.end);
  }
}

}  // namespace
}  // namespace velk::html5
