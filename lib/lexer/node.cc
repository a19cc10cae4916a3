// Tree operations: creation, copying, freeing, links, repairs, finders and the link check.
// Every walk here is iterative: documents may nest far deeper than the call stack allows.
#include "lib/lexer/node.h"

#include <vector>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/io/mem.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/parser/inline_stack.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

// Builds, links, repairs, trims, searches and frees the nodes of the document tree. The creating
// functions all start from make_node, which takes a zeroed record and the lexer's position; text
// itself stays in the lexer's buffer and a node holds only its start and end offsets there.
// Freeing follows next_sibling, so a single node must be detached before it is released, which is
// the order drop_node keeps. Retagging and trimming report to the user first and change the tree
// afterwards.
template <typename T>
T* make_zeroed() {
  void* storage = mem_alloc(sizeof(T));
  // No constructor runs, so the zero fill is what gives a new record its null links and false
  // flags. A type made this way must be valid when all its bytes are zero.
  mem_zero(storage, sizeof(T));
  return static_cast<T*>(storage);
}

bool element_is(const Node* node, ElementId id) {
  // Null nodes and nodes without a definition simply do not match, so callers need no checks of
  // their own.
  return node != nullptr && node->element_def != nullptr && node->element_def->id == id;
}

Node* first_child_of(const Node* parent, ElementId id) {
  // Accepting a null parent lets lookups be chained: locate_title passes on whatever locate_head
  // found, even nothing.
  if (parent == nullptr) {
    return nullptr;
  }
  for (Node* child = parent->first_child; child != nullptr; child = child->next_sibling) {
    if (element_is(child, id)) {
      return child;
    }
  }
  return nullptr;
}

// Frees one node's own storage; its children must already be taken care of.
void free_node_record(DocContext* doc, Node* node) {
  // Attributes go first because releasing them may hand the node to drop_node_anchor, which needs
  // the record to be still there.
  release_attributes(doc, node);
  mem_release(node->tag_name);
  mem_release(node);
}

}  // namespace

// ---- Creation and copying ----

Node* make_node(Lexer* lexer) {
  Node* node = make_zeroed<Node>();
  node->node_type = NODE_TEXT;
  if (lexer != nullptr) {
    node->src_line = lexer->token_line;
    node->src_column = lexer->token_column;
  }
  return node;
}

Node* make_text_node(Lexer* lexer) {
  Node* node = make_node(lexer);
  // Unlike make_node, this needs a lexer that is not null.
  node->text_start = lexer->text_start;
  node->text_end = lexer->text_end;
  return node;
}

Node* make_newline_node(Lexer* lexer) {
  Node* node = make_node(lexer);
  // The start is taken before the append and the end after it, so the range covers just the new
  // byte: a buffer of length 40 gives 40 to 41.
  node->text_start = lexer->text_length;
  lexer_append_byte(lexer, '\n');
  node->text_end = lexer->text_length;
  return node;
}

Node* make_literal_node(Lexer* lexer, const char* text) {
  Node* node = make_node(lexer);
  node->text_start = lexer->text_length;
  for (const char* p = text; *p != '\0'; ++p) {
    // The cast keeps a byte above 0x7F from becoming negative where char is signed.
    lexer_append_char(lexer, static_cast<unsigned char>(*p));
  }
  node->text_end = lexer->text_length;
  return node;
}

Node* make_inferred_element(DocContext* doc, int element_id) {
  Lexer* lexer = doc->lexer;
  Node* node = make_node(lexer);
  const ElementDef* def = element_def_by_id(static_cast<uint32_t>(element_id));
  node->node_type = NODE_START_TAG;
  node->inferred = true;
  node->element_def = def;
  // An id the dictionary does not know leaves both the definition and the name null.
  node->tag_name = cstr_dup(def != nullptr ? def->name : nullptr);
  if (lexer != nullptr) {
    node->text_start = lexer->text_start;
    node->text_end = lexer->text_end;
  }
  return node;
}

Node* copy_node(DocContext* doc, const Node* node) {
  Lexer* lexer = doc->lexer;
  Node* copy = make_node(lexer);
  if (lexer != nullptr) {
    // The copy does not share the source's text: start and end are equal until a caller sets them.
    copy->text_start = lexer->text_length;
    copy->text_end = lexer->text_length;
  }
  if (node != nullptr) {
    // The copy knows its parent, but the parent does not list it and its sibling links are null.
    // It joins the tree only when a link function places it. Children, original_def and
    // newline_after are not copied.
    copy->parent_node = node->parent_node;
    copy->node_type = node->node_type;
    copy->explicit_end = node->explicit_end;
    copy->inferred = node->inferred;
    copy->element_def = node->element_def;
    copy->tag_name = cstr_dup(node->tag_name);
    copy->attr_list = copy_attribute_list(doc, node->attr_list);
  }
  return copy;
}

