// The inline formatting stack over the Lexer's inline_* fields: pushing and popping open
// inline elements and handing them back as inferred start tags at the start of a block.
#include "lib/parser/inline_stack.h"

#include <algorithm>
#include <cstddef>

#include "lib/context/doc_context.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/input_stream.h"
#include "lib/io/mem.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/report/reporter.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

// The stack never starts below this many slots once it is used (0 counts as 6, doubled).
constexpr uint32_t kCapacityBeforeFirstGrowth = 6;

uint32_t element_id_of(const ElementDef* def) { return def ? static_cast<uint32_t>(def->id) : 0; }

// A built-in element's id when the stack counts its entries; 0 for declared tags and the
// XML definition, which are looked for by walking the stack.
uint32_t counted_id(const ElementDef* def) {
  const uint32_t id = element_id_of(def);
  return id <= static_cast<uint32_t>(kElementCount) ? id : 0;
}

// Makes room for one more entry; inline_insert_pos is carried over as an index because the
// array may move.
void grow_if_full(DocContext* doc) {
  if (doc->inline_stack.depth + 1 <= doc->inline_stack.capacity) {
    return;
  }
  const uint32_t old_capacity = doc->inline_stack.capacity;
  const uint32_t new_capacity =
      2 * (old_capacity == 0 ? kCapacityBeforeFirstGrowth : old_capacity);
  const ptrdiff_t insert_index =
      doc->inline_stack.insert_pos ? doc->inline_stack.insert_pos - doc->inline_stack.entries : -1;
  auto* grown = static_cast<InlineEntry*>(
      mem_resize(doc->inline_stack.entries, sizeof(InlineEntry) * new_capacity));
  mem_zero(grown + old_capacity, sizeof(InlineEntry) * (new_capacity - old_capacity));
  doc->inline_stack.reopened = static_cast<uint32_t*>(
      mem_resize(doc->inline_stack.reopened, sizeof(uint32_t) * new_capacity));
  doc->inline_stack.entries = grown;
  doc->inline_stack.capacity = new_capacity;
  if (doc->inline_stack.id_counts == nullptr) {
    const size_t bytes = sizeof(uint32_t) * (kElementCount + 1);
    doc->inline_stack.id_counts = static_cast<uint32_t*>(mem_alloc(bytes));
    mem_zero(doc->inline_stack.id_counts, bytes);
  }
  doc->inline_stack.insert_pos = insert_index >= 0 ? grown + insert_index : nullptr;
}

// Like every token handed out, a re-inserted one becomes the current token so that it can
// be pushed back; but a pushed-back text waiting for the re-insertion to end stays current.
void become_current(Lexer* lexer, Node* token) {
  if (!lexer->token_pushed_back) {
    lexer->current_token = token;
  }
}

bool same_attributes(const Attribute* a, const Attribute* b) {
  for (; a && b; a = a->next_attr, b = b->next_attr) {
    const char* name_a = attribute_name(a);
    const char* name_b = attribute_name(b);
    if (cstr_compare(name_a ? name_a : "", name_b ? name_b : "") != 0 ||
        (a->attr_value == nullptr) != (b->attr_value == nullptr) ||
        (a->attr_value && cstr_compare(a->attr_value, b->attr_value) != 0)) {
      return false;
    }
  }
  return a == nullptr && b == nullptr;
}

// Whether the entry at `index` is re-opened: not when kSameEntriesReopened equal entries
// sit close below it. Only font can repeat (other elements are pushed once), and the
// look-back is bounded so that deep stacks stay linear.
bool reopens(DocContext* doc, uint32_t index) {
  const InlineEntry& entry = doc->inline_stack.entries[index];
  const uint32_t lowest = index > kDuplicateLookBack ? index - kDuplicateLookBack : 0;
  uint32_t same = 0;
  for (uint32_t i = index; i > lowest; --i) {
    const InlineEntry& below = doc->inline_stack.entries[i - 1];
    if (below.element_def == entry.element_def &&
        same_attributes(below.attributes, entry.attributes) && ++same == kSameEntriesReopened) {
      return false;
    }
  }
  return true;
}

uint32_t printed_cost(const InlineEntry& entry) {
  uint64_t cost = 2 * cstr_len(entry.tag_name != nullptr ? entry.tag_name : "") + 5;
  for (const Attribute* attr = entry.attributes; attr; attr = attr->next_attr) {
    cost += cstr_len(attribute_name(attr) ? attribute_name(attr) : "") +
            cstr_len(attr->attr_value ? attr->attr_value : "") + 4;
  }
  return cost < UINT32_MAX ? static_cast<uint32_t>(cost) : UINT32_MAX;
}

