/*
 * Runs HTML strings through build_html5_document and checks what is left in doc_: the body's shape
 * as printed text, the definition bound to an element, the diagnostics and the doctype. Every
 * parse goes through parse_html5, and the lookups and dumps after it read the tree of that latest
 * parse. Tests that try many inputs loop over a table or generated strings and name the current
 * case with SCOPED_TRACE.
 */
#include "lib/parser/html5_document.h"

#include <string>

#include <gtest/gtest.h>

#include "lib/context/landmarks.h"
#include "lib/dict/elements.h"
#include "lib/html5/input_preprocess.h"
#include "lib/parser/parse_fixture.h"

namespace velk {
namespace {

class Html5Document : public ::testing::Test, public ParseFixture {
 protected:
  // Some tests call this many times in one body, so open must come first: the builder expects a
  // fresh tree and lexer, not those of the previous case.
  void parse_html5(const std::u32string& text) {
    open("");
    build_html5_document(doc_, html5::encode_utf8(text));
  }
  // Returns the first element of that name in document order, or null. The walk follows child,
  // sibling and parent links instead of recursing, so nesting depth costs no stack.
  const Node* find(const char* name) const {
    for (const Node* node = doc_->tree.first_child; node != nullptr;) {
      if (is_element_node(node) && std::string(node_name(node)) == name) {
        return node;
      }
      if (node->first_child != nullptr) {
        node = node->first_child;
        continue;
      }
      // With a subtree finished, climb to the nearest node that has a next sibling; climbing past
      // the root leaves null, which ends the outer loop too.
      while (node != nullptr && node->next_sibling == nullptr) {
        node = node->parent_node;
      }
      node = node != nullptr ? node->next_sibling : nullptr;
    }
    return nullptr;
  }
};

// The input is body markup only, since the loop puts a doctype and title before it. The expected
// dump indents two spaces per level, quotes text and shows no end tags.
struct TreeCase {
  const char* name;
  std::u32string input;
  const char* body;
};

// The standard's tree, with the white space the printer replaces by its own line breaks
// gone from the edges of blocks.
TEST_F(Html5Document, ConvertsTheStandardsTree) {
  // In the first case </b> arrives while <i> is open, so "3" stays in the inner i and a second i,
  // outside the b, takes "4". In the second, x may not stand directly in a table and moves before
  // it.
  const TreeCase cases[] = {
      {"adoption agency", U"<p>1<b>2<i>3</b>4</i>5",
       "<p>\n  \"1\"\n  <b>\n    \"2\"\n    <i>\n      \"3\"\n  <i>\n    \"4\"\n  \"5\"\n"},
      {"foster parenting", U"<table>x<tr><td>c</table>",
       "\"x\"\n<table>\n  <tbody>\n    <tr>\n      <td>\n        \"c\"\n"},
      {"foreign names and attributes",
       U"<svg viewBox='0 0 1 1'><foreignobject><use xlink:href='#a'/></foreignobject></svg>",
       "<svg viewBox=\"0 0 1 1\">\n  <foreignObject>\n    <use xlink:href=\"#a\">\n"},
      {"template contents", U"<p>x</p><template><td>a</td></template>",
       "<p>\n  \"x\"\n<template>\n  <td>\n    \"a\"\n"},
      {"white space", U"<div>\n  <p> one  two </p>\n  <b>x</b> <i>y</i>\n</div>",
       "<div>\n  <p>\n    \"one two\"\n  <b>\n    \"x\"\n  \" \"\n  <i>\n    \"y\"\n"},
      // Long text is scanned a word at a time: runs at and across the edges of words.
      {"long white space", U"<p>abcdefg\t\thijklmnop qrstuvwxyz01234567\n\n89 \x01 end  </p>",
       "<p>\n  \"abcdefg hijklmnop qrstuvwxyz01234567 89 \x01 end\"\n"},
      {"preformatted and raw text",
       U"<pre>\n\n a  b </pre><script>\nx  =  1\n</script><iframe> <p>  x </iframe>",
       "<pre>\n  \"\n a  b \"\n<script>\n  \"\nx  =  1\n\"\n<iframe>\n  \" <p>  x \"\n"},
      {"void and custom", U"<my-el a>t</my-el><source><br>",
       "<my-el a=\"\">\n  \"t\"\n<source>\n<br>\n"},
  };
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    parse_html5(U"<!DOCTYPE html><title>t</title>" + c.input);
    EXPECT_EQ(dump_body(), c.body);
  }
}

// The scan skips a word of eight bytes at a time: a run of white space must shrink to one
// space wherever in the word (or across two words) it starts, whatever it begins with.
TEST_F(Html5Document, CollapsesWhiteSpaceAtEveryOffsetInAWord) {
  // Two of these runs do not start with a plain space, and a lone form feed must become a space as
  // well.
  const std::u32string runs[] = {U"  ", U" \n", U"\n ", U" \t ", U"\r\n", U"\f"};
  for (const std::u32string& run : runs) {
    // Seventeen consecutive starts reach every position in an eight-byte word, however the text is
    // aligned. Zero is left out because white space at a block's edge is dropped, not shrunk.
    for (size_t offset = 1; offset < 18; ++offset) {
      const std::u32string before(offset, U'a');
      SCOPED_TRACE(html5::encode_utf8(before + run));
      parse_html5(U"<!DOCTYPE html><title>t</title><p>" + before + run + U"bcdefghijklmnop</p>");
      EXPECT_EQ(dump_body(), "<p>\n  \"" + html5::encode_utf8(before) + " bcdefghijklmnop\"\n");
    }
  }
}

struct BindingCase {
  const char* name;
  ElementId id;
  ContentFlags flags;  // flags the definition must have
};

TEST_F(Html5Document, BindsEveryElementToADefinition) {
  // The only style element here is inside the svg, so find("style") cannot return an HTML one.
  parse_html5(
      U"<!DOCTYPE html><title>t</title><section><p><mark>m</mark><x-y>c</x-y><foo>u</foo>"
      U"<track><svg><title>s</title><style>s</style></svg>");
  const BindingCase cases[] = {
      {"p", TAG_P, CONTENT_BLOCK},
      {"section", TAG_UNKNOWN, CONTENT_BLOCK | CONTENT_USER_DECLARED},
      {"mark", TAG_UNKNOWN, CONTENT_INLINE},
      {"x-y", TAG_UNKNOWN, CONTENT_INLINE},
      {"foo", TAG_UNKNOWN, CONTENT_INLINE},
      {"track", TAG_UNKNOWN, CONTENT_EMPTY},
      {"svg", TAG_UNKNOWN, CONTENT_INLINE},
      {"style", TAG_UNKNOWN, CONTENT_INLINE},  // SVG's, not HTML's raw-text style
  };
  for (const BindingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Node* node = find(c.name);
    // A failed ASSERT leaves the whole test, so the pointer is never followed when null, but later
    // cases do not run.
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->element_def, nullptr);
    EXPECT_EQ(node->element_def->id, c.id);
    // Masking allows extra flags: foo's definition is user-declared as well as inline, yet only
    // CONTENT_INLINE is asked for.
    EXPECT_EQ(node->element_def->content_flags & c.flags, c.flags);
  }
}