// ---- Freeing ----

void release_nodes(DocContext* doc, Node* node) {
  if (node != nullptr && node->node_type == NODE_ROOT) {
    // For a root only the children are walked; the root's own siblings are left alone.
    Node* children = node->first_child;
    node->first_child = nullptr;
    node->last_child = nullptr;
    node = children;
  }
  // Splice each node's children in front of its following siblings before freeing it, so
  // the whole forest is freed in one pass without a stack.
  while (node != nullptr) {
    // Read before the node is freed. For A with children b and c, followed by D, the list A, D
    // becomes b, c, D once A is gone.
    Node* next = node->next_sibling;
    if (node->first_child != nullptr) {
      node->last_child->next_sibling = next;
      next = node->first_child;
    }
    // A root met further along the list has had its children spliced in already, so clearing its
    // two links is enough and the record survives.
    if (node->node_type == NODE_ROOT) {
      node->first_child = nullptr;
      node->last_child = nullptr;
    } else {
      free_node_record(doc, node);
    }
    node = next;
  }
}

void release_attributes(DocContext* doc, Node* node) {
  Attribute* attr = node->attr_list;
  // The list is taken off the node first, so the node never points at attributes that are being
  // freed.
  node->attr_list = nullptr;
  while (attr != nullptr) {
    Attribute* next = attr->next_attr;
    // An anchor entry must not outlive the element that defines it.
    if (attr->attr_def != nullptr &&
        (attr->attr_def->id == ATTR_ID || attr->attr_def->id == ATTR_NAME)) {
      drop_node_anchor(doc, node);
    }
    release_attribute(doc, attr);
    attr = next;
  }
}

void release_attribute(DocContext* doc, Attribute* attr) {
  if (attr == nullptr) {
    return;
  }
  // Server blocks are nodes of their own outside the child lists, so the attribute has to release
  // them.
  release_nodes(doc, attr->asp_node);
  release_nodes(doc, attr->php_node);
  mem_release(attr->attr_name);
  mem_release(attr->attr_value);
  mem_release(attr);
}

// ---- Attribute lists ----

Attribute* make_attribute() {
  return make_zeroed<Attribute>();
}

void append_attribute(Attribute** list_head, Attribute* attr) {
  // Walking the links rather than the records makes an empty list no special case. The next_attr
  // of attr is kept, so a whole chain can be appended at once.
  Attribute** link = list_head;
  while (*link != nullptr) {
    link = &(*link)->next_attr;
  }
  *link = attr;
}

void add_attribute_node(Node* node, Attribute* attr) {
  append_attribute(&node->attr_list, attr);
}

void prepend_attribute(Node* node, Attribute* attr) {
  // Overwrites next_attr, so this takes a single attribute and not a chain.
  attr->next_attr = node->attr_list;
  node->attr_list = attr;
}

void detach_attribute(Node* node, Attribute* attr) {
  // An attribute that is not in the list leaves the list unchanged.
  for (Attribute** link = &node->attr_list; *link != nullptr; link = &(*link)->next_attr) {
    if (*link == attr) {
      *link = attr->next_attr;
      return;
    }
  }
}

void remove_attribute(DocContext* doc, Node* node, Attribute* attr) {
  detach_attribute(node, attr);
  release_attribute(doc, attr);
}

Attribute* find_attribute(const Node* node, const char* name) {
  if (node == nullptr || name == nullptr) {
    return nullptr;
  }
  for (Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    // Attributes without a name are passed over, as cstr_compare needs two strings.
    if (attr->attr_name != nullptr && cstr_compare(attr->attr_name, name) == 0) {
      return attr;
    }
  }
  return nullptr;
}

Attribute* add_attribute(DocContext* doc, Node* node, const char* name, const char* value) {
  Attribute* attr = make_attribute();
  attr->quote_char = '"';
  attr->attr_name = cstr_dup(name);
  attr->attr_value = cstr_dup(value);
  attr->attr_def = attribute_def_by_name(&doc->attribute_table, name);
  add_attribute_node(node, attr);
  return attr;
}

