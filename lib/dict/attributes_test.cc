/*
 * Checks the attribute table and the routines that work on a node's attributes: lookup,
 * classification, version narrowing, merging of repeated attributes and anchors. Where a document
 * is needed, a TestDocument supplies it, nodes are built with element and add_attribute, and the
 * call under test then changes the attribute list, the options or the possible versions. Warnings
 * gather in the document until take returns them as one text, which is compared with the output of
 * prefixed. Names, counts and version masks are written out as literals, so a change to the table
 * has to be repeated here.
 */
#include "lib/dict/attributes.h"

#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "lib/dict/attribute_table.h"
#include "lib/dict/attribute_versions.h"
#include "lib/dict/test_document.h"
#include "lib/dict/tree_edits.h"

namespace velk {
namespace {

// Splits on newlines and rebuilds each line with its prefix, so a final newline in the input makes
// no difference. An empty string has no lines and gives an empty result, which is how a case says
// that no warning is expected.
std::string prefixed(const std::string& lines) {
  std::string expected;
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    expected += "line 2 column 3 - Warning: " + line + "\n";
  }
  return expected;
}

// Walks the table and looks each row up again by its own name, then pins the table's size and a
// few single rows.
TEST(AttributeTable, EveryRowIsFoundByItsName) {
  TestDocument test;
  std::set<std::string> names;
  for (const AttributeDef& row : attribute_table_rows()) {
    SCOPED_TRACE(row.name);
    names.insert(row.name);
    // Compares addresses, not contents: two rows with the same name could not both pass, because
    // one name leads to one row.
    EXPECT_EQ(attribute_def_by_name(&test.doc()->attribute_table, row.name), &row);
  }
  EXPECT_EQ(attribute_table_rows().size(), 162u);
  // A set drops duplicates, so the same 162 here as for the row count means that no name occurs
  // twice.
  EXPECT_EQ(names.size(), 162u);
  // The lookup is case-sensitive, so the upper-case spelling finds nothing, and a null name is
  // answered with null.
  EXPECT_EQ(attribute_def_by_name(&test.doc()->attribute_table, "HREF"), nullptr);
  EXPECT_EQ(attribute_def_by_name(&test.doc()->attribute_table, nullptr), nullptr);
  const AttributeDef* version = attribute_def_by_name(&test.doc()->attribute_table, "version");
  EXPECT_EQ(version->id, ATTR_VERSION);
  EXPECT_EQ(version->versions, 0x11fffu);
  // The id serves directly as the row index here, so rows must stand in the order of their ids.
  EXPECT_EQ(attribute_table_rows()[ATTR_XML_SPACE].versions, DT_XML);
  EXPECT_EQ(attribute_table_rows()[ATTR_URN].versions, DT_HTML20);
}

// Turns the table around: for each check routine, the names of the rows using it are collected and
// compared with the listed ones. A new attribute with a check has to be added to its list at the
// position it has in the table.
TEST(AttributeTable, EachValueCheckServesExactlyItsAttributes) {
  struct Case {
    ValueCheck check;
    const char* names;
  };
  // clang-format off
  const Case cases[] = {
      {validate_uri,       "background cite classid codebase data datasrc href longdesc lowsrc profile src usemap"},
      {validate_action,    "action"},
      {validate_align,     "align"},
      {validate_valign,    "valign"},
      {validate_color,     "alink bgcolor bordercolor color link text vlink"},
      {validate_boolean,   "border checked compact declare defer disabled ismap multiple nohref noresize noshade nowrap readonly selected showgrid showgridx showgridy"},
      {validate_number,    "bottommargin colspan datapagesize framespacing gridx gridy hspace leftmargin marginheight marginwidth maxlength rbspan rightmargin rows rowspan size span start tabindex topmargin vspace"},
      {validate_length,    "cellpadding cellspacing charoff height width"},
      {validate_clear,     "clear"},
      {validate_dir,       "dir"},
      {validate_lang,      "hreflang lang xml:lang"},
      {validate_id,        "id"},
      {validate_name,      "name"},
      {validate_method,    "method"},
      {validate_scope,     "scope"},
      {validate_scrolling, "scrolling"},
      {validate_shape,     "shape"},
      {validate_target,    "target"},
      {validate_type,      "type"},
      {validate_valuetype, "valuetype"},
      {validate_script,    "onafterupdate onbeforeunload onbeforeupdate onblur onchange onclick ondataavailable ondatasetchanged ondatasetcomplete ondblclick onerrorupdate onfocus onkeydown onkeypress onkeyup onload onmousedown onmousemove onmouseout onmouseover onmouseup onreset onrowenter onrowexit onselect onsubmit onunload"},
  };
  // clang-format on
  size_t checked = 0;
  // The names are joined with single spaces in table order, so a moved row fails the comparison
  // just as a missing one does.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    std::string names;
    for (const AttributeDef& row : attribute_table_rows()) {
      if (row.value_check == c.check) {
        names += names.empty() ? row.name : std::string(" ") + row.name;
        ++checked;
      }
    }
    EXPECT_EQ(names, c.names);
  }
  // Counts the rows that have some check, whichever it is. If a row used a routine without a case
  // above, it would be counted here but not in checked, and the two totals would differ.
  size_t with_check = 0;
  for (const AttributeDef& row : attribute_table_rows()) {
    with_check += row.value_check != nullptr ? 1 : 0;
  }
  EXPECT_EQ(checked, with_check);
}

