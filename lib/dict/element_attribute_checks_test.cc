/*
 * Runs the element-specific checks on small elements and compares the attributes left behind and
 * the warnings given. The table-driven cases go through run_element_checks, which sets at most one
 * option, builds the element, calls the check found in its definition and compares both results as
 * text. Tests that look at help flags or possible versions instead have loops of their own. Each
 * case gets a new TestDocument, since options, flags and versions stay with the document.
 */
#include "lib/dict/element_attribute_checks.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "lib/dict/attributes.h"
#include "lib/dict/test_document.h"
#include "lib/dict/tree_edits.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

// Without any lines the result is empty, so an empty message text in a case demands that nothing
// was reported.
std::string prefixed(const std::string& lines) {
  std::string expected;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    expected += "line 2 column 3 - Warning: " + line + "\n";
  }
  return expected;
}

// Writes the list in its current order as name=value pairs. A bare attribute shows as (none),
// which keeps it apart from an empty value: alt= and alt=(none) are different results.
std::string attributes_of(const Node* node) {
  std::string text;
  for (const Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    text += std::string(text.empty() ? "" : " ") + attribute_name(attr) + "=" +
            (attr->attr_value != nullptr ? attr->attr_value : "(none)");
  }
  return text;
}

// One row of a table: the element to build, an option to set first, and the two texts expected
// afterwards.
struct ElementCase {
  const char* label;
  const char* element;
  // Pairs left out of the initialiser are null, and an element with fewer than three attributes
  // relies on that.
  const char* attributes[3][2];  // name, value ("" marks the end; null value: bare)
  // OPT_UNKNOWN leaves the options at their defaults, provided option_text is null.
  OptionId option;
  int option_value;
  const char* option_text;  // for string options
  const char* expected_attributes;
  const char* messages;
};

// The count is passed separately because an array decays to a pointer in the call.
void run_element_checks(const ElementCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const ElementCase& c = cases[i];
    SCOPED_TRACE(c.label);
    TestDocument test;
    // A text takes precedence, so option_value is ignored in a row that has one.
    if (c.option_text != nullptr) {
      option_set_text(test.doc(), c.option, c.option_text);
    } else if (c.option != OPT_UNKNOWN) {
      option_set_int(test.doc(), c.option, c.option_value);
    }
    Node* element = test.element(c.element);
    for (const auto& attr : c.attributes) {
      // Skips unused slots, whether null or empty, and does not stop at the first of them.
      if (attr[0] != nullptr && attr[0][0] != '\0') {
        add_attribute(test.doc(), element, attr[0], attr[1]);
      }
    }
    // Calls through the definition and not by function name, so the link from element to check is
    // tested as well. An element without a check cannot be used here, as the pointer would be
    // null.
    element->element_def->attribute_check(test.doc(), element);
    EXPECT_EQ(attributes_of(element), c.expected_attributes);
    EXPECT_EQ(test.take(), prefixed(c.messages));
  }
}

// Shows which attributes can stand in for others. A datafld replaces src, at the price of its own
// proprietary warning; nohref replaces href; an empty alt and a bare action count as present. With
// the accessibility check on, an image lacking alt and usemap passes in silence. In the alt-text
// case the warning appears although the attribute is filled in.
TEST(ElementChecks, ImagesAreasTablesFormsAndMeta) {
  // clang-format off
  const ElementCase cases[] = {
      {"img complete", "img", {{"src", "a.png"}, {"alt", "A"}}, OPT_UNKNOWN, 0, nullptr, "src=a.png alt=A", ""},
      {"img without alt", "img", {{"src", "a.png"}}, OPT_UNKNOWN, 0, nullptr, "src=a.png", "<img> lacks \"alt\" attribute"},
      {"img alt-text", "img", {{"src", "a.png"}}, OPT_ALT_TEXT, 0, "picture", "src=a.png alt=picture", "<img> lacks \"alt\" attribute"},
      {"img datafld", "img", {{"datafld", "f"}, {"alt", ""}}, OPT_UNKNOWN, 0, nullptr, "datafld=f alt=", "<img> proprietary attribute \"datafld\""},
      {"img no src", "img", {{"alt", "A"}}, OPT_UNKNOWN, 0, nullptr, "alt=A", "<img> lacks \"src\" attribute"},
      {"img ismap", "img", {{"src", "a"}, {"alt", "A"}, {"ismap", nullptr}}, OPT_UNKNOWN, 0, nullptr, "src=a alt=A ismap=(none)", "<img> lacks \"ismap\" attribute"},
      {"img access", "img", {{"src", "a"}, {"ismap", nullptr}}, OPT_ACCESSIBILITY_CHECK, 1, nullptr, "src=a ismap=(none)", ""},
      {"area", "area", {{"shape", "rect"}}, OPT_UNKNOWN, 0, nullptr, "shape=rect", "<area> lacks \"alt\" attribute\n<area> lacks \"href\" attribute"},
      {"area nohref", "area", {{"nohref", nullptr}, {"alt", "x"}}, OPT_UNKNOWN, 0, nullptr, "nohref=(none) alt=x", ""},
      {"table", "table", {{"border", nullptr}}, OPT_UNKNOWN, 0, nullptr, "border=(none)", "<table> lacks \"summary\" attribute"},
      {"table xml", "table", {{"border", nullptr}, {"summary", "s"}}, OPT_OUTPUT_XML, 1, nullptr, "border=1 summary=s", ""},
      {"form", "form", {{"method", "get"}}, OPT_UNKNOWN, 0, nullptr, "method=get", "<form> lacks \"action\" attribute"},
      {"form bare action", "form", {{"action", nullptr}}, OPT_UNKNOWN, 0, nullptr, "action=(none)", ""},
      {"meta", "meta", {{"name", "k"}}, OPT_UNKNOWN, 0, nullptr, "name=k", "<meta> lacks \"content\" attribute"},
      {"html", "html", {{"onclick", "f()"}}, OPT_UNKNOWN, 0, nullptr, "onclick=f()", "<html> proprietary attribute \"onclick\""},
  };
  // clang-format on
  run_element_checks(cases, std::size(cases));
}