Attribute* set_attribute(DocContext* doc, Node* node, const char* name, const char* value) {
  Attribute* attr = find_attribute(node, name);
  if (attr == nullptr) {
    return add_attribute(doc, node, name, value);
  }
  // The old value is freed before the new one is copied, so value must not point into it. The
  // attribute keeps its place in the list, its quote and its definition.
  mem_release(attr->attr_value);
  attr->attr_value = cstr_dup(value);
  return attr;
}

// ---- Links ----

void prepend_child(Node* element, Node* node) {
  node->parent_node = element;
  node->prev_sibling = nullptr;
  node->next_sibling = element->first_child;
  if (element->first_child != nullptr) {
    element->first_child->prev_sibling = node;
  } else {
    element->last_child = node;
  }
  element->first_child = node;
}

void append_child(Node* element, Node* node) {
  node->parent_node = element;
  // next_sibling is not written here; it must already be null, as detach_node leaves it, or the
  // list would run on past last_child.
  node->prev_sibling = element->last_child;
  if (element->last_child != nullptr) {
    element->last_child->next_sibling = node;
  } else {
    element->first_child = node;
  }
  element->last_child = node;
}

void insert_sibling_before(Node* ref, Node* node) {
  Node* parent = ref->parent_node;
  node->parent_node = parent;
  node->prev_sibling = ref->prev_sibling;
  node->next_sibling = ref;
  // With no previous sibling, ref was the first child, so the parent's first_child has to move to
  // the new node.
  if (ref->prev_sibling != nullptr) {
    ref->prev_sibling->next_sibling = node;
  } else if (parent != nullptr) {
    parent->first_child = node;
  }
  // Comes last because the steps above still need the old previous sibling of ref.
  ref->prev_sibling = node;
}

void insert_sibling_after(Node* ref, Node* node) {
  Node* parent = ref->parent_node;
  node->parent_node = parent;
  node->prev_sibling = ref;
  node->next_sibling = ref->next_sibling;
  if (ref->next_sibling != nullptr) {
    ref->next_sibling->prev_sibling = node;
  } else if (parent != nullptr) {
    parent->last_child = node;
  }
  ref->next_sibling = node;
}

void detach_node(Node* node) {
  Node* parent = node->parent_node;
  // The parent's ends change only if they really point at this node. A fresh copy_node result has
  // a parent that does not list it, and detaching it must not disturb that parent.
  if (node->prev_sibling != nullptr) {
    node->prev_sibling->next_sibling = node->next_sibling;
  } else if (parent != nullptr && parent->first_child == node) {
    parent->first_child = node->next_sibling;
  }
  if (node->next_sibling != nullptr) {
    node->next_sibling->prev_sibling = node->prev_sibling;
  } else if (parent != nullptr && parent->last_child == node) {
    parent->last_child = node->prev_sibling;
  }
  node->parent_node = nullptr;
  node->prev_sibling = nullptr;
  // Clearing this link matters most: release_nodes would otherwise free all the siblings that
  // follow.
  node->next_sibling = nullptr;
}

Node* drop_node(DocContext* doc, Node* node) {
  if (node == nullptr) {
    return nullptr;
  }
  // Must be read first, as detach_node clears the link and release_nodes frees the record.
  Node* next = node->next_sibling;
  detach_node(node);
  release_nodes(doc, node);
  return next;
}

// ---- Element repairs ----

void retag_node(DocContext* doc, Node* node, int element_id, bool obsolete, bool unexpected) {
  // The message describes the new element, so a throw-away node of it is made first.
  Node* replacement = make_inferred_element(doc, element_id);
  if (obsolete) {
    report_notice(doc, node, replacement, MSG_OBSOLETE_REPLACED);
  } else if (unexpected) {
    report_tag_warning(doc, node, replacement, MSG_UNEXPECTED_REPLACED);
  } else {
    report_replacement(doc, node, replacement, MSG_SUBSTITUTED_ELEMENT);
  }
  release_nodes(doc, replacement);

  const ElementDef* def = element_def_by_id(static_cast<uint32_t>(element_id));
  // Keeps the definition from just before this change; a second retag overwrites it.
  node->original_def = node->element_def;
  node->element_def = def;
  // A self-closing element becomes an ordinary start tag.
  node->node_type = NODE_START_TAG;
  node->inferred = true;
  mem_release(node->tag_name);
  node->tag_name = cstr_dup(def != nullptr ? def->name : nullptr);
}