// The predicates judge an attribute by its definition and not by its value. The unknown foo
// carries the same f() as onclick, yet it has no definition to classify it.
TEST(AttributePredicates, FollowTheValueCheckAndId) {
  TestDocument test;
  Node* a = test.element("a");
  Attribute* href = add_attribute(test.doc(), a, "href", "x");
  Attribute* onclick = add_attribute(test.doc(), a, "onclick", "f()");
  Attribute* onrowexit = add_attribute(test.doc(), a, "onrowexit", "f()");
  Attribute* unknown = add_attribute(test.doc(), a, "foo", "f()");
  // A null value makes a bare attribute, one written without an equals sign.
  Attribute* compact = add_attribute(test.doc(), a, "compact", nullptr);
  EXPECT_TRUE(is_uri_attribute(href));
  EXPECT_FALSE(is_uri_attribute(unknown));
  EXPECT_TRUE(is_script_attribute(onclick));
  EXPECT_TRUE(is_event_attribute(onclick));
  EXPECT_TRUE(is_event_attribute(onrowexit));
  EXPECT_FALSE(is_event_attribute(href));
  EXPECT_TRUE(is_boolean_attribute(compact));
  EXPECT_EQ(node_attribute_by_id(a, ATTR_ONCLICK), onclick);
  // Lookup by name also reaches attributes that have no definition, which a lookup by id could not
  // tell apart.
  EXPECT_EQ(node_attribute_by_name(a, "foo"), unknown);
  EXPECT_EQ(node_attribute_by_name(a, "bar"), nullptr);
  // The element name is added to the failure text, since the seven checks share one line.
  for (const char* name : {"a", "applet", "form", "frame", "iframe", "img", "map"}) {
    EXPECT_TRUE(element_takes_anchor(test.element(name))) << name;
  }
  EXPECT_FALSE(element_takes_anchor(test.element("p")));
}

// Each case takes one attribute on one element and checks the versions listed for the pair, the
// versions left after the examination, and the warnings. The two masks can differ: marquee with
// onclick lists 0, yet 0xffc remains possible and nothing is reported.
TEST(AttributeVersions, NarrowThePossibleVersionsByElement) {
  struct Case {
    const char* element;
    const char* attribute;
    const char* value;
    VersionSet listed;    // element_attribute_versions
    // The proprietary bits are in each expected mask because restrict_versions never clears them.
    // For p with align, the listed 0x6da therefore leaves 0x6da plus those bits. An unknown
    // attribute such as foo does not narrow at all, so 0xffff stays, while absmiddle on img leaves
    // nothing but the proprietary bits.
    VersionSet possible;  // possible_versions after examining
    const char* messages;
  };
  // clang-format off
  const Case cases[] = {
      {"p",       "align",   "left",      0x6da,  0x6da | DT_ALL_PROPRIETARY, ""},
      {"em",      "sdaform", "x",         0x1,    DT_HTML20 | DT_ALL_PROPRIETARY, ""},
      {"img",     "align",   "absmiddle", 0x6db,  DT_ALL_PROPRIETARY, "<img> proprietary attribute value \"absmiddle\"\n"},
      {"td",      "align",   "char",      0x1ffe, 0x1ffe | DT_ALL_PROPRIETARY, ""},
      {"p",       "align",   "char",      0x6da,  0x6da | DT_ALL_PROPRIETARY, "<p> attribute \"align\" has invalid value \"char\"\n"},
      {"a",       "name",    "n",         0x7ff,  0x7ff | DT_ALL_PROPRIETARY, ""},
      {"img",     "name",    "n",         0x6e0,  0x6e0 | DT_ALL_PROPRIETARY, ""},
      {"html",    "xmlns",   "x",         0x1f00, 0x1f00 | DT_ALL_PROPRIETARY, ""},
      {"p",       "xmlns",   "x",         0x1800, 0x1800 | DT_ALL_PROPRIETARY, ""},
      {"div",     "onclick", "f()",       0xffc,  0xffc | DT_ALL_PROPRIETARY, ""},
      {"br",      "onclick", "f()",       0,      DT_ALL_PROPRIETARY, "<br> proprietary attribute \"onclick\"\n"},
      {"p",       "foo",     "x",         0,      0xffff, "<p> proprietary attribute \"foo\"\n"},
      {"img",     "lowsrc",  "x",         0,      DT_ALL_PROPRIETARY, "<img> proprietary attribute \"lowsrc\"\n"},
      {"marquee", "onclick", "f()",       0,      0xffc | DT_ALL_PROPRIETARY, ""},
      {"marquee", "foo",     "x",         0,      0xffff, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + c.attribute);
    // Narrowing cannot be undone within a document, so each case needs a new one; a shared
    // document would carry the limits of the earlier cases along.
    TestDocument test;
    Node* element = test.element(c.element);
    Attribute* attr = add_attribute(test.doc(), element, c.attribute, c.value);
    // An attribute missing from the table has no definition, and id 0 stands in for it; the
    // expected result is then an empty set.
    EXPECT_EQ(element_attribute_versions(element, attr->attr_def ? uint32_t{attr->attr_def->id} : 0u),
              c.listed);
    examine_attribute(test.doc(), element, attr);
    EXPECT_EQ(test.possible_versions(), c.possible);
    EXPECT_EQ(test.take(), prefixed(c.messages));
  }
}

