// The document tree's own operations: attribute lists, links, predicates. They need nothing
// but the tree, so every folder above can use them.
#include "lib/tree/node.h"

#include <vector>

#include "lib/io/mem.h"
#include "lib/io/small_blocks.h"
#include "lib/io/strings.h"
#include "lib/tree/document_arena.h"
#include "lib/tree/document_state.h"
#include "lib/tree/element_def.h"

namespace velk {
namespace {

// No constructor runs here, so T has to be a type for which all-zero bytes are a valid starting
// value.
template <typename T>
T* make_zeroed(DocumentState* state) {
  return static_cast<T*>(document_part_alloc(state, sizeof(T)));
}

}  // namespace

// ---- Creation and copying ----

Node* make_root_node() {
  // Without a state the node is a block of the process: releasing a document's arena does not take
  // it, and its owner has to release it. Its node_type stays zero, unlike the NODE_TEXT of
  // make_node.
  return make_zeroed<Node>(nullptr);
}

Node* make_node(DocumentState* state) {
  Node* node = make_zeroed<Node>(state);
  node->node_type = NODE_TEXT;
  if (state != nullptr) {
    node->src_line = state->token_line;
    node->src_column = state->token_column;
  }
  return node;
}

// The node's text is the range between the buffer lengths before and after the append: with 10
// bytes in the buffer it gets 10 to 11. If the buffer is full the byte is dropped and the range is
// empty.
Node* make_newline_node(DocumentState* state) {
  Node* node = make_node(state);
  node->text_start = state->text_length;
  text_append_byte(state, '\n');
  node->text_end = state->text_length;
  return node;
}

Node* make_literal_node(DocumentState* state, const char* text) {
  Node* node = make_node(state);
  node->text_start = state->text_length;
  for (const char* p = text; *p != '\0'; ++p) {
    // Each byte is taken as a character code of its own, so 0xE9 is stored as two bytes of UTF-8.
    // The cast keeps such bytes from turning negative.
    text_append_char(state, static_cast<unsigned char>(*p));
  }
  node->text_end = state->text_length;
  return node;
}

// Copies the node's type, flags, definition, name and attributes, but neither its children nor its
// text: the copy gets an empty range at the buffer's present end. It records the same parent
// without being linked into that parent's child list. A null `node` gives a fresh text node.
Node* copy_node(DocumentState* state, const Node* node) {
  Node* copy = make_node(state);
  if (state != nullptr) {
    copy->text_start = state->text_length;
    copy->text_end = state->text_length;
  }
  if (node != nullptr) {
    copy->parent_node = node->parent_node;
    copy->node_type = node->node_type;
    copy->explicit_end = node->explicit_end;
    copy->inferred = node->inferred;
    copy->element_def = node->element_def;
    // The definition has to be in place by now, because set_tag_name compares against it to decide
    // whether the name can be shared.
    set_tag_name(copy, node_name(node));
    copy->attr_list = copy_attribute_list(state, node->attr_list);
  }
  return copy;
}

namespace {

// A declared tag's name belongs to the tag table, not to a built-in definition, so it is never
// shared and the node keeps its own copy.
const char* shareable_name(const Node* node) {
  const ElementDef* def = node->element_def;
  return def != nullptr && (def->content_flags & CONTENT_USER_DECLARED) == 0 ? def->name
                                                                              : nullptr;
}

}  // namespace

void release_tag_name(Node* node) {
  if (node->name_owned) {
    part_release(owned_name_take(node));
  }
  node->name_owned = false;
  node->name_shared = false;
}

void release_attribute_name(Attribute* attr) {
  if (attr->name_owned) {
    part_release(owned_name_take(attr));
  }
  attr->name_owned = false;
  attr->name_shared = false;
}

// The copy is made before adopt_attribute_name releases the old name, so `name` may be the
// attribute's current one.
void set_attribute_name(Attribute* attr, const char* name) {
  adopt_attribute_name(attr, part_string(attr, name));
}

// Takes ownership of `name`, which must not be the string the attribute already owns, since that
// one is released first. Null leaves the attribute without a name.
void adopt_attribute_name(Attribute* attr, char* name) {
  release_attribute_name(attr);
  if (name != nullptr) {
    owned_name_put(attr, part_adopt_string(attr, name));
    attr->name_owned = true;
  }
}

// Stores no string: the flag stands for the name in attr_def, so the definition has to be set,
// with a name, before this is called.
void share_attribute_name(Attribute* attr) {
  release_attribute_name(attr);
  attr->name_shared = true;
}

// Ownership of `name` passes in either case: when it equals the definition's name the string is
// redundant and is released, otherwise the attribute keeps it.
void adopt_or_share_attribute_name(Attribute* attr, char* name) {
  const AttributeDef* def = attr->attr_def;
  if (name != nullptr && def != nullptr && def->name != nullptr && cstr_compare(def->name, name) == 0) {
    part_release(name);
    share_attribute_name(attr);
    return;
  }
  adopt_attribute_name(attr, name);
}

namespace {

// Names the node with its definition's own string when `name` is that name; true if so.
// `name` is read before the node's old name goes, so it may be that name.
bool share_when_same(Node* node, const char* name) {
  const char* shared = shareable_name(node);
  if (name == nullptr || shared == nullptr || cstr_compare(shared, name) != 0) {
    return false;
  }
  release_tag_name(node);
  node->name_shared = true;
  return true;
}

}  // namespace

// A name equal to that of a built-in definition costs no storage. Otherwise the copy is made
// before the old name is released, so `name` may be the node's own.
void set_tag_name(Node* node, const char* name) {
  if (!share_when_same(node, name)) {
    adopt_tag_name(node, part_string(node, name));
  }
}

void adopt_tag_name(Node* node, char* name) {
  release_tag_name(node);
  if (name != nullptr) {
    owned_name_put(node, part_adopt_string(node, name));
    node->name_owned = true;
  }
}

// A shared name gives null as well, because its string belongs to the definition and not to the
// node.
char* owned_tag_name(const Node* node) {
  return node->name_owned ? owned_name_private(node) : nullptr;
}

// Drops the node's own copy if it equals the definition's name. A node that owns no name passes
// null and stays as it is.
void share_tag_name(Node* node) {
  share_when_same(node, node->name_owned ? owned_name_find(node) : nullptr);
}

// `name` must be separate from the string the node already owns: sharing releases that one itself,
// and `name` is then released here.
void adopt_or_share_tag_name(Node* node, char* name) {
  if (share_when_same(node, name)) {
    part_release(name);
    return;
  }
  adopt_tag_name(node, name);
}

// Changes the definition without changing the name: a node that shares "b" and is given the
// definition of "strong" is still named "b", now from its own copy.
void set_element_def(Node* node, const ElementDef* def) {
  if (node->name_shared && node->element_def != def) {
    // The shared name is read through the definition: keep it as a copy first.
    const char* name = node->element_def->name;
    node->name_shared = false;
    owned_name_put(node, part_string(node, name));
    node->name_owned = true;
  }
  node->element_def = def;
}

Attribute* copy_attribute_list(DocumentState* state, const Attribute* list) {
  Attribute* head = nullptr;
  Attribute* tail = nullptr;
  for (const Attribute* from = list; from; from = from->next_attr) {
    Attribute* copy = make_attribute(state);
    copy->attr_def = from->attr_def;  // it follows from the name
    copy->quote_char = from->quote_char;
    // The copy has the same definition, so a shared name needs only the flag and no comparison.
    if (from->name_shared) {
      copy->name_shared = true;
    } else if (from->name_owned) {
      set_attribute_name(copy, attribute_name(from));
    }
    copy->attr_value = part_string(copy, from->attr_value);
    copy->server_node = from->server_node ? copy_node(state, from->server_node) : nullptr;
    if (tail) {
      tail->next_attr = copy;
    } else {
      head = copy;
    }
    tail = copy;
  }
  return head;
}

// ---- Attribute lists ----

Attribute* make_attribute(DocumentState* state) {
  return make_zeroed<Attribute>(state);
}

// Places the attribute in the same arena as `node`, so a caller without the document's state can
// still make one that lives as long as the node.
Attribute* make_attribute_of(const Node* node) {
  return static_cast<Attribute*>(part_alloc_beside(node, sizeof(Attribute)));
}

// Walks to the end to keep the order of the attributes. `attr` should arrive with a null
// next_attr, or whatever follows it joins the list too.
void add_attribute_node(Node* node, Attribute* attr) {
  if (node->attr_list == nullptr) {
    node->attr_list = attr;
    return;
  }
  Attribute* last = node->attr_list;
  while (last->next_attr != nullptr) {
    last = last->next_attr;
  }
  last->next_attr = attr;
}

void prepend_attribute(Node* node, Attribute* attr) {
  attr->next_attr = node->attr_list;
  node->attr_list = attr;
}

// Leaves attr->next_attr as it was, so a loop can go on from it, but it has to be reset before the
// attribute is appended elsewhere. An attribute not in the list changes nothing.
void detach_attribute(Node* node, Attribute* attr) {
  if (node->attr_list == attr) {
    node->attr_list = attr->next_attr;
    return;
  }
  for (Attribute* before = node->attr_list; before != nullptr; before = before->next_attr) {
    if (before->next_attr == attr) {
      before->next_attr = attr->next_attr;
      return;
    }
  }
}

// With duplicate names the first one in the list wins; attributes without a name are passed over.
Attribute* find_attribute(const Node* node, const char* name) {
  if (node == nullptr || name == nullptr) {
    return nullptr;
  }
  for (Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    const char* own = attribute_name(attr);
    if (own != nullptr && cstr_compare(own, name) == 0) {
      return attr;
    }
  }
  return nullptr;
}

// ---- Links ----

// A first child's back link names the last child, so a parent needs no link of its own
// for it; every other node's back link names the sibling before it.

void prepend_child(Node* element, Node* node) {
  node->parent_node = element;
  Node* first = element->first_child;
  node->next_sibling = first;
  if (first != nullptr) {
    // The link to the last child moves to the new first child before the old first child's link is
    // overwritten with its new sibling.
    node->prev_or_last = first->prev_or_last;
    first->prev_or_last = node;
  } else {
    node->prev_or_last = node;
  }
  element->first_child = node;
}

// Needs no walk over the children. With A and B present, A's back link gives B; then B's next
// becomes C, C's back link B, and A's back link C. An only child is its own last.
void append_child(Node* element, Node* node) {
  node->parent_node = element;
  node->next_sibling = nullptr;
  Node* first = element->first_child;
  if (first == nullptr) {
    element->first_child = node;
    node->prev_or_last = node;
    return;
  }
  Node* last = first->prev_or_last;
  last->next_sibling = node;
  node->prev_or_last = last;
  first->prev_or_last = node;
}

void insert_sibling_before(Node* ref, Node* node) {
  Node* parent = ref->parent_node;
  node->parent_node = parent;
  node->next_sibling = ref;
  if (parent != nullptr && parent->first_child == ref) {
    // The new first child takes over the link to the last child. If `ref` was the only child that
    // link names `ref` itself, which is still the last.
    node->prev_or_last = ref->prev_or_last;
    parent->first_child = node;
  } else {
    Node* before = ref->prev_or_last;
    node->prev_or_last = before;
    if (before != nullptr) {
      before->next_sibling = node;
    }
  }
  ref->prev_or_last = node;
}

void insert_sibling_after(Node* ref, Node* node) {
  Node* parent = ref->parent_node;
  node->parent_node = parent;
  node->prev_or_last = ref;
  node->next_sibling = ref->next_sibling;
  if (ref->next_sibling != nullptr) {
    ref->next_sibling->prev_or_last = node;
  } else if (parent != nullptr) {
    // `ref` was the last child, so the first child's back link has to move on to `node`. This also
    // holds when `ref` is the first child itself.
    parent->first_child->prev_or_last = node;
  }
  ref->next_sibling = node;
}

// Takes the node out with its subtree, which stays attached to it. Clearing its three links at the
// end makes it ready to be inserted elsewhere.
void detach_node(Node* node) {
  Node* parent = node->parent_node;
  Node* next = node->next_sibling;
  if (parent != nullptr && parent->first_child == node) {
    parent->first_child = next;
    if (next != nullptr) {
      // The next sibling becomes first and inherits the link to the last child; if it is now the
      // only child, that link already names itself.
      next->prev_or_last = node->prev_or_last;
    }
  } else {
    Node* before = node->prev_or_last;
    if (before != nullptr) {
      before->next_sibling = next;
    }
    if (next != nullptr) {
      next->prev_or_last = before;
    } else if (parent != nullptr && parent->first_child != nullptr) {
      // The last child is leaving, so the first child's back link steps back to the one before it:
      // taking B from A and B leaves A naming itself.
      parent->first_child->prev_or_last = before;
    }
  }
  node->parent_node = nullptr;
  node->prev_or_last = nullptr;
  node->next_sibling = nullptr;
}

// ---- Predicates and queries ----

bool has_content_flag(const Node* node, uint32_t flags) {
  // One matching bit is enough when `flags` combines several.
  return node != nullptr && node->element_def != nullptr &&
         (node->element_def->content_flags & flags) != 0;
}

bool is_inline_element(const Node* node) {
  return has_content_flag(node, CONTENT_INLINE);
}

bool is_empty_element(const Node* node) {
  return has_content_flag(node, CONTENT_EMPTY);
}

int heading_level(const Node* node) {
  if (node == nullptr || node->element_def == nullptr) {
    return 0;
  }
  const ElementId id = node->element_def->id;
  // Relies on the six heading ids being consecutive: TAG_H3 is 42 and TAG_H1 is 40, which gives 42
  // - 40 + 1 = 3.
  return id >= TAG_H1 && id <= TAG_H6 ? static_cast<int>(id - TAG_H1) + 1 : 0;
}

bool is_heading_element(const Node* node) {
  return heading_level(node) != 0;
}

bool is_unlisted_element(const Node* node) {
  return node == nullptr || node->element_def == nullptr ||
         (node->element_def->content_flags & CONTENT_USER_DECLARED) != 0;
}

// Blank means an empty range or exactly one space; two spaces or a newline do not count. Without a
// state the buffer cannot be read, so a range of one byte is not blank.
bool is_blank_text(const DocumentState* state, const Node* node) {
  if (!is_text_node(node)) {
    return false;
  }
  if (node->text_start >= node->text_end) {
    return true;
  }
  return node->text_end - node->text_start == 1 && state != nullptr &&
         state->text_buf[node->text_start] == ' ';
}

// The search starts at the parent. A node without a definition is not inline either, so it ends
// the search like a block does.
Node* nearest_block_ancestor(const Node* node) {
  for (Node* up = node->parent_node; up != nullptr; up = up->parent_node) {
    if (!is_inline_element(up)) {
      return up;
    }
  }
  return nullptr;
}

bool has_ancestor(const Node* node, ElementId id) {
  for (const Node* at = node->parent_node; at != nullptr; at = at->parent_node) {
    if (is_element(at, id)) {
      return true;
    }
  }
  return false;
}

bool verify_tree_links(const Node* node) {
  if (node == nullptr) {
    return true;
  }
  // The starting node's own place among its siblings and under its parent is checked first,
  // because the walk below covers only its descendants.
  if (prev_sibling(node) != nullptr && prev_sibling(node)->next_sibling != node) {
    return false;
  }
  if (node->next_sibling != nullptr && prev_sibling(node->next_sibling) != node) {
    return false;
  }
  if (const Node* parent = node->parent_node; parent != nullptr) {
    if (prev_sibling(node) == nullptr && parent->first_child != node) {
      return false;
    }
    if (node->next_sibling == nullptr && last_child(parent) != node) {
      return false;
    }
  }
  // Every descendant is checked against the ancestor we reached it from, kept on an explicit
  // stack so that a broken parent link cannot mislead the walk. The walk goes in document
  // order, which is the order the nodes were allocated in, so memory is read front to back.
  if ((node->first_child == nullptr) != (last_child(node) == nullptr)) {
    return false;
  }
  std::vector<const Node*> ancestors;
  const Node* parent = node;
  const Node* child = node->first_child;
  for (;;) {
    if (child == nullptr) {
      if (ancestors.empty()) {
        return true;
      }
      // The children of `parent` are done, so the walk goes on with its next sibling, read before
      // `parent` is replaced by the ancestor above. With N holding A and B, and X inside A, the
      // end of X's siblings leads to B under N. An empty stack means the starting node's children
      // are done, so its own siblings are not entered.
      child = parent->next_sibling;
      parent = ancestors.back();
      ancestors.pop_back();
      continue;
    }
    if (child->parent_node != parent) {
      return false;
    }
    // Each child is checked in both directions: the sibling before must point forward to it or the
    // parent must name it first, and the sibling after must point back or the parent must name it
    // last.
    if (prev_sibling(child) != nullptr ? prev_sibling(child)->next_sibling != child
                                       : parent->first_child != child) {
      return false;
    }
    if (child->next_sibling != nullptr ? prev_sibling(child->next_sibling) != child
                                       : last_child(parent) != child) {
      return false;
    }
    if (child->first_child != nullptr) {
      if (last_child(child) == nullptr) {
        return false;
      }
      ancestors.push_back(parent);
      parent = child;
      child = child->first_child;
    } else {
      child = child->next_sibling;
    }
  }
}

}  // namespace velk