// How many of the `wanted` re-opened entries from `first_slot` fit the document's budget
// for re-opened tags; charges them.
uint32_t charge_reopenings(DocContext* doc, uint32_t first_slot, uint32_t wanted) {
  const uint64_t allowed =
      kReopenBytesPerInputByte * document_size_read(doc->lexer) + kReopenBytesFloor;
  uint32_t count = 0;
  while (count < wanted) {
    const uint64_t cost =
        doc->inline_stack.entries[doc->inline_stack.reopened[first_slot + count]].reopen_cost;
    if (doc->inline_stack.reopened_bytes + cost > allowed) {
      break;
    }
    doc->inline_stack.reopened_bytes += cost;
    ++count;
  }
  return count;
}

// The first entry above the base that a block leaves closed, for the warning.
const char* first_dropped_name(DocContext* doc, uint32_t first_slot, uint32_t reinserted) {
  uint32_t slot = first_slot;
  for (uint32_t i = doc->inline_stack.base; i < doc->inline_stack.depth; ++i) {
    if (slot == first_slot + reinserted || slot >= doc->inline_stack.reopened_count ||
        doc->inline_stack.reopened[slot] != i) {
      return doc->inline_stack.entries[i].tag_name;
    }
    ++slot;
  }
  return nullptr;
}

void free_entry_copies(DocContext* doc, InlineEntry* entry) {
  Attribute* attr = entry->attributes;
  while (attr) {
    Attribute* next = attr->next_attr;
    release_attribute(doc, attr);
    attr = next;
  }
  mem_release(entry->tag_name);
  *entry = InlineEntry{};
}

}  // namespace

bool is_stackable_inline(const Node* node) {
  return node && node->element_def && (node->element_def->content_flags & CONTENT_INLINE) &&
         !(node->element_def->content_flags & CONTENT_OBJECT);
}

void stack_inline_element(DocContext* doc, const Node* node) {
  // Re-opened copies are inferred and never pushed, so the stack keeps one entry per element the
  // author opened; an object is content, not formatting, and is never re-opened.
  if (!node || node->inferred || !is_stackable_inline(node)) {
    return;
  }
  // A font nested in a font is a second open element with its own attributes.
  // Any other element already open is not pushed again: one entry re-opens it.
  if (node->element_def->id != TAG_FONT && is_on_inline_stack(doc, node)) {
    return;
  }
  grow_if_full(doc);
  InlineEntry& entry = doc->inline_stack.entries[doc->inline_stack.depth];
  entry.element_def = node->element_def;
  entry.tag_name = cstr_dup(node_name(node));
  entry.attributes = copy_attribute_list(doc->lexer, node->attr_list);
  if (const uint32_t id = counted_id(entry.element_def); id != 0) {
    ++doc->inline_stack.id_counts[id];
  }
  entry.reopened = reopens(doc, doc->inline_stack.depth);
  entry.reopen_cost = printed_cost(entry);
  if (entry.reopened) {
    doc->inline_stack.reopened[doc->inline_stack.reopened_count++] = doc->inline_stack.depth;
  }
  ++doc->inline_stack.depth;
}

void unstack_top_entry(DocContext* doc) {
  if (doc->inline_stack.depth == 0) {
    return;
  }
  --doc->inline_stack.depth;
  if (doc->inline_stack.reopened_count > 0 &&
      doc->inline_stack.reopened[doc->inline_stack.reopened_count - 1] == doc->inline_stack.depth) {
    --doc->inline_stack.reopened_count;
  }
  if (const uint32_t id = counted_id(doc->inline_stack.entries[doc->inline_stack.depth].element_def);
      id != 0) {
    --doc->inline_stack.id_counts[id];
  }
  free_entry_copies(doc, &doc->inline_stack.entries[doc->inline_stack.depth]);
}

void unstack_until_tag(DocContext* doc, uint32_t id) {
  while (doc->inline_stack.depth > 0) {
    const uint32_t top_id =
        element_id_of(doc->inline_stack.entries[doc->inline_stack.depth - 1].element_def);
    unstack_top_entry(doc);
    if (top_id == id) {
      return;
    }
  }
}

void unstack_inline_element(DocContext* doc, const Node* node) {
  if (node && !is_stackable_inline(node)) {
    return;
  }
  if (node && node->element_def->id == TAG_A) {
    // Links do not nest, so the end of one closes whatever was opened inside it.
    unstack_until_tag(doc, TAG_A);
    return;
  }
  if (doc->inline_stack.depth == 0) {
    return;
  }
  // Any other end tag ends the innermost formatting, whatever element it names: misnested inline
  // end tags most often mean the inner element.
  unstack_top_entry(doc);
    // A re-insertion under way must not hand out an entry that is gone.
  if (doc->inline_stack.insert_pos &&
      doc->inline_stack.insert_pos >= doc->inline_stack.entries + doc->inline_stack.depth) {
    doc->inline_stack.insert_pos = nullptr;
  }
}

