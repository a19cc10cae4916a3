/*
 * Checks the tree builder and its passes from the outside: each test feeds an HTML string to a
 * fresh ParseFixture and inspects the tree or the captured diagnostics. A table of cases compares
 * the printed body and the messages exactly. Two larger tests look at properties instead, the
 * depth and missing-end reports of very deep nesting and the soundness of trees built from random
 * tags. Their helpers walk the tree by its links in a loop, so they too can handle deep trees.
 */
#include "lib/parser/parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lib/parser/parse_fixture.h"

namespace velk {
namespace {

constexpr char kHead[] = "<!DOCTYPE html><title>t</title>";

struct PassCase {
  OptionId option;  // set to 1 for the case; OPT_UNKNOWN for none
  const char* body;
  const char* tree;
  // Compared as a whole, so an empty string demands that the parse reports nothing.
  const char* messages;
};

TEST(TreePasses, RewriteTheFinishedTree) {
  const PassCase cases[] = {
      {OPT_ENCLOSE_TEXT, "text <b>bold</b> more<div>d</div>tail",
       R"([p]
  "text "
  <b>
    "bold"
  " more"
<div>
  "d"
[p]
  "tail"
)",
       "line 1 column 16 - Warning: plain text isn't allowed in <head> elements\n"},
      {OPT_ENCLOSE_BLOCK_TEXT, "<blockquote>text<p>p</p>more</blockquote>",
       R"(<blockquote>
  [p]
    "text"
  <p>
    "p"
  "more"
)",
       ""},
      {OPT_UNKNOWN, "<dir><li>a</dir><xmp>x</xmp><menu><li>b</menu>",
       R"([ul]
  <li>
    "a"
[pre]
  "x"
[ul]
  <li>
    "b"
)",
       R"(line 1 column 32 - Warning: replacing obsolete element <dir> by <ul>
line 1 column 48 - Warning: replacing obsolete element <xmp> by <pre>
line 1 column 60 - Warning: replacing obsolete element <menu> by <ul>
)"},
      // Space at block edges and around br goes; the pre keeps all of its own.
      {OPT_UNKNOWN, "<div>\n  a  <br>  b  \n</div><pre>  c  </pre>",
       R"(<div>
  "a"
  <br>
  "b"
<pre>
  "  c  "
)",
       ""},
  };
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.body);
    ParseFixture fixture;
    if (c.option != OPT_UNKNOWN) {
      // Must come before parse, which runs the passes as well as building the tree.
      fixture.set_option(c.option, 1);
    }
    fixture.parse(std::string(kHead) + c.body);
    EXPECT_EQ(fixture.dump_body(), c.tree);
    EXPECT_EQ(fixture.take_diagnostics(), c.messages);
  }
}

// Depth of the deepest node below `node`, counted without recursion.
int tree_depth(const Node* node) {
  int depth = 0;
  int deepest = 0;
  const Node* at = node;
  while (at) {
    if (at->first_child) {
      at = at->first_child;
      deepest = std::max(deepest, ++depth);
      continue;
    }
    // Testing for the start node before its sibling keeps the count inside the subtree; a start
    // node without children gives 0.
    while (at && at != node && !at->next_sibling) {
      at = at->parent_node;
      --depth;
    }
    at = (at && at != node) ? at->next_sibling : nullptr;
  }
  return deepest;
}

TEST(TreeBuilder, ParsesDeepNestingWithoutRecursion) {
  constexpr int kDepth = 100000;
  std::string input;
  for (int i = 0; i < kDepth; ++i) {
    input += "<div>x";
  }
  ParseFixture fixture;
  fixture.parse(input);
  // html, body, the divs and the text in the last one; every div reports its missing end.
  EXPECT_EQ(tree_depth(&fixture.doc()->tree), kDepth + 3);
  const std::string messages = fixture.take_diagnostics();
  size_t missing = 0;
  for (size_t at = messages.find("missing </div>"); at != std::string::npos;
       at = messages.find("missing </div>", at + 1)) {
    ++missing;
  }
  EXPECT_EQ(missing, static_cast<size_t>(kDepth));
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// No end tag token may stay in the tree, and every link must be mutual.
bool tree_is_sound(const Node* root) {
  // Comes first because the walk below relies on these links: a wrong parent or sibling could lead
  // it astray or round in a circle.
  if (!verify_tree_links(root)) {
    return false;
  }
  for (const Node* at = root->first_child; at;) {
    if (at->node_type == NODE_END_TAG) {
      return false;
    }
    if (at->first_child) {
      at = at->first_child;
      continue;
    }
    while (at && at != root && !at->next_sibling) {
      at = at->parent_node;
    }
    at = (at && at != root) ? at->next_sibling : nullptr;
  }
  return true;
}

// Random tag soup from a fixed seed: every document parses to a sound tree (and ends).
TEST(TreeBuilder, SurvivesTagSoup) {
  const char* const names[] = {
      "html",   "head",     "body",     "title", "p",        "b",        "a href=x", "font",
      "div",    "table",    "tr",       "td",    "th",       "tbody",    "colgroup", "col",
      "caption", "ul",      "li",       "dl",    "dt",       "dd",       "form",     "input",
      "select", "option",   "optgroup", "textarea", "pre",   "xmp",      "h1",       "h2",
      "hr",     "br",       "center",   "frameset", "frame", "noframes", "object",   "param",
      "map",    "area",     "script",   "meta",  "span",     "q",        "ins",      "foo",
      "menu",   "address",  "blockquote"};
  constexpr size_t kNames = sizeof(names) / sizeof(names[0]);
  uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    // Drops the low 16 bits, which repeat quickly in a generator of this kind, and yields 0 to
    // 32767. The first call gives 21468, so the first document has 21468 % 60 = 48 pieces.
    return (state >> 16) & 0x7fff;
  };
  for (int round = 0; round < 400; ++round) {
    std::string input;
    const int length = next() % 60;
    for (int k = 0; k < length; ++k) {
      const std::string name = names[next() % kNames];
      switch (next() % 5) {
        case 0: input += "<" + name + ">"; break;
        // An end tag takes the name only: "a href=x" is cut at the space to give </a>.
        case 1: input += "</" + name.substr(0, name.find(' ')) + ">"; break;
        case 2: input += "<" + name + "/>"; break;
        case 3: input += " text "; break;
        default: input += "<!-- c --><!DOCTYPE html>"; break;
      }
    }
    SCOPED_TRACE(input);
    ParseFixture fixture;
    fixture.parse(input);
    EXPECT_TRUE(tree_is_sound(&fixture.doc()->tree));
  }
}

}  // namespace
}  // namespace velk