bool is_trimmable(DocContext* doc, const Node* node) {
  // Any text passes, whatever it holds, so callers must decide first whether the text is empty, as
  // trim_empty_tree does with its offsets.
  if (node->node_type == NODE_TEXT) {
    return true;
  }
  // Nodes without a definition, such as comments, are never trimmed.
  if (node->first_child != nullptr || node->element_def == nullptr) {
    return false;
  }
  const bool has_attributes = node->attr_list != nullptr;
  // Attributes alone save only block elements and a; other elements go on to the tests below.
  if (has_attributes && (has_content_flag(node, CONTENT_BLOCK) || element_is(node, TAG_A))) {
    return false;
  }
  if (element_is(node, TAG_P) && !option_get_bool(doc, OPT_DROP_EMPTY_PARAS)) {
    return false;
  }
  if (has_content_flag(node, CONTENT_CELL | CONTENT_EMPTY)) {
    return false;
  }
  if (element_is(node, TAG_APPLET) || element_is(node, TAG_OBJECT)) {
    return false;
  }
  // A script with src does its work without content.
  if (element_is(node, TAG_SCRIPT) && find_attribute(node, "src") != nullptr) {
    return false;
  }
  if (element_is(node, TAG_TITLE) || element_is(node, TAG_IFRAME) ||
      element_is(node, TAG_TEXTAREA)) {
    return false;
  }
  // An id or name may be the target of a link, and datafld names data that fills the element
  // later, so such elements count even when empty.
  if (find_attribute(node, "id") != nullptr || find_attribute(node, "name") != nullptr ||
      find_attribute(node, "datafld") != nullptr) {
    return false;
  }
  const ElementId id = node->element_def->id;
  return id != TAG_UNKNOWN && id != TAG_BODY && id != TAG_COLGROUP;
}

Node* trim_if_empty(DocContext* doc, Node* node) {
  if (!is_trimmable(doc, node)) {
    return node->next_sibling;
  }
  // Text is dropped without a message.
  if (node->node_type != NODE_TEXT) {
    report_replacement(doc, node, nullptr, MSG_EMPTY_TRIMMED);
  }
  return drop_node(doc, node);
}

void trim_empty_tree(DocContext* doc, Node* node) {
  // Post-order walk: a node is judged only after all of its children were, so nested empty
  // elements vanish together. `depth` counts the levels below the starting sibling list.
  int depth = 0;
  Node* current = node;
  while (current != nullptr) {
    // Goes down to the deepest first child, so that judging starts at a leaf.
    while (current->first_child != nullptr) {
      current = current->first_child;
      ++depth;
    }
    for (;;) {
      // Both links are read before trimming, because current may be freed below.
      Node* parent = current->parent_node;
      Node* next = current->next_sibling;
      const bool empty_text =
          current->node_type == NODE_TEXT && current->text_start >= current->text_end;
      if (is_element_node(current) || empty_text) {
        // For a b holding an empty i, the walk starts at i with depth 1 and drops it. It then
        // climbs to b with depth 0, finds it childless and drops it too.
        next = trim_if_empty(doc, current);
      }
      if (next != nullptr) {
        current = next;
        break;
      }
      // Depth 0 with no sibling left means the starting list is finished; the parent above it is
      // not judged.
      if (depth == 0) {
        return;
      }
      --depth;
      // The parent is judged in this inner loop, without going down into its children a second
      // time.
      current = parent;
    }
  }
}

// ---- Predicates and queries ----

bool has_content_flag(const Node* node, uint32_t flags) {
  // One matching bit is enough when several flags are passed.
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
  // Relies on the ids from TAG_H1 to TAG_H6 being consecutive: for h3 the difference is 2, which
  // gives level 3.
  return id >= TAG_H1 && id <= TAG_H6 ? static_cast<int>(id - TAG_H1) + 1 : 0;
}

bool is_heading_element(const Node* node) {
  return heading_level(node) != 0;
}

bool is_unlisted_element(const Node* node) {
  return node == nullptr || node->element_def == nullptr ||
         (node->element_def->content_flags & CONTENT_USER_DECLARED) != 0;
}

bool is_blank_text(const Lexer* lexer, const Node* node) {
  if (!is_text_node(node)) {
    return false;
  }
  if (node->text_start >= node->text_end) {
    return true;
  }
  // The buffer is read only for a range of one byte, such as 10 to 11. Without a lexer such a text
  // counts as not blank.
  return node->text_end - node->text_start == 1 && lexer != nullptr &&
         lexer->text_buf[node->text_start] == ' ';
}