void clear_inline_stack(DocContext* doc) {
  while (doc->inline_stack.depth > 0) {
    unstack_top_entry(doc);
  }
  mem_release(doc->inline_stack.entries);
  mem_release(doc->inline_stack.reopened);
  mem_release(doc->inline_stack.id_counts);
  doc->inline_stack = InlineStack{};
}

bool is_on_inline_stack(DocContext* doc, const Node* node) {
  if (!node || !node->element_def) {
    return false;
  }
  if (const uint32_t id = counted_id(node->element_def); id != 0) {
    // A built-in id names exactly one definition (outside XML input, where every element
    // shares the XML definition of id 0).
    return doc->inline_stack.id_counts != nullptr && doc->inline_stack.id_counts[id] > 0;
  }
  for (uint32_t i = doc->inline_stack.depth; i > 0; --i) {
    if (doc->inline_stack.entries[i - 1].element_def == node->element_def) {
      return true;
    }
  }
  return false;
}

bool is_top_of_inline_stack(DocContext* doc, const Node* element, const Node* node) {
  if (element && !is_stackable_inline(element)) {
    return false;
  }
  return doc->inline_stack.depth > 0 && node &&
         doc->inline_stack.entries[doc->inline_stack.depth - 1].element_def == node->element_def;
}

int schedule_reinsertion(DocContext* doc, Node* deferred) {
  const uint32_t* reopened = doc->inline_stack.reopened;
  const uint32_t first_slot = static_cast<uint32_t>(
      std::lower_bound(reopened, reopened + doc->inline_stack.reopened_count,
                       doc->inline_stack.base) -
      reopened);
  const uint32_t count = charge_reopenings(
      doc, first_slot, std::min(doc->inline_stack.reopened_count - first_slot, kReopenCeiling));
  const uint32_t above = doc->inline_stack.depth > doc->inline_stack.base
                             ? doc->inline_stack.depth - doc->inline_stack.base
                             : 0;
  // Formatting that the bounds leave closed changes how the page looks, so the author is told,
  // once.
  if (count < above && !doc->inline_stack.drop_reported) {
    doc->inline_stack.drop_reported = true;
    report_not_reopened(doc, first_dropped_name(doc, first_slot, count));
  }
  if (count > 0) {
    doc->inline_stack.insert_pos = doc->inline_stack.entries + reopened[first_slot];
    doc->inline_stack.insert_slot = first_slot;
    doc->inline_stack.insert_left = count;
    doc->inline_stack.insert_node = deferred;
  }
  return static_cast<int>(count);
}

void cancel_reinsertion(DocContext* doc) {
  doc->inline_stack.insert_pos = nullptr;
  doc->inline_stack.insert_node = nullptr;
}

bool reinsertion_pending(DocContext* doc) {
  return doc->inline_stack.insert_pos || doc->inline_stack.insert_node;
}

Node* next_reinserted_token(DocContext* doc) {
  Lexer* lexer = doc->lexer;
  Node* deferred = doc->inline_stack.insert_node;
  if (!doc->inline_stack.insert_pos) {
    doc->inline_stack.insert_node = nullptr;
    become_current(lexer, deferred);
    return deferred;
  }
  if (!deferred && doc->input) {
    // Without a deferred token the copies stand where reading stopped; with one they keep
    // the position of the token that caused the re-insertion.
    lexer->token_line = doc->input->line_no;
    lexer->token_column = doc->input->col_no;
  }
  InlineEntry* entry = doc->inline_stack.insert_pos;
  Node* node = make_node(lexer);
  node->node_type = NODE_START_TAG;
  node->inferred = true;
  node->text_start = lexer->text_start;
  node->text_end = lexer->text_end;
  set_element_def(node, entry->element_def);
  set_tag_name(node, entry->tag_name);
  node->attr_list = copy_attribute_list(doc->lexer, entry->attributes);
  // The next re-opened entry, while this block's ceiling allows.
  --doc->inline_stack.insert_left;
  ++doc->inline_stack.insert_slot;
  if (doc->inline_stack.insert_left > 0 && doc->inline_stack.insert_slot < doc->inline_stack.reopened_count) {
    doc->inline_stack.insert_pos =
        doc->inline_stack.entries + doc->inline_stack.reopened[doc->inline_stack.insert_slot];
  } else {
    doc->inline_stack.insert_pos = nullptr;
  }
  become_current(lexer, node);
  return node;
}


Node* read_token(DocContext* doc, TokenMode mode) {
  const Lexer* lexer = doc->lexer;
  const bool text_waits = lexer->token_pushed_back && is_text_node(lexer->current_token);
  if ((!lexer->token_pushed_back || text_waits) && reinsertion_pending(doc)) {
    return next_reinserted_token(doc);
  }
  return next_token(doc, mode);
}

}  // namespace velk
