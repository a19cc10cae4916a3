/*
 * Checks the HTML5 element table through its public lookups: first the rules each row must keep,
 * then exact flags and categories for sample elements, and last the definitions built from rows.
 * The tests share only the process-wide static table and indexes, so they can run in any order.
 */
#include "lib/dict/html5_elements.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lib/dict/elements.h"

namespace velk {
namespace {

TEST(Html5ElementTable, EveryRowFoundByItsNameAndNamesUnique) {
  std::set<std::string> names;
  for (const Html5ElementDef& row : html5_element_table()) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(names.insert(row.name).second);
    // Compares addresses, not names: the index keeps the first of two equal names, so a later
    // duplicate would resolve to the earlier row and fail here.
    EXPECT_EQ(html5_element_by_name(row.name), &row);
    // An obsolete element always says what to use instead, and only an obsolete one does.
    EXPECT_EQ((row.flags & HTML5_OBSOLETE) != 0, row.advice != nullptr);
    EXPECT_NE(row.flags & (HTML5_BLOCK | HTML5_INLINE), 0);
  }
  // Lookup matches exact bytes without folding case, so callers must pass lower-case names.
  EXPECT_EQ(html5_element_by_name("BR"), nullptr);
  EXPECT_EQ(html5_element_by_name("my-widget"), nullptr);
}

TEST(Html5ElementTable, KnowsWhatParsingAndPrintingNeed) {
  struct Case {
    const char* name;
    uint16_t flags;
    uint16_t categories;
  };
  const Case cases[] = {
      {"br", HTML5_VOID | HTML5_INLINE, CATEGORY_FLOW | CATEGORY_PHRASING},
      {"textarea", HTML5_INLINE | HTML5_ESCAPABLE_RAW_TEXT, CATEGORY_FLOW | CATEGORY_PHRASING | CATEGORY_INTERACTIVE | CATEGORY_FORM_ASSOCIATED | CATEGORY_LABELABLE},
      {"style", HTML5_BLOCK | HTML5_RAW_TEXT, CATEGORY_METADATA},
      {"nav", HTML5_BLOCK, CATEGORY_FLOW | CATEGORY_SECTIONING},
      {"font", HTML5_INLINE | HTML5_FORMATTING | HTML5_OBSOLETE, CATEGORY_FLOW | CATEGORY_PHRASING},
      {"center", HTML5_BLOCK | HTML5_OBSOLETE, CATEGORY_FLOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Html5ElementDef* row = html5_element_by_name(c.name);
    // Stops the test here, since the row is dereferenced next.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->flags, c.flags);
    EXPECT_EQ(row->categories, c.categories);
  }
}

TEST(Html5ElementTable, BindsAsDeclaredTagsOfItsPrintingKind) {
  struct Case {
    const char* name;
    ContentFlags kind;
  };
  // One name for each branch of declared_def, which tests the void flag before the block flag.
  const Case cases[] = {{"section", CONTENT_BLOCK}, {"mark", CONTENT_INLINE}, {"track", CONTENT_EMPTY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ElementDef* def = html5_declared_element_def(c.name);
    ASSERT_NE(def, nullptr);
    EXPECT_STREQ(def->name, c.name);
    EXPECT_EQ(def->content_flags, CONTENT_USER_DECLARED | CONTENT_INDENT_IF_BLOCK | c.kind);
  }
  EXPECT_EQ(html5_declared_element_def("my-widget"), nullptr);
}

}  // namespace
}  // namespace velk
