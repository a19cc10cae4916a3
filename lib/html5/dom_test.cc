/*
 * Builds small trees through Document's calls and compares them with the text dump_tree makes of
 * them, so one expectation covers structure, text and attributes together. Each test has its own
 * Document, which owns the nodes it hands out, so the pointers are only borrowed and nothing is
 * freed by hand.
 */
#include "lib/html5/dom.h"

#include <gtest/gtest.h>

#include "lib/html5/tree_dump.h"

namespace velk::html5 {
namespace {

TEST(Document, MergesTextIntoTheAdjacentTextNode) {
  Document document;
  Node* p = document.create_element("p", NS_HTML, Position{});
  document.append_child(document.root(), p);
  document.insert_text(p, nullptr, "a", Position{});
  Node* b = document.create_element("b", NS_HTML, Position{});
  document.append_child(p, b);
  document.insert_text(b, nullptr, "x", Position{});
  // The text before <b> is no longer the newest in the buffer; it must move, not be clobbered.
  document.insert_text(p, b, "c", Position{});
  document.insert_text(p, nullptr, "d", Position{});
  // The last child of b is still the text node "x", so "y" joins it although "c" and "d" were
  // added elsewhere since.
  document.insert_text(b, nullptr, "y", Position{});
  EXPECT_EQ(dump_tree(document), "| <p>\n|   \"ac\"\n|   <b>\n|     \"xy\"\n|   \"d\"\n");
}

TEST(Document, AddsAttributesLateWithoutLosingEarlierOnes) {
  Document document;
  Node* html = document.create_element("html", NS_HTML, Position{});
  document.append_child(document.root(), html);
  document.add_attribute(html, ATTR_NS_NONE, "lang", "en", Position{});
  Node* body = document.create_element("body", NS_HTML, Position{});
  document.append_child(html, body);
  document.add_attribute(body, ATTR_NS_NONE, "id", "b", Position{});
  // By now body has an attribute too, so html's second one cannot simply follow its first in the
  // document's shared list, where an element's attributes are one run given by a start index and a
  // count.
  document.add_attribute(html, ATTR_NS_NONE, "dir", "ltr", Position{});
  ASSERT_NE(document.find_attribute(html, "lang"), nullptr);
  EXPECT_EQ(document.text(document.find_attribute(html, "dir")->value), "ltr");
  // The dump puts dir before lang although lang was added first, so its order is not source order.
  EXPECT_EQ(dump_tree(document),
            "| <html>\n|   dir=\"ltr\"\n|   lang=\"en\"\n|   <body>\n|     id=\"b\"\n");
}

TEST(Document, ClonesSubtreesAndRemovesChildren) {
  Document document;
  Node* div = document.create_element("div", NS_HTML, Position{});
  document.append_child(document.root(), div);
  Node* svg = document.create_element("svg", NS_SVG, Position{});
  document.add_attribute(svg, ATTR_NS_XLINK, "href", "#a", Position{});
  document.append_child(div, svg);
  document.insert_text(svg, nullptr, "t", Position{});
  document.append_child(div, document.create_comment("c", Position{}));
  // The clone has no parent, as append_child requires, and the original stays under the div.
  document.append_child(document.root(), document.clone_subtree(svg));
  document.remove_child(div->last_child);
  EXPECT_EQ(dump_tree(document),
            "| <div>\n|   <svg svg>\n|     xlink href=\"#a\"\n|     \"t\"\n"
            "| <svg svg>\n|   xlink href=\"#a\"\n|   \"t\"\n");
}

}  // namespace
}  // namespace velk::html5
