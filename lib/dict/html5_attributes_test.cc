/*
 * Checks the HTML5 attribute tables against the lookup that serves them, then the value checks
 * reached through the rows found. The first test proves that each row can be reached, the second
 * covers names accepted by pattern or by list, and the third runs a value through the check of its
 * row.
 */
#include "lib/dict/html5_attributes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lib/dict/html5_elements.h"

namespace velk {
namespace {

// The index keeps the first row for an element and name, so a repeated row would silently never be
// found; the set of keys catches it.
TEST(Html5AttributeTable, EveryRowFoundOnItsElementOnce) {
  std::set<std::string> keys;
  for (const Html5AttributeDef& row : html5_attribute_table()) {
    const std::string element = row.element != nullptr ? row.element : "";
    SCOPED_TRACE(element + " " + row.name);
    EXPECT_TRUE(keys.insert(element + " " + row.name).second);
    // A global row has no element, so it is looked up through div. This works as long as div has
    // no row of its own with that name, since own rows win.
    EXPECT_EQ(html5_attribute_for(row.element != nullptr ? row.element : "div", row.name), &row);
    if (row.element != nullptr) {
      EXPECT_NE(html5_element_by_name(row.element), nullptr);
    }
    // Keywords and the keyword check go together: a row with one and not the other fails.
    EXPECT_EQ(row.check == html5_keyword_value, row.values != nullptr);
  }
  for (const Html5AttributeDef& row : aria_attribute_table()) {
    SCOPED_TRACE(row.name);
    // The leading space gives the key of a global row, so an ARIA row that repeats a global
    // attribute fails as well.
    EXPECT_TRUE(keys.insert(std::string(" ") + row.name).second);
    EXPECT_EQ(html5_attribute_for("span", row.name), &row);
  }
}

// "data-" alone is refused because at least one character must follow it, while ARIA names must
// stand in their table, so the misspelt aria-labeledby is not found. onpageshow belongs to the
// window handlers, which the lookup allows on body and frameset.
TEST(Html5AttributeTable, FindsFamiliesByNameAndRefusesTheRest) {
  struct Case {
    const char* element;
    const char* name;
    bool found;
  };
  // clang-format off
  const Case cases[] = {
      {"input", "type",          true},
      {"div",   "onclick",       true},
      {"div",   "onpageshow",    false},
      {"body",  "onpageshow",    true},
      {"div",   "data-x",        true},
      {"div",   "data-",         false},
      {"div",   "aria-label",    true},
      {"div",   "aria-labeledby", false},
      {"span",  "align",         false},
      {"span",  "href",          false},
      {"svg",   "xmlns:xlink",   true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + c.name);
    EXPECT_EQ(html5_attribute_for(c.element, c.name) != nullptr, c.found);
  }
}

// Neighbouring cases differ in one point: -1 is fine for tabindex but not for width, and a URL may
// have spaces around it but not inside.
TEST(Html5ValueChecks, AcceptWhatTheMicrosyntaxAllows) {
  struct Case {
    const char* element;
    const char* name;
    const char* value;
    bool valid;
  };
  // clang-format off
  const Case cases[] = {
      {"button", "type",           "SUBMIT",        true},
      {"button", "type",           "submitt",       false},
      {"img",    "loading",        "lazy",          true},
      {"img",    "loading",        "",              false},
      {"img",    "crossorigin",    "",              true},
      {"a",      "referrerpolicy", "unsafe-url",    true},
      {"a",      "referrerpolicy", "never",         false},
      {"input",  "type",           "datetime",      false},
      {"input",  "disabled",       "",              true},
      {"input",  "disabled",       "Disabled",      true},
      {"input",  "disabled",       "false",         false},
      {"a",      "href",           " /a b ",        false},
      {"a",      "href",           " /a%20b ",      true},
      {"a",      "target",         "_new",          false},
      {"a",      "target",         "results",       true},
      {"img",    "width",          "100",           true},
      {"img",    "width",          "100px",         false},
      {"img",    "width",          "-1",            false},
      {"td",     "colspan",        "0",             false},
      {"div",    "tabindex",       "-1",            true},
      {"meter",  "value",          "-.5e+3",        true},
      {"meter",  "value",          "1.",            false},
      {"div",    "id",             "a b",           false},
      {"div",    "id",             "",              false},
      {"div",    "role",           "button",        true},
      {"div",    "role",           "navigation main", true},
      {"div",    "role",           "butt",          false},
      {"div",    "aria-hidden",    "yes",           false},
      {"div",    "aria-relevant",  "additions text", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + c.name + "=\"" + c.value + "\"");
    const Html5AttributeDef* row = html5_attribute_for(c.element, c.name);
    ASSERT_NE(row, nullptr);
    // A null check means that any value is accepted, so there would be nothing to call below.
    ASSERT_NE(row->check, nullptr);
    // The row is passed to its own check because the allowed keywords are stored in it.
    EXPECT_EQ(row->check(*row, c.value), c.valid);
  }
}

}  // namespace
}  // namespace velk
