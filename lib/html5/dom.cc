// The HTML5 document's arenas and its tree edits.
#include "lib/html5/dom.h"

#include <algorithm>
#include <cassert>

#include "lib/html5/element_sets.h"

namespace velk::html5 {

// Stores an HTML5 tree and links its nodes. Nodes live in blocks that stay put, so pointers to
// them remain valid as the tree grows, while text and attributes sit in shared buffers that may
// move and are referred to by offset or index. The create and clone methods return nodes without a
// parent; insert_before and remove_child do all the linking. Names are interned once and compared
// or stored by id. The document node is made first and serves as the root.
Document::Document() { root_ = create_node(NODE_DOCUMENT, Position{}); }

Node* Document::create_node(NodeKind kind, Position position) {
  if (node_block_used_ == node_block_size_) {
    constexpr size_t kFirstBlock = 16;
    constexpr size_t kLargestBlock = 4096;
    // Blocks hold 16, 32, 64 nodes and so on up to 4096. A full block is kept and a new one added
    // beside it, so existing nodes do not move.
    node_block_size_ =
        node_block_size_ == 0 ? kFirstBlock : std::min(node_block_size_ * 2, kLargestBlock);
    node_blocks_.push_back(std::make_unique<Node[]>(node_block_size_));
    node_block_used_ = 0;
  }
  Node& node = node_blocks_.back()[node_block_used_++];
  node.kind = kind;
  node.position = position;
  return &node;
}

Node* Document::create_element(std::string_view name, Namespace ns, Position position) {
  Node* node = create_node(NODE_ELEMENT, position);
  node->ns = ns;
  const uint32_t id = intern_id(name);
  node->name_id = id;
  // Each name id has three slots, one per namespace: id 5 with namespace 1 uses slot 16, and the
  // table then grows to 18 entries. A slot of -1 is not yet computed, so element_categories runs
  // once for each pair in use.
  const size_t slot = static_cast<size_t>(id) * 3 + ns;
  if (name_categories_.size() <= slot) {
    name_categories_.resize((static_cast<size_t>(id) + 1) * 3, -1);
  }
  if (name_categories_[slot] < 0) {
    name_categories_[slot] = element_categories(name, ns);
  }
  node->categories = static_cast<uint8_t>(name_categories_[slot]);
  return node;
}

Node* Document::create_doctype(std::string_view name, Position position) {
  Node* node = create_node(NODE_DOCTYPE, position);
  node->name_id = intern_id(name);
  return node;
}

Node* Document::template_contents(const Node* element) const {
  // The flag on the element saves the map lookup for elements without contents;
  // set_template_contents has to set both.
  if (!element->has_template_contents) {
    return nullptr;
  }
  const auto found = template_contents_.find(element);
  return found != template_contents_.end() ? found->second : nullptr;
}

void Document::set_template_contents(Node* element, Node* contents) {
  template_contents_[element] = contents;
  element->has_template_contents = true;
}

Node* Document::create_text(std::string_view text, Position position) {
  Node* node = create_node(NODE_TEXT, position);
  node->text = store_text(text);
  return node;
}

Node* Document::create_comment(std::string_view text, Position position) {
  Node* node = create_node(NODE_COMMENT, position);
  node->text = store_text(text);
  return node;
}

Node* Document::clone_element(const Node* element) {
  Node* copy = create_node(NODE_ELEMENT, element->position);
  copy->ns = element->ns;
  copy->name_id = element->name_id;
  copy->categories = element->categories;
  copy->first_attribute = static_cast<uint32_t>(attributes_.size());
  copy->attribute_count = element->attribute_count;
  for (uint32_t i = 0; i < element->attribute_count; ++i) {
    // The record goes through a local, so nothing refers into attributes_ while push_back may
    // reallocate it. Its value is a range in text_, so both elements share the stored characters.
    Attribute attribute = attributes_[element->first_attribute + i];
    attributes_.push_back(attribute);
  }
  return copy;
}

Node* Document::clone_node(const Node* node) {
  if (node->kind == NODE_ELEMENT) {
    return clone_element(node);
  }
  Node* copy = create_node(node->kind, node->position);
  // The text is copied out first: storing it may move the buffer it comes from.
  copy->text = store_text(std::string(text(node->text)));
  return copy;
}

Node* Document::clone_subtree(const Node* node) {
  // Iterative, so that deeply nested markup cannot exhaust the call stack.
  Node* root = clone_node(node);
  // The two pointers move in step: target is always the copy of source.
  const Node* source = node;
  Node* target = root;
  while (true) {
    if (source->first_child) {
      source = source->first_child;
      Node* copy = clone_node(source);
      append_child(target, copy);
      target = copy;
      continue;
    }
    // Climbs until a next sibling exists. Stopping at the starting node keeps the walk from going
    // on to that node's own siblings.
    while (source != node && !source->next_sibling) {
      source = source->parent;
      target = target->parent;
    }
    if (source == node) {
      return root;
    }
    source = source->next_sibling;
    Node* copy = clone_node(source);
    // The new copy is a sibling of target, so it goes under target's parent, which is the copy of
    // source's parent.
    append_child(target->parent, copy);
    target = copy;
  }
}

void Document::append_child(Node* parent, Node* child) { insert_before(parent, child, nullptr); }

void Document::insert_before(Node* parent, Node* child, Node* reference) {
  // A child that is still linked has to go through remove_child first; otherwise its old
  // neighbours would keep pointing at it.
  assert(child->parent == nullptr);
  assert(reference == nullptr || reference->parent == parent);
  child->parent = parent;
  child->next_sibling = reference;
  // Without a reference the child goes last. With one, it takes over the reference's previous
  // sibling, or becomes the first child if there is none.
  child->previous_sibling = reference ? reference->previous_sibling : parent->last_child;
  if (child->previous_sibling) {
    child->previous_sibling->next_sibling = child;
  } else {
    parent->first_child = child;
  }
  if (reference) {
    reference->previous_sibling = child;
  } else {
    parent->last_child = child;
  }
}

void Document::remove_child(Node* child) {
  Node* parent = child->parent;
  // A node without a parent is left as it is, so callers need not check first.
  if (!parent) {
    return;
  }
  if (child->previous_sibling) {
    child->previous_sibling->next_sibling = child->next_sibling;
  } else {
    parent->first_child = child->next_sibling;
  }
  if (child->next_sibling) {
    child->next_sibling->previous_sibling = child->previous_sibling;
  } else {
    parent->last_child = child->previous_sibling;
  }
  // The cleared parent is what lets insert_before accept the node again.
  child->parent = child->previous_sibling = child->next_sibling = nullptr;
}

void Document::insert_text(Node* parent, Node* reference, std::string_view text,
                           Position position) {
  // Only the node just before the insertion point is extended; it keeps its own position. Text
  // that follows the point is not merged.
  Node* before = reference ? reference->previous_sibling : parent->last_child;
  if (before && before->kind == NODE_TEXT) {
    grow_text(before, text);
    return;
  }
  insert_before(parent, create_text(text, position), reference);
}

void Document::grow_text(Node* node, std::string_view more) {
  TextRange& range = node->text;
  uint32_t end = range.begin + range.size;
  uint32_t needed = range.size + static_cast<uint32_t>(more.size());
  if (end == text_.size()) {
    // The newest text grows at the end of the buffer.
    text_.append(more);
  } else if (needed <= node->text_capacity) {
    // Overwrites padding reserved by an earlier move. The length of text_ does not change, so the
    // ranges of other nodes still hold.
    text_.replace(end, more.size(), more);
  } else {
    // An older node moves to the end with room to double, so text that keeps growing in two
    // places (before a table and inside it) costs linear time overall.
    uint32_t begin = static_cast<uint32_t>(text_.size());
    std::string old(text(range));  // copied first: the append may move the buffer
    text_.append(old);
    text_.append(more);
    // If "ab" has no room and gains "cd", needed is 4: "abcd" is written with 4 bytes of padding
    // and the capacity becomes 8. Adding "ef" later needs 6 and fits in place.
    text_.append(needed, '\0');
    range.begin = begin;
    node->text_capacity = needed * 2;
  }
  range.size = needed;
}

void Document::add_attribute(Node* element, AttrNamespace ns, std::string_view name,
                             std::string_view value, Position position) {
  // Attributes of one element stay contiguous; a late addition moves the element's list to
  // the end, which only the rare merge of a second <html> or <body> tag does.
  if (element->attribute_count > 0 &&
      element->first_attribute + element->attribute_count != attributes_.size()) {
    uint32_t first = static_cast<uint32_t>(attributes_.size());
    for (uint32_t i = 0; i < element->attribute_count; ++i) {
      Attribute copy = attributes_[element->first_attribute + i];
      attributes_.push_back(copy);
    }
    element->first_attribute = first;
  }
  if (element->attribute_count == 0) {
    // The start index means nothing while the count is zero, so it is set when the first attribute
    // arrives.
    element->first_attribute = static_cast<uint32_t>(attributes_.size());
  }
  Attribute& attribute = attributes_.emplace_back();
  attribute.ns = ns;
  attribute.name_id = intern_id(name);
  attribute.value = store_text(value);
  attribute.position = position;
  ++element->attribute_count;
}

// The pointer holds only until add_attribute or clone_element next grows the array, and
// attribute_count bounds what may be read through it.
const Attribute* Document::attributes(const Node* element) const {
  return attributes_.data() + element->first_attribute;
}

Attribute* Document::attributes(Node* element) {
  return attributes_.data() + element->first_attribute;
}

const Attribute* Document::find_attribute(const Node* element, std::string_view name) const {
  const Attribute* list = attributes(element);
  for (uint32_t i = 0; i < element->attribute_count; ++i) {
    // Only the name is compared, not the namespace, and the first match wins.
    if (names_[list[i].name_id] == name) {
      return &list[i];
    }
  }
  return nullptr;
}

TextRange Document::store_text(std::string_view text) {
  TextRange range{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(text.size())};
  text_.append(text);
  return range;
}

void Document::set_system_id(const Node* doctype, std::string_view id) {
  system_ids_.emplace_back(doctype, store_text(id));
}

TextRange Document::system_id(const Node* doctype) const {
  // A doctype without a stored identifier yields an empty range.
  for (const auto& [node, range] : system_ids_) {
    if (node == doctype) {
      return range;
    }
  }
  return TextRange{};
}

std::string_view Document::intern(std::string_view name) {
  return names_[intern_id(name)];
}

uint32_t Document::intern_id(std::string_view name) {
  auto name_at = [this](uint32_t i) { return names_[i]; };
  const auto next = static_cast<uint32_t>(names_.size());
  // One call both looks the name up and files it under next if it is new, so next must be exactly
  // the index that names_ gives it below.
  const uint32_t found = name_index_.find_or_add(name, next, name_at);
  if (found != NameIndex::kAbsent) {
    return found;
  }
  // The index now files `next`: the name must be in place before the next lookup.
  if (name.size() > name_block_room_ || name_cursor_ == nullptr) {
    constexpr size_t kBlockSize = 64 * 1024;
    // A name longer than a whole block gets a block of its own size.
    const size_t size = name.size() > kBlockSize ? name.size() : kBlockSize;
    name_blocks_.push_back(std::make_unique<char[]>(size));
    name_cursor_ = name_blocks_.back().get();
    name_block_room_ = size;
  }
  std::copy(name.begin(), name.end(), name_cursor_);
  // The view points into a block that is never reallocated, so it stays valid when name_blocks_ or
  // names_ grows.
  const std::string_view stored(name_cursor_, name.size());
  name_cursor_ += name.size();
  name_block_room_ -= name.size();
  names_.push_back(stored);
  return next;
}

// Unlike intern_id, this adds nothing when the name is new.
uint32_t Document::name_id(std::string_view name) const {
  return name_index_.find(name, [this](uint32_t i) { return names_[i]; });
}

}  // namespace velk::html5