// ---- Finders ----

Node* locate_doctype(DocContext* doc) {
  // Looks only at the top level of the document, not inside elements.
  for (Node* child = doc->tree.first_child; child != nullptr; child = child->next_sibling) {
    if (child->node_type == NODE_DOCTYPE) {
      return child;
    }
  }
  return nullptr;
}

Node* locate_xml_decl(DocContext* doc) {
  for (Node* child = doc->tree.first_child; child != nullptr; child = child->next_sibling) {
    if (child->node_type == NODE_XML_DECL) {
      return child;
    }
  }
  return nullptr;
}

Node* locate_html(DocContext* doc) {
  return first_child_of(&doc->tree, TAG_HTML);
}
Node* locate_head(DocContext* doc) {
  return first_child_of(locate_html(doc), TAG_HEAD);
}
Node* locate_title(DocContext* doc) {
  return first_child_of(locate_head(doc), TAG_TITLE);
}

Node* locate_body(DocContext* doc) {
  Node* html = locate_html(doc);
  if (html == nullptr) {
    return nullptr;
  }
  for (Node* child = html->first_child; child != nullptr; child = child->next_sibling) {
    if (element_is(child, TAG_BODY)) {
      return child;
    }
    // Whichever of body and frameset comes first decides. A frameset without a noframes body gives
    // null, even if a body follows it.
    if (element_is(child, TAG_FRAMESET)) {
      return first_child_of(first_child_of(child, TAG_NOFRAMES), TAG_BODY);
    }
  }
  return nullptr;
}

Node* nearest_block_ancestor(const Node* node) {
  for (Node* up = node->parent_node; up != nullptr; up = up->parent_node) {
    // A node without a definition is not inline, so the climb can end at the document root.
    if (!is_inline_element(up)) {
      return up;
    }
  }
  return nullptr;
}

// ---- Integrity ----

bool verify_tree_links(const Node* node) {
  if (node == nullptr) {
    return true;
  }
  // The starting node may have siblings and a parent outside the walk, so its own links are
  // checked here first.
  if (node->prev_sibling != nullptr && node->prev_sibling->next_sibling != node) {
    return false;
  }
  if (node->next_sibling != nullptr && node->next_sibling->prev_sibling != node) {
    return false;
  }
  if (const Node* parent = node->parent_node; parent != nullptr) {
    // A missing sibling on one side is right only for the parent's first or last child.
    if (node->prev_sibling == nullptr && parent->first_child != node) {
      return false;
    }
    if (node->next_sibling == nullptr && parent->last_child != node) {
      return false;
    }
  }
  // Every descendant is checked against the ancestor we reached it from, kept on an explicit
  // stack so that a broken parent link cannot mislead the walk. The walk goes in document
  // order, which is the order the nodes were allocated in, so memory is read front to back.
  if ((node->first_child == nullptr) != (node->last_child == nullptr)) {
    return false;
  }
  // Holds the parents above the current one; it grows by one for each level entered, so depth
  // costs heap memory and not call stack.
  std::vector<const Node*> ancestors;
  const Node* parent = node;
  const Node* child = node->first_child;
  for (;;) {
    if (child == nullptr) {
      // No more children and nothing on the stack means the starting node's own child list is
      // done, and with it the whole subtree.
      if (ancestors.empty()) {
        return true;
      }
      // The finished parent was checked before the walk went into it, so the walk goes on with its
      // next sibling, one level up.
      child = parent->next_sibling;
      parent = ancestors.back();
      ancestors.pop_back();
      continue;
    }
    // Checked before the siblings, so that the first_child and last_child tests below use the
    // right parent.
    if (child->parent_node != parent) {
      return false;
    }
    if (child->prev_sibling != nullptr ? child->prev_sibling->next_sibling != child
                                       : parent->first_child != child) {
      return false;
    }
    if (child->next_sibling != nullptr ? child->next_sibling->prev_sibling != child
                                       : parent->last_child != child) {
      return false;
    }
    if (child->first_child != nullptr) {
      if (child->last_child == nullptr) {
        return false;
      }
      ancestors.push_back(parent);
      // The old parent was just pushed, so it comes back when this child's list runs out.
      parent = child;
      child = child->first_child;
    } else {
      child = child->next_sibling;
    }
  }
}

}  // namespace velk