// Each element is built without attributes, so its text is certainly missing. At level 0 exactly
// one help flag has to be set, and at level 1 none.
TEST(ElementChecks, MissingTextsSetTheHelpFlagsOnlyWithoutTheChecker) {
  struct Case {
    const char* element;
    uint32_t flag;
  };
  const Case cases[] = {
      {"img", HELP_IMG_ALT}, {"area", HELP_AREA_ALT}, {"table", HELP_TABLE_SUMMARY}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    for (int level : {0, 1}) {
      TestDocument test;
      option_set_int(test.doc(), OPT_ACCESSIBILITY_CHECK, level);
      Node* element = test.element(c.element);
      element->element_def->attribute_check(test.doc(), element);
      // Compares the whole word and not one bit, so a flag set by mistake for another element also
      // fails.
      EXPECT_EQ(test.doc()->access_help, level == 0 ? c.flag : 0u);
    }
  }
}

// Type is inserted when it can be derived and reported as missing when it cannot, as for tcl. An
// empty type on style is replaced in place: the result holds one type and not two. For link, the
// rel has to match in full, though in any case, so StyleSheet gets a type and "alternate
// stylesheet" does not.
TEST(ElementChecks, ScriptsStylesAndLinksGetTheirType) {
  // clang-format off
  const ElementCase cases[] = {
      {"script bare", "script", {}, OPT_UNKNOWN, 0, nullptr, "type=text/javascript", "<script> inserting \"type\" attribute"},
      {"script typed", "script", {{"type", "x"}}, OPT_UNKNOWN, 0, nullptr, "type=x", ""},
      {"script JavaScript1.2", "script", {{"language", "JavaScript1.2"}}, OPT_UNKNOWN, 0, nullptr, "language=JavaScript1.2 type=text/javascript", "<script> inserting \"type\" attribute"},
      {"script jscript", "script", {{"language", "JScript"}}, OPT_UNKNOWN, 0, nullptr, "language=JScript type=text/javascript", "<script> inserting \"type\" attribute"},
      {"script VBSCRIPT", "script", {{"language", "VBSCRIPT"}}, OPT_UNKNOWN, 0, nullptr, "language=VBSCRIPT type=text/vbscript", "<script> inserting \"type\" attribute"},
      {"script tcl", "script", {{"language", "tcl"}}, OPT_UNKNOWN, 0, nullptr, "language=tcl", "<script> lacks \"type\" attribute"},
      {"style bare", "style", {}, OPT_UNKNOWN, 0, nullptr, "type=text/css", "<style> inserting \"type\" attribute"},
      {"style empty type", "style", {{"type", ""}}, OPT_UNKNOWN, 0, nullptr, "type=text/css", "<style> inserting \"type\" attribute"},
      {"style typed", "style", {{"type", "text/x"}}, OPT_UNKNOWN, 0, nullptr, "type=text/x", ""},
      {"link stylesheet", "link", {{"rel", "StyleSheet"}, {"href", "a.css"}}, OPT_UNKNOWN, 0, nullptr, "rel=StyleSheet href=a.css type=text/css", "<link> inserting \"type\" attribute"},
      {"link alternate", "link", {{"rel", "alternate stylesheet"}}, OPT_UNKNOWN, 0, nullptr, "rel=alternate stylesheet", ""},
      {"link typed", "link", {{"rel", "stylesheet"}, {"type", "text/css"}}, OPT_UNKNOWN, 0, nullptr, "rel=stylesheet type=text/css", ""},
  };
  // clang-format on
  run_element_checks(cases, std::size(cases));
}

// The align attribute itself limits a caption to 0x6da. On top of that, left keeps just the
// transitional versions, while top takes away HTML 3.2 and gives 0x6d8. An invalid value is
// reported and an empty one is not, but neither narrows any further.
TEST(ElementChecks, CaptionAlignmentNarrowsTheVersions) {
  struct Case {
    const char* align;
    VersionSet possible;
    const char* messages;
  };
  const Case cases[] = {
      {"LEFT", DT_ALL_TRANSITIONAL | DT_ALL_PROPRIETARY, ""},
      {"top", 0x6d8 | DT_ALL_PROPRIETARY, ""},
      {"middle", 0x6da | DT_ALL_PROPRIETARY,
       "<caption> attribute \"align\" has invalid value \"middle\""},
      {"", 0x6da | DT_ALL_PROPRIETARY, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    TestDocument test;
    option_set_int(test.doc(), OPT_LOWER_LITERALS, 0);
    Node* caption = test.element("caption");
    add_attribute(test.doc(), caption, "align", c.align);
    // Examines the attributes as part of its work, so the masks below combine the limits of the
    // attribute with those of its value.
    verify_caption(test.doc(), caption);
    EXPECT_EQ(test.possible_versions(), c.possible);
    EXPECT_EQ(test.take(), prefixed(c.messages));
  }
}

}  // namespace
}  // namespace velk
