/*
 * Checks the element sets and the adjustment of foreign names on hand-picked cases. The set test
 * puts the same questions to the table scans and to the bits of element_categories, so the two
 * ways of answering cannot drift apart unnoticed for these rows. The foreign name test covers
 * names that change, names that stay as they are, and attributes that gain a namespace.
 */
#include <gtest/gtest.h>

#include "lib/html5/element_sets.h"
#include "lib/html5/foreign_names.h"

namespace velk::html5 {
namespace {

TEST(ElementSets, CategoriesFollowNameAndNamespace) {
  struct Row {
    std::string_view name;
    Namespace ns;
    bool special;
    bool scope;
    bool table_scope;
  };
  const Row rows[] = {
      {"p", NS_HTML, true, false, false},
      {"table", NS_HTML, true, true, true},
      {"td", NS_HTML, true, true, false},
      {"span", NS_HTML, false, false, false},
      {"title", NS_SVG, true, true, false},     // an HTML integration point
      {"title", NS_MATHML, false, false, false},
      {"mi", NS_MATHML, true, true, false},
      {"foreignObject", NS_SVG, true, true, false},
      {"foreignobject", NS_SVG, false, false, false},  // only the adjusted name counts
  };
  for (const Row& row : rows) {
    // The expectations below do not stop the loop, so a failure needs the row's name to be traced
    // to its element.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(is_special(row.name, row.ns), row.special);
    EXPECT_EQ(is_scope_boundary(SCOPE_DEFAULT, row.name, row.ns), row.scope);
    EXPECT_EQ(is_scope_boundary(SCOPE_TABLE, row.name, row.ns), row.table_scope);
    uint8_t bits = element_categories(row.name, row.ns);
    EXPECT_EQ((bits & CATEGORY_SPECIAL) != 0, row.special);
    EXPECT_EQ((bits & CATEGORY_SCOPE) != 0, row.scope);
  }
  // The rows have no column for list item and button scope, so these are checked by name; "ul"
  // must bound the first without bounding the default.
  EXPECT_TRUE(is_scope_boundary(SCOPE_LIST_ITEM, "ul", NS_HTML));
  EXPECT_FALSE(is_scope_boundary(SCOPE_DEFAULT, "ul", NS_HTML));
  EXPECT_TRUE(is_scope_boundary(SCOPE_BUTTON, "button", NS_HTML));
  EXPECT_TRUE(is_scope_boundary(SCOPE_DEFAULT, "select", NS_HTML));
  EXPECT_TRUE(is_formatting("nobr"));
  EXPECT_FALSE(is_formatting("span"));
}

TEST(ForeignNames, AdjustsCaseAndNamespaces) {
  EXPECT_EQ(adjust_svg_element_name("foreignobject"), "foreignObject");
  EXPECT_EQ(adjust_svg_element_name("feturbulence"), "feTurbulence");
  EXPECT_EQ(adjust_svg_element_name("circle"), "circle");
  EXPECT_EQ(adjust_svg_attribute_name("viewbox"), "viewBox");
  // The same attribute is left alone for SVG and changed for MathML, so the two adjustments must
  // stay separate.
  EXPECT_EQ(adjust_svg_attribute_name("definitionurl"), "definitionurl");
  EXPECT_EQ(adjust_mathml_attribute_name("definitionurl"), "definitionURL");
  ForeignAttribute href = adjust_foreign_attribute("xlink:href");
  EXPECT_EQ(href.ns, ATTR_NS_XLINK);
  EXPECT_EQ(href.local_name, "href");
  EXPECT_EQ(adjust_foreign_attribute("xmlns").ns, ATTR_NS_XMLNS);
  // A prefix is not enough to gain a namespace: "xmlns" gets one, "xmlns:foo" does not.
  EXPECT_EQ(adjust_foreign_attribute("xmlns:foo").ns, ATTR_NS_NONE);
}

}  // namespace
}  // namespace velk::html5