// With the option on, the attributes at both ends of the list are removed and the middle one
// stays, so both the head and the last link have to be repaired. The warnings are still given for
// what was dropped.
TEST(AttributeExamination, DropsProprietaryAttributesWhenAsked) {
  TestDocument test;
  option_set_int(test.doc(), OPT_DROP_PROPRIETARY_ATTRIBUTES, 1);
  Node* br = test.element("br");
  add_attribute(test.doc(), br, "onclick", "f()");
  add_attribute(test.doc(), br, "clear", "all");
  // Unknown and bare at once, so its warning has to be produced without a value to work with.
  add_attribute(test.doc(), br, "foo", nullptr);
  examine_node_attributes(test.doc(), br);
  EXPECT_EQ(test.take(), prefixed("<br> proprietary attribute \"onclick\"\n"
                                  "<br> proprietary attribute \"foo\""));
  // Stops the test here if the list came out empty, as the next two lines dereference its head.
  ASSERT_NE(br->attr_list, nullptr);
  EXPECT_STREQ(attribute_name(br->attr_list), "clear");
  EXPECT_EQ(br->attr_list->next_attr, nullptr);
}

// Examining xml:lang marks the document as XHTML in both runs, but the output options follow only
// while HTML output has not been asked for. Examining an attribute can therefore change options
// that later code reads.
TEST(AttributeExamination, XmlAttributesSwitchTheOutputToXhtml) {
  for (bool output_html : {false, true}) {
    SCOPED_TRACE(output_html);
    TestDocument test;
    option_set_int(test.doc(), OPT_OUTPUT_HTML, output_html ? 1 : 0);
    Node* html = test.element("html");
    examine_attribute(test.doc(), html, add_attribute(test.doc(), html, "xml:lang", "en"));
    EXPECT_TRUE(test.lexer()->xhtml_doctype_seen);
    EXPECT_EQ(option_get_bool(test.doc(), OPT_OUTPUT_XHTML), !output_html);
    EXPECT_EQ(option_get_bool(test.doc(), OPT_OUTPUT_XML), !output_html);
  }
}

