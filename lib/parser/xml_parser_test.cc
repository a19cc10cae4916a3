#include "lib/parser/xml_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/dict/elements.h"
#include "lib/io/mem.h"
#include "lib/dict/xml_space.h"
#include "lib/parser/parse_fixture.h"

namespace velk {
namespace {

struct XmlCase {
  const char* input;
  const char* tree;
  const char* diagnostics;
};

void check_xml_cases(const std::vector<XmlCase>& cases) {
  for (const XmlCase& c : cases) {
    SCOPED_TRACE(c.input);
    ParseFixture f;
    f.open(c.input);
    build_xml_document(f.doc());
    EXPECT_EQ(f.dump(&f.doc()->tree), c.tree);
    EXPECT_EQ(f.take_diagnostics(), c.diagnostics);
    EXPECT_TRUE(verify_tree_links(&f.doc()->tree));
  }
}

TEST(XmlParser, NestsAsTheTagsSay) {
  check_xml_cases({
      {"<Feed><Item a=\"1\">x</Item><item/></Feed>",
       "<Feed>\n  <Item a=\"1\">\n    \"x\"\n  <item/>\n", ""},
      // No element rules: a p may hold a p, an li stands anywhere.
      {"<p><p>x</p><li/></p>", "<p>\n  <p>\n    \"x\"\n  <li/>\n", ""},
      {"<a/><b>y</b>", "<a/>\n<b>\n  \"y\"\n", ""},
      {"<a><!--c--><?pi x?><![CDATA[ <z> ]]></a>",
       "<a>\n  <!--c-->\n  node 3 \" x\"\n  node 8 \" <z> \"\n", ""},
  });
}

TEST(XmlParser, RepairsEndTagsAndReportsThem) {
  check_xml_cases({
      // Names match case-sensitively; a stray end tag closes nothing.
      {"<a><b>x</B>y</b></a>", "<a>\n  <b>\n    \"x\"\n    \"y\"\n",
       "line 1 column 8 - Error: unexpected </B> in <b>\n"},
      {"<a><b>x</a></b>z</a>", "<a>\n  <b>\n    \"x\"\n  \"z\"\n",
       "line 1 column 8 - Error: unexpected </a> in <b>\n"},
      // An element left open simply ends with the input.
      {"<a><b>x", "<a>\n  <b>\n    \"x\"\n", ""},
      {"</x><a/>", "<a/>\n", "line 1 column 1 - Warning: unexpected </x>\n"},
      {"hi <a/> there", "<a/>\n",
       "line 1 column 1 - Warning: discarding unexpected plain text\n"
       "line 1 column 9 - Warning: discarding unexpected plain text\n"},
  });
}

TEST(XmlParser, PlacesDeclarationsAndDoctypes) {
  check_xml_cases({
      {"<!DOCTYPE a><!DOCTYPE b><a/>", "<!DOCTYPE a>\n<a/>\n",
       "line 1 column 13 - Warning: discarding unexpected <!DOCTYPE>\n"},
      // A declaration goes first in the document, once; a doctype inside an element and a
      // malformed one are dropped, and the element goes on.
      {"<a><?xml version=\"1.0\"?><!DOCTYPE a><!DOCTYPE>x</a><?xml version=\"1.1\"?>",
       "node 13 \"\"\n<a>\n  \"x\"\n",
       "line 1 column 25 - Warning: discarding unexpected <!DOCTYPE>\n"
       "line 1 column 37 - Warning: discarding malformed <!DOCTYPE>\n"
       "line 1 column 52 - Warning: discarding unexpected XML declaration\n"},
  });
}

TEST(XmlParser, AddsTheDeclarationWhenAsked) {
  ParseFixture f;
  f.set_option(OPT_ADD_XML_DECL, 1);
  f.open("<!--c--><a/>");
  build_xml_document(f.doc());
  EXPECT_EQ(f.dump(&f.doc()->tree), "node 13 \"\"\n<!--c-->\n<a/>\n");
  const Node* decl = f.doc()->tree.first_child;
  ASSERT_NE(find_attribute(decl, "version"), nullptr);
  EXPECT_STREQ(find_attribute(decl, "version")->attr_value, "1.0");
}

TEST(XmlParser, CollapsesOrdinarySpace) {
  check_xml_cases({
      // The space next to an element stays; the one at either edge of the content goes.
      {"<p>  a  <b> b </b>  c  </p>", "<p>\n  \"a \"\n  <b>\n    \"b\"\n  \" c\"\n", ""},
      // Ending the input, the space after a stray end tag goes like any other.
      {"<t>One</T>\n</d>\n", "<t>\n  \"One\"\n",
       "line 1 column 7 - Error: unexpected </T> in <t>\n"
       "line 2 column 1 - Error: unexpected </d> in <t>\n"},
      // Between elements only, spaces are layout and are dropped.
      {"<a>\n  <b/>\n  <!--c-->\n  <c> </c>\n</a>", "<a>\n  <b/>\n  <!--c-->\n  <c>\n", ""},
  });
}

TEST(XmlParser, KeepsPreservedSpace) {
  check_xml_cases({
      {"<a xml:space=\"preserve\">  x  <b xml:space=\"default\"> y\n </b>\n</a>",
       "<a xml:space=\"preserve\">\n  \"  x  \"\n  <b xml:space=\"default\">\n    \" y\n \"\n"
       "  \"\n\"\n",
       ""},
      {"<x><xsl:text> t </xsl:text></x>", "<x>\n  <xsl:text>\n    \" t \"\n", ""},
      {"<pre>  p  </pre>", "<pre>\n  \"  p  \"\n", ""},
  });
}

TEST(XmlParser, NestsDeepWithoutRecursion) {
  constexpr int kDepth = 100000;
  std::string text;
  for (int i = 0; i < kDepth; ++i) {
    text += "<e>";
  }
  text += "x";
  ParseFixture f;
  f.open(text);
  build_xml_document(f.doc());
  int depth = 0;
  const Node* node = f.doc()->tree.first_child;
  for (; node != nullptr && node->node_type == NODE_START_TAG; node = node->first_child) {
    ++depth;
  }
  EXPECT_EQ(depth, kDepth);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(f.text_of(node), "x");
  EXPECT_TRUE(verify_tree_links(&f.doc()->tree));
}

TEST(XmlPreservesSpace, ByAttributeAndName) {
  struct Case {
    const char* input;
    bool preserves;
  };
  const Case cases[] = {
      {"<a xml:space=\"preserve\"/>", true},
      {"<a xml:space=\"PRESERVE\"/>", true},
      {"<a xml:space=\"default\"/>", false},
      {"<a xml:space/>", false},
      {"<pre xml:space=\"default\"/>", false},
      {"<pre/>", true},
      {"<listing/>", true},
      {"<PRE/>", false},
      {"<script/>", false},
      {"<XSL:Text/>", true},
      {"<a/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ParseFixture f;
    f.open(c.input);
    build_xml_document(f.doc());
    ASSERT_NE(f.doc()->tree.first_child, nullptr);
    EXPECT_EQ(xml_preserves_space(f.doc(), f.doc()->tree.first_child), c.preserves);
  }
}

TEST(XmlPreservesSpace, ByHtmlDefinition) {
  // HTML input printed as XHTML: script and style keep their space by definition.
  ParseFixture f;
  f.open("");
  for (const char* name : {"script", "style", "pre"}) {
    SCOPED_TRACE(name);
    Node* node = make_node(nullptr);
    node->node_type = NODE_START_TAG;
    set_tag_name(node, name);
    bind_element_def(f.doc(), node);
    EXPECT_TRUE(xml_preserves_space(f.doc(), node));
    release_tag_name(node);
    mem_release(node);
  }
}

}  // namespace
}  // namespace velk