TEST_F(Html5Document, ReportsParseErrorsAndAMissingTitleAsWarnings) {
  parse_html5(U"<!DOCTYPE html>\n<p class=\"a\"id=b></p></p>");
  EXPECT_EQ(take_diagnostics(),
            "line 2 column 13 - Warning: missing-whitespace-between-attributes\n"
            "line 2 column 22 - Warning: inserting an empty <p> for a stray </p>\n"
            "line 2 column 1 - Warning: missing 'title' element\n"
            "line 2 column 1 - Warning: <html> lacks \"lang\" attribute\n");
  EXPECT_EQ(doc_->warning_count, 4u);
  EXPECT_EQ(locate_title(doc_), nullptr);
}

TEST_F(Html5Document, KeepsTheDoctypeAsWritten) {
  parse_html5(U"<!DOCTYPE html SYSTEM \"about:legacy-compat\"><title>t</title>");
  const Node* doctype = locate_doctype(doc_);
  ASSERT_NE(doctype, nullptr);
  EXPECT_STREQ(node_name(doctype), "html");
  EXPECT_EQ(find_attribute(doctype, "PUBLIC"), nullptr);
  // The identifier is stored without its quotes under the keyword's name, while the node's text
  // keeps keyword and quotes.
  ASSERT_NE(find_attribute(doctype, "SYSTEM"), nullptr);
  EXPECT_STREQ(find_attribute(doctype, "SYSTEM")->attr_value, "about:legacy-compat");
  EXPECT_EQ(text_of(doctype), "html SYSTEM \"about:legacy-compat\"");
}

// Code that recursed once per level could exhaust the stack on 100000 open divs; the links are
// then checked over the whole tree.
TEST_F(Html5Document, DeepNestingIsSafe) {
  std::u32string input = U"<!DOCTYPE html><title>t</title>";
  for (int i = 0; i < 100000; ++i) {
    input += U"<div>";
  }
  parse_html5(input);
  EXPECT_TRUE(verify_tree_links(&doc_->tree));
}

}  // namespace
}  // namespace velk
