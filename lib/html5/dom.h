// The document an HTML5 parse builds: nodes, attributes and strings in arenas the document
// owns and releases in one step. Pointers to nodes only borrow.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lib/html5/name_index.h"
#include "lib/html5/token.h"

namespace velk::html5 {

enum NodeKind : uint8_t {
  NODE_DOCUMENT,
  NODE_FRAGMENT,  // a template's contents, or the result of a fragment parse
  NODE_DOCTYPE,
  NODE_ELEMENT,
  NODE_TEXT,
  NODE_COMMENT,
};

enum Namespace : uint8_t {
  NS_HTML,
  NS_SVG,
  NS_MATHML,
};

// The namespace of an attribute; only foreign elements carry the prefixed ones.
enum AttrNamespace : uint8_t {
  ATTR_NS_NONE,
  ATTR_NS_XLINK,
  ATTR_NS_XML,
  ATTR_NS_XMLNS,
};

// Offsets into the document's text buffer, which may grow and move.
struct TextRange {
  uint32_t begin = 0;
  uint32_t size = 0;
};

// Twenty-four bytes: a tag may have a million attributes.
struct Attribute {
  AttrNamespace ns = ATTR_NS_NONE;
  uint32_t name_id = 0;  // the local name, interned by the document (Document::name)
  TextRange value;
  Position position;
};

struct Node {
  // Fields are ordered so that none needs padding: a large page has hundreds of thousands of
  // nodes. The name is the document's (Document::name), found from `name_id`.
  NodeKind kind = NODE_ELEMENT;
  Namespace ns = NS_HTML;
  bool has_public_id = false;  // doctype only
  bool has_system_id = false;  // doctype only; the id itself is Document::system_id
  uint8_t categories = 0;  // the element sets of tree construction (element_sets.h)
  bool open = false;        // on tree construction's stack of open elements
  bool has_template_contents = false;  // a template element; see Document::template_contents
  uint32_t name_id = 0;  // an element's or doctype's interned name as a number
  uint32_t text_capacity = 0;  // bytes reserved at `text` for a text node to grow in place
  Position position;  // where the token that made the node starts
  Node* parent = nullptr;
  Node* first_child = nullptr;
  Node* last_child = nullptr;
  Node* previous_sibling = nullptr;
  Node* next_sibling = nullptr;
  TextRange text;           // text and comment data; a doctype's public id
  uint32_t first_attribute = 0;  // index into the document's attribute list
  uint32_t attribute_count = 0;
};
// A field added or reordered carelessly costs padding on every node of a large page.
static_assert(sizeof(void*) != 8 || sizeof(Node) == 80);
static_assert(sizeof(Attribute) == 24);

enum QuirksMode : uint8_t {
  QUIRKS_NONE,
  QUIRKS_LIMITED,
  QUIRKS_FULL,
};

class Document {
 public:
  Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  Node* root() { return root_; }
  const Node* root() const { return root_; }
  QuirksMode quirks_mode() const { return quirks_mode_; }
  void set_quirks_mode(QuirksMode mode) { quirks_mode_ = mode; }

  // Node creation; the document owns every node it makes, attached or not.
  Node* create_node(NodeKind kind, Position position);
  // A doctype named `name` (interned like an element's name).
  Node* create_doctype(std::string_view name, Position position);
  Node* create_element(std::string_view name, Namespace ns, Position position);
  Node* create_text(std::string_view text, Position position);
  Node* create_comment(std::string_view text, Position position);
  // A new element with the name, namespace, position and attributes of `element`.
  Node* clone_element(const Node* element);
  // A deep copy of `node` and its descendants, without a parent.
  Node* clone_subtree(const Node* node);
  // A copy of `node` alone, without its children.
  Node* clone_node(const Node* node);

  // Tree edits. `child` must not have a parent when inserted.
  void append_child(Node* parent, Node* child);
  void insert_before(Node* parent, Node* child, Node* reference);  // null reference appends
  void remove_child(Node* child);
  // Adds text as the last child of `parent` (or before `reference`), merged into an adjacent
  // text node where there is one, as the standard's character insertion does.
  void insert_text(Node* parent, Node* reference, std::string_view text, Position position);

  // Attributes of an element, in source order.
  void add_attribute(Node* element, AttrNamespace ns, std::string_view name,
                     std::string_view value, Position position);
  const Attribute* attributes(const Node* element) const;
  Attribute* attributes(Node* element);
  const Attribute* find_attribute(const Node* element, std::string_view name) const;

  // An element's local name or a doctype's name; empty for other nodes.
  std::string_view name(const Node* node) const {
    return node->kind == NODE_ELEMENT || node->kind == NODE_DOCTYPE ? names_[node->name_id]
                                                                    : std::string_view();
  }
  // An attribute's local name.
  std::string_view name(const Attribute& attribute) const { return names_[attribute.name_id]; }
  // A template element's contents (null until set), kept beside the nodes: templates are rare.
  Node* template_contents(const Node* element) const;
  void set_template_contents(Node* element, Node* contents);

  std::string_view text(TextRange range) const {
    return std::string_view(text_).substr(range.begin, range.size);
  }
  TextRange store_text(std::string_view text);
  // A doctype's system id, kept beside the nodes since a document has at most one doctype.
  void set_system_id(const Node* doctype, std::string_view id);
  TextRange system_id(const Node* doctype) const;
  // Makes room for `bytes` of text ahead, so a whole document's text is not copied at every
  // doubling of the buffer. Untouched room costs address space, not memory.
  void reserve_text(size_t bytes) { text_.reserve(bytes); }
  // Appends `more` to a text node's text.
  void grow_text(Node* node, std::string_view more);
  // Returns a stable view of `name` that lives as long as the document.
  std::string_view intern(std::string_view name);
  // Interned names are numbered from 0 in order of first use, so that per-name state can live
  // in a plain array. Returns the number of `name`, interning it if it is new.
  uint32_t intern_id(std::string_view name);
  // The number of `name`, or NameIndex::kAbsent when no node or attribute has used it.
  uint32_t name_id(std::string_view name) const;

 private:
  // Nodes in blocks that never move, so a node pointer stays valid while the document lives;
  // blocks double in size, so a small fragment stays small and a large page makes few.
  std::vector<std::unique_ptr<Node[]>> node_blocks_;
  size_t node_block_size_ = 0;
  size_t node_block_used_ = 0;
  std::vector<Attribute> attributes_;
  std::string text_;
  std::vector<std::pair<const Node*, TextRange>> system_ids_;
  std::unordered_map<const Node*, Node*> template_contents_;
  // Interned names: their bytes in blocks that never move, each name once, found by hash.
  std::vector<std::unique_ptr<char[]>> name_blocks_;
  char* name_cursor_ = nullptr;  // the first free byte of the last block
  size_t name_block_room_ = 0;   // bytes left from there
  std::vector<std::string_view> names_;
  NameIndex name_index_;
  // The element sets of each interned name in each namespace (index id * 3 + ns), looked up
  // once per name: -1 until then.
  std::vector<int16_t> name_categories_;
  Node* root_ = nullptr;
  QuirksMode quirks_mode_ = QUIRKS_NONE;
};

}  // namespace velk::html5