// Three class attributes with a style among them show what is kept and where. Keeping the last
// gives style then class=c, keeping the first gives class=a then style, and joining gathers a b c
// at the place of the first. Two of the three are merged away, hence two warnings per case.
TEST(RepeatedAttributes, AreJoinedOrKeptByTheOptions) {
  struct Case {
    const char* name;
    OptionId option;
    int value;
    const char* expected;  // the remaining attributes, name=value
    const char* messages;
  };
  // clang-format off
  const Case cases[] = {
      {"class keep-last",  OPT_REPEATED_ATTRIBUTES, 1, "style=x:1 class=c", "<p> dropping value \"a\" for repeated attribute \"class\"\n<p> dropping value \"b\" for repeated attribute \"class\""},
      {"class keep-first", OPT_REPEATED_ATTRIBUTES, 0, "class=a style=x:1", "<p> dropping value \"b\" for repeated attribute \"class\"\n<p> dropping value \"c\" for repeated attribute \"class\""},
      {"class joined",     OPT_JOIN_CLASSES,        1, "class=a b c style=x:1", "<p> joining values of repeated attribute \"class\"\n<p> joining values of repeated attribute \"class\""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDocument test;
    option_set_int(test.doc(), c.option, c.value);
    Node* p = test.element("p");
    add_attribute(test.doc(), p, "class", "a");
    add_attribute(test.doc(), p, "class", "b");
    // Placed between the repeats, so that they are not all neighbours and the order of the result
    // shows which node survived.
    add_attribute(test.doc(), p, "style", "x:1");
    add_attribute(test.doc(), p, "class", "c");
    merge_repeated_attributes(test.doc(), p);
    std::string remaining;
    for (Attribute* attr = p->attr_list; attr != nullptr; attr = attr->next_attr) {
      // Appending a null value to a string is undefined, so the cases here give each attribute a
      // value.
      remaining += std::string(remaining.empty() ? "" : " ") + attribute_name(attr) + "=" + attr->attr_value;
    }
    EXPECT_EQ(remaining, c.expected);
    EXPECT_EQ(test.take(), prefixed(c.messages));
  }
}

// No option is set, so styles are joined by default. The separator depends on how the first value
// ends: a:1; needs just a space, a:1 gets a semicolon and a space, and an empty value gets
// nothing. If the first value uses braces, the second is wrapped in braces too.
TEST(RepeatedAttributes, StylesJoinAsDeclarations) {
  struct Case {
    const char* first;
    const char* second;
    const char* joined;
  };
  const Case cases[] = {
      {"a:1;", "b:2", "a:1; b:2"},
      {"a:1", "b:2", "a:1; b:2"},
      {"", "b:2", "b:2"},
      {"p { a:1 }", "b:2", "p { a:1 } { b:2 }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    TestDocument test;
    Node* p = test.element("p");
    add_attribute(test.doc(), p, "style", c.first);
    add_attribute(test.doc(), p, "style", c.second);
    merge_repeated_attributes(test.doc(), p);
    ASSERT_NE(p->attr_list, nullptr);
    EXPECT_EQ(p->attr_list->next_attr, nullptr);
    EXPECT_STREQ(p->attr_list->attr_value, c.joined);
  }
}

// The first two values can be joined, but the third attribute is bare and has no text to add. The
// last one then wins: the joined a b goes, and the bare class stands before id. The attribute
// being compared is thus removed in the middle of the walk, after a join has already changed the
// list.
TEST(RepeatedAttributes, KeepLastAfterAJoinNeverRevisitsARemovedAttribute) {
  TestDocument test;
  option_set_int(test.doc(), OPT_JOIN_CLASSES, 1);
  Node* p = test.element("p");
  add_attribute(test.doc(), p, "class", "a");
  add_attribute(test.doc(), p, "class", "b");
  add_attribute(test.doc(), p, "class", nullptr);
  add_attribute(test.doc(), p, "id", "x");
  merge_repeated_attributes(test.doc(), p);
  ASSERT_NE(p->attr_list, nullptr);
  EXPECT_STREQ(attribute_name(p->attr_list), "class");
  // Null proves that the bare attribute survived and not the joined one.
  EXPECT_EQ(p->attr_list->attr_value, nullptr);
  EXPECT_STREQ(attribute_name(p->attr_list->next_attr), "id");
}

// Anchor names are compared without regard to case, and the first element to claim a name keeps
// it. An id and a name on the same element may agree, so only the div is reported.
TEST(Anchors, DuplicatesAreFoundIgnoringCase) {
  TestDocument test;
  Node* first = test.element("p");
  Node* second = test.element("div");
  Node* a = test.element("a");
  validate_id(test.doc(), first, add_attribute(test.doc(), first, "id", "Top"));
  validate_id(test.doc(), second, add_attribute(test.doc(), second, "id", "tOP"));
  validate_id(test.doc(), a, add_attribute(test.doc(), a, "id", "end"));
  validate_name(test.doc(), a, add_attribute(test.doc(), a, "name", "END"));
  EXPECT_EQ(test.take(), "line 2 column 3 - Warning: <div> anchor \"tOP\" already defined\n");
  EXPECT_EQ(anchor_owner(test.doc(), "TOP"), first);
  EXPECT_EQ(anchor_owner(test.doc(), "end"), a);
  drop_node_anchor(test.doc(), first);
  // The refused tOP of the div was not stored either, otherwise it would turn up here once the p
  // is gone.
  EXPECT_EQ(anchor_owner(test.doc(), "top"), nullptr);
  drop_node_anchor(test.doc(), a);
  // Both the id and the name of this element were validated, and after a single drop the name
  // still leads to it.
  EXPECT_EQ(anchor_owner(test.doc(), "end"), a);
  drop_all_anchors(test.doc());
  EXPECT_EQ(anchor_owner(test.doc(), "end"), nullptr);
  EXPECT_TRUE(test.doc()->attribute_table.anchors.empty());
}

}  // namespace
}  // namespace velk
