/*
 * Builds small document trees by hand and checks what edits, names, attributes and searches do to
 * them. The fixture opens an empty document, hangs elements under its root and turns a subtree
 * into a short string, so a test can compare a whole shape at once. Several tests also run
 * verify_tree_links, because a wrong back link does not show in a walk forwards. A node that a
 * test detaches or never links is released by that test, while nodes still linked at the end are
 * left to the fixture.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/context/landmarks.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/lexer/lexer.h"
#include "lib/lexer/lexer_test_support.h"
#include "lib/parser/element_repairs.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

class Tree : public ::testing::Test {
 public:
  void SetUp() override { f_.open(""); }

  // Appends, so calls with the same parent give children in call order. The tree holds the
  // returned node; a test must not release it while it is still linked.
  Node* element(ElementId id, Node* parent) {
    Node* node = make_inferred_element(f_.doc(), id);
    append_child(parent, node);
    return node;
  }
  Node* root() { return &f_.doc()->tree; }
  // The node comes back detached: the caller has to link it or release it.
  Node* inferred(ElementId id) { return make_inferred_element(f_.doc(), id); }
  void release(Node* node) { release_nodes(f_.doc(), node); }

  // The element names of a subtree in document order, as "a(b c)".
  std::string shape(const Node* node) {
    // A node without a name, such as the root, prints as "#". The walk recurses once per level, so
    // it suits only shallow trees.
    std::string text = node_name(node) != nullptr ? node_name(node) : "#";
    if (node->first_child != nullptr) {
      text += "(";
      for (const Node* child = node->first_child; child != nullptr; child = child->next_sibling) {
        text += shape(child);
        text += child->next_sibling != nullptr ? " " : "";
      }
      text += ")";
    }
    return text;
  }

  LexerFixture f_;
};

// The root is a member of the document, not a block of its own, so releasing it must leave it in
// place and ready to take children again.
TEST_F(Tree, ReleasingTheRootEmptiesIt) {
  Node* html = element(TAG_HTML, root());
  element(TAG_BODY, html);
  release_nodes(f_.doc(), root());
  EXPECT_EQ(root()->first_child, nullptr);
  EXPECT_EQ(last_child(root()), nullptr);
  element(TAG_HTML, root());
  EXPECT_EQ(shape(root()), "#(html)");
}

TEST_F(Tree, DropNodeKeepsLinksRight) {
  Node* p = element(TAG_P, root());
  Node* first = element(TAG_B, p);
  Node* second = element(TAG_I, p);
  // The return value is the sibling after the dropped node, which lets a caller go on walking. It
  // is null once the last child goes.
  EXPECT_EQ(drop_node(f_.doc(), first), second);
  EXPECT_EQ(p->first_child, second);
  EXPECT_EQ(prev_sibling(second), nullptr);
  EXPECT_EQ(drop_node(f_.doc(), second), nullptr);
  EXPECT_EQ(p->first_child, nullptr);
  EXPECT_EQ(last_child(p), nullptr);
  EXPECT_TRUE(verify_tree_links(root()));
}

TEST_F(Tree, InsertAndDetach) {
  Node* div = element(TAG_DIV, root());
  Node* b = element(TAG_B, div);
  insert_sibling_before(b, make_inferred_element(f_.doc(), TAG_I));
  insert_sibling_after(b, make_inferred_element(f_.doc(), TAG_U));
  prepend_child(div, make_inferred_element(f_.doc(), TAG_EM));
  // From b alone, i goes before it, u after it and em in front of them all, which gives em i b u.
  EXPECT_EQ(shape(div), "div(em i b u)");
  detach_node(b);
  EXPECT_EQ(shape(div), "div(em i u)");
  EXPECT_TRUE(verify_tree_links(root()));
  release_nodes(f_.doc(), b);
}

// A parent keeps no link to its last child: the first child's back link names it. Every edit
// must keep that, and the walk backwards must see the same children as the walk forwards.
TEST_F(Tree, BackLinksAfterEachKindOfEdit) {
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so the fixture is passed in as
    // t.
    void (*edit)(Tree* t, Node* div, Node* b);  // div holds one child, b
    const char* shape;
  };
  const Case cases[] = {
      {"append", [](Tree* t, Node* div, Node*) { t->element(TAG_I, div); }, "div(b i)"},
      {"prepend",
       [](Tree* t, Node* div, Node*) { prepend_child(div, t->inferred(TAG_I)); }, "div(i b)"},
      {"before the first",
       [](Tree* t, Node*, Node* b) { insert_sibling_before(b, t->inferred(TAG_I)); }, "div(i b)"},
      {"after the last",
       [](Tree* t, Node*, Node* b) { insert_sibling_after(b, t->inferred(TAG_I)); }, "div(b i)"},
      {"detach the only child", [](Tree*, Node*, Node* b) { detach_node(b); }, "div"},
      {"detach the first",
       [](Tree* t, Node* div, Node* b) {
         t->element(TAG_I, div);
         t->element(TAG_U, div);
         // With b, i and u in place, i becomes the first child here and must take over the back
         // link to u.
         detach_node(b);
       },
       "div(i u)"},
      {"detach the last",
       [](Tree* t, Node* div, Node*) {
         Node* u = t->element(TAG_U, div);
         detach_node(u);
         t->release(u);
       },
       "div(b)"},
      {"detach a middle one",
       [](Tree* t, Node* div, Node*) {
         Node* i = t->element(TAG_I, div);
         t->element(TAG_U, div);
         // Taking out i must join b and u both ways, while b, as first child, goes on naming u as
         // the last.
         detach_node(i);
         t->release(i);
       },
       "div(b u)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* div = element(TAG_DIV, root());
    Node* b = element(TAG_B, div);
    c.edit(this, div, b);
    EXPECT_EQ(shape(div), c.shape);
    std::string backwards;
    for (const Node* child = last_child(div); child != nullptr; child = prev_sibling(child)) {
      // Each name goes in front of those already collected, so visiting i and then b yields "b i",
      // the order of the walk forwards.
      backwards = std::string(node_name(child)) + (backwards.empty() ? "" : " ") + backwards;
    }
    const std::string forwards = shape(div);
    // A childless div has no parentheses in its shape, so an empty walk is compared with plain
    // "div".
    EXPECT_EQ(backwards.empty() ? "div" : "div(" + backwards + ")", forwards);
    EXPECT_TRUE(verify_tree_links(root()));
    // An edit that detached b leaves it without a parent, and releasing div would no longer reach
    // it.
    if (b->parent_node == nullptr) {
      release(b);
    }
    // Leaves the root childless again, so one case cannot affect the next.
    detach_node(div);
    release(div);
  }
}

// Built-in names are the dictionary's own strings; names it does not own are copies.
TEST_F(Tree, NamesAreSharedOnlyFromBuiltInDefinitions) {
  Node* p = element(TAG_P, root());
  EXPECT_TRUE(p->name_shared);
  // Compares pointers, not text: the name must be the definition's own string.
  EXPECT_EQ(node_name(p), p->element_def->name);
  Node* copy = copy_node(f_.doc()->document, p);
  EXPECT_TRUE(copy->name_shared);
  release(copy);
  // Renaming leaves the definition as it was, which is why setting "p" again further down can go
  // back to the shared string.
  set_tag_name(p, "x-p");
  EXPECT_FALSE(p->name_shared);
  EXPECT_STREQ(node_name(p), "x-p");
  // A name whose spelling differs from the definition's is kept as written.
  set_tag_name(p, "P");
  EXPECT_FALSE(p->name_shared);
  EXPECT_STREQ(node_name(p), "P");
  set_tag_name(p, "p");
  EXPECT_TRUE(p->name_shared);
  release_tag_name(p);
  EXPECT_EQ(node_name(p), nullptr);
}

TEST_F(Tree, RetagKeepsContentAndAttributes) {
  Node* center = element(TAG_CENTER, root());
  add_attribute(f_.doc(), center, "class", "x");
  element(TAG_B, center);
  retag_node(f_.doc(), center, TAG_DIV, true, false);
  EXPECT_EQ(shape(root()), "#(div(b))");
  EXPECT_STREQ(find_attribute(center, "class")->attr_value, "x");
  EXPECT_TRUE(center->inferred);
  // The same node object is changed in place, so the old pointer stays good and original_id
  // remembers what it was.
  EXPECT_EQ(center->original_id, TAG_CENTER);
  EXPECT_EQ(f_.take_diagnostics(),
            "line 1 column 1 - Warning: replacing obsolete element <center> by <div>\n");
}

// The empty b goes first, which leaves p empty and removes it too; the order of the warnings shows
// this. The a with href, the span with id and the td stay although they have no content.
TEST_F(Tree, TrimEmptyTreeChildrenFirst) {
  f_.set_option(OPT_DROP_EMPTY_PARAS, 1);
  Node* body = element(TAG_BODY, root());
  Node* p = element(TAG_P, body);
  element(TAG_B, p);
  Node* a = element(TAG_A, body);
  add_attribute(f_.doc(), a, "href", "x");
  Node* table = element(TAG_TABLE, body);
  Node* tr = element(TAG_TR, table);
  element(TAG_TD, tr);
  Node* span = element(TAG_SPAN, body);
  add_attribute(f_.doc(), span, "id", "s");
  trim_empty_tree(f_.doc(), root()->first_child);
  EXPECT_EQ(shape(root()), "#(body(a table(tr(td)) span))");
  EXPECT_EQ(f_.take_diagnostics(),
            "line 1 column 1 - Warning: trimming empty <b>\n"
            "line 1 column 1 - Warning: trimming empty <p>\n");
}

TEST_F(Tree, EmptyParagraphStaysWithoutTheOption) {
  f_.set_option(OPT_DROP_EMPTY_PARAS, 0);
  Node* body = element(TAG_BODY, root());
  element(TAG_P, body);
  trim_empty_tree(f_.doc(), body);
  EXPECT_EQ(shape(root()), "#(body(p))");
}

TEST_F(Tree, Finders) {
  Node* html = element(TAG_HTML, root());
  Node* head = element(TAG_HEAD, html);
  Node* title = element(TAG_TITLE, head);
  Node* frameset = element(TAG_FRAMESET, html);
  EXPECT_EQ(locate_html(f_.doc()), html);
  EXPECT_EQ(locate_head(f_.doc()), head);
  EXPECT_EQ(locate_title(f_.doc()), title);
  // A frameset alone gives no body; one is found only once it stands inside noframes.
  EXPECT_EQ(locate_body(f_.doc()), nullptr);
  Node* noframes = element(TAG_NOFRAMES, frameset);
  Node* body = element(TAG_BODY, noframes);
  EXPECT_EQ(locate_body(f_.doc()), body);
  EXPECT_EQ(locate_doctype(f_.doc()), nullptr);
  Node* b = element(TAG_B, body);
  // b is inline, so the search starts at its parent and stops at once at body.
  EXPECT_EQ(nearest_block_ancestor(b), body);
}

TEST_F(Tree, AttributeLists) {
  Node* img = element(TAG_IMG, root());
  add_attribute(f_.doc(), img, "src", "a");
  add_attribute(f_.doc(), img, "alt", nullptr);
  set_attribute(f_.doc(), img, "src", "b");
  set_attribute(f_.doc(), img, "width", "1");
  std::string names;
  for (const Attribute* attr = img->attr_list; attr != nullptr; attr = attr->next_attr) {
    names += std::string(attribute_name(attr)) + "=" + (attr->attr_value ? attr->attr_value : "-") + " ";
  }
  // Setting src again replaces its value in its old place, while the new width goes to the end.
  // The "-" stands for a null value.
  EXPECT_EQ(names, "src=b alt=- width=1 ");
  EXPECT_NE(find_attribute(img, "alt")->attr_def, nullptr);
  EXPECT_EQ(find_attribute(img, "ALT"), nullptr);
  remove_attribute(f_.doc(), img, find_attribute(img, "alt"));
  EXPECT_EQ(find_attribute(img, "alt"), nullptr);
}

TEST_F(Tree, VerifyTreeLinksFindsABrokenLink) {
  Node* p = element(TAG_P, root());
  Node* b = element(TAG_B, p);
  element(TAG_I, p);
  EXPECT_TRUE(verify_tree_links(root()));
  // The first child's back link names the last child.
  Node* last = last_child(p);
  // b is the first child, so this link should name i, the last one. Pointing it at b itself claims
  // an only child, although i follows.
  b->prev_or_last = b;
  EXPECT_FALSE(verify_tree_links(root()));
  b->prev_or_last = last;
  // Now p still lists b as a child while b names the root as its parent. Both links are put back
  // afterwards, so that the tree is sound when the fixture releases it.
  b->parent_node = root();
  EXPECT_FALSE(verify_tree_links(root()));
  b->parent_node = p;
}

TEST_F(Tree, DeepNestingIsWalkedWithoutRecursion) {
  // Trimming reports each empty element it drops, which would mean a message for each of the
  // 100000 here.
  f_.set_option(OPT_SHOW_WARNINGS, 0);
  Node* body = element(TAG_BODY, root());
  Node* parent = body;
  for (int i = 0; i < 100000; ++i) {
    parent = element(TAG_B, parent);
  }
  EXPECT_TRUE(verify_tree_links(root()));
  Node* copy = copy_node(f_.doc()->lexer, parent);
  release_nodes(f_.doc(), copy);
  // Only the innermost b is empty at first; each removal empties its parent, so the whole chain
  // goes, up to body.
  trim_empty_tree(f_.doc(), body);
  EXPECT_EQ(body->first_child, nullptr);
  for (int i = 0; i < 100000; ++i) {
    element(TAG_I, i == 0 ? body : last_child(body));
  }
  // The fixture releases the remaining chain, 100000 deep.
}

// Blank means empty or exactly one space, so a lone line feed does not count. Neither node is ever
// linked, hence the releases by hand.
TEST_F(Tree, TextNodes) {
  Lexer* lexer = f_.lexer();
  Node* newline = make_newline_node(lexer);
  Node* literal = make_literal_node(lexer, " ");
  EXPECT_EQ(f_.text_of(newline), "\n");
  EXPECT_TRUE(is_blank_text(lexer, literal));
  EXPECT_FALSE(is_blank_text(lexer, newline));
  release_nodes(f_.doc(), newline);
  release_nodes(f_.doc(), literal);
}

}  // namespace
}  // namespace velk
