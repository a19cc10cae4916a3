/*
 * Checks the style helpers from plain text up to whole elements. The first test merges declaration
 * texts without a document, while the others work on a CleanFixture and compare either its printed
 * body or the rule list and names kept in its document. Expected class numbers depend on the order
 * of calls within a test, since each new name advances the document's counter.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/clean/clean_test_support.h"
#include "lib/clean/style_rules.h"
#include "lib/context/landmarks.h"
#include "lib/io/mem.h"
#include "lib/pipeline/option_setting.h"

namespace velk {
namespace {

TEST(StyleText, CombinesSortedWithFirstValuesWinning) {
  struct Case {
    const char* first;
    const char* second;
    const char* expected;
  };
  // Spaces before ":" and ";" survive, so "  x :  y " comes back as "x : y ". Uppercase sorts
  // before lowercase because names compare by byte, and a piece without a colon ends only its own
  // text.
  const Case cases[] = {
      {"color: red; margin: 0", "color: blue; border: 1px", "border: 1px; color: red; margin: 0"},
      {"", "margin-left: 2em", "margin-left: 2em"},
      {nullptr, nullptr, ""},
      {"b:1;a:2", "", "a: 2; b: 1"},
      {"  x :  y ;z: w", "", "x : y ; z: w"},
      {"no colon here", "a: 1", "a: 1"},
      {"Z: 1", "a: 2", "Z: 1; a: 2"},
      {"a: 1;", "", "a: 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first ? c.first : "(null)") + " + " + (c.second ? c.second : ""));
    char* combined = combine_style_texts(c.first, c.second);
    EXPECT_STREQ(combined, c.expected);
    mem_release(combined);
  }
}

// Covers the three states of the style attribute: missing, with a value, and present without one.
TEST(StyleDeclaration, PutsNewStyleFirstAndKeepsExistingDeclarations) {
  CleanFixture fixture;
  fixture.parse("<p class=\"k\">a</p><p style=\"color: red\">b</p><p style>c</p>");
  Node* first = locate_body(fixture.doc())->first_child;
  Node* second = first->next_sibling;
  Node* third = second->next_sibling;
  put_style_declaration(fixture.doc(), first, "margin-left: 2em");
  put_style_declaration(fixture.doc(), second, "color: blue; border: 0");
  put_style_declaration(fixture.doc(), third, "text-align: center");
  EXPECT_EQ(fixture.body(),
            "<p style=\"margin-left: 2em\" class=\"k\">a</p>"
            "<p style=\"border: 0; color: red\">b</p>"
            "<p style=\"text-align: center\">c</p>");
}

TEST(StyleClass, SameElementAndTextShareOneClass) {
  CleanFixture fixture;
  fixture.parse("<p>a</p><p class=\"x\">b</p><div>c</div>");
  DocContext* doc = fixture.doc();
  Node* first = locate_body(doc)->first_child;
  Node* second = first->next_sibling;
  Node* third = second->next_sibling;
  style_as_class(doc, first, "color: red");
  style_as_class(doc, second, "color: red");
  style_as_class(doc, third, "color: red");
  EXPECT_EQ(fixture.body(),
            "<p class=\"c1\">a</p><p class=\"x c1\">b</p><div class=\"c2\">c</div>");
  // Newest rule first.
  const StyleRule* rule = doc->style_rules.head;
  // Fatal checks, since the lines after them dereference the pointer.
  ASSERT_NE(rule, nullptr);
  EXPECT_STREQ(rule->selector_tag, "div");
  EXPECT_STREQ(rule->class_name, "c2");
  ASSERT_NE(rule->next, nullptr);
  EXPECT_STREQ(rule->next->class_name, "c1");
  // Three calls leave two rules, so the second paragraph reused the first one's.
  EXPECT_EQ(rule->next->next, nullptr);
}

TEST(StyleClass, NamesUseCssPrefixAndCountUpward) {
  CleanFixture fixture;
  DocContext* doc = fixture.doc();
  char* first = new_class_name(doc);
  EXPECT_STREQ(first, "c1");
  mem_release(first);
  // Setting the option from text runs its reader, which turns "x" into "x-"; the counter goes on
  // to 2.
  ASSERT_TRUE(option_set_from_text(doc, OPT_CSS_PREFIX, "x"));
  char* second = new_class_name(doc);
  EXPECT_STREQ(second, "x-2");
  mem_release(second);
  // Stores the empty text directly, so new_class_name falls back to "c".
  option_set_text(doc, OPT_CSS_PREFIX, "");
  char* third = new_class_name(doc);
  EXPECT_STREQ(third, "c3");
  mem_release(third);
}

}  // namespace
}  // namespace velk
