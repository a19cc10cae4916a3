// The inline formatting stack: the inline elements that are open, so that formatting left
// open across a block boundary is re-opened (as inferred start tags) inside the next block.
// The parser owns this state (InlineStack, held by the context); the operations are here.
#pragma once

#include <cstdint>

#include "lib/velk.h"

namespace velk {

// One open inline element: its shared definition, its name as written and a deep copy of
// its attributes (both owned by the entry). The entries sit in InlineStack's entries array
// (bottom first); the array grows to 12, 24, 48, ... entries (twice the old capacity, where
// 0 counts as 6), allocated with mem_resize and owned by the stack. insert_pos points into
// that array or is null.
struct InlineEntry {
  const ElementDef* element_def = nullptr;
  char* tag_name = nullptr;         // owned (mem_alloc)
  Attribute* attributes = nullptr;  // owned deep copy, or null
  bool reopened = false;            // handed back at blocks (false for a surplus duplicate)
  uint32_t reopen_cost = 0;         // about the bytes its start and end tag print
};

// The stack and its re-insertion state; all zero between documents.
struct InlineStack {
  Node* insert_node = nullptr;        // a token to hand back after the re-inserted tags
  InlineEntry* insert_pos = nullptr;  // next entry to hand back, or null
  InlineEntry* entries = nullptr;     // owned; bottom first
  uint32_t capacity = 0;
  uint32_t depth = 0;
  uint32_t base = 0;
  // Indexes of the entries that are re-opened at blocks, bottom first (owned, as many slots
  // as the stack), and the re-insertion's place in them and re-openings left at this block.
  uint32_t* reopened = nullptr;
  uint32_t reopened_count = 0;
  uint32_t insert_slot = 0;
  uint32_t insert_left = 0;
  bool drop_reported = false;   // the warning about dropped re-openings was given
  uint64_t reopened_bytes = 0;  // what the re-opened tags of this document print
  // Entries per built-in element id (owned, allocated with the stack), so that asking
  // whether an element is open does not walk a deep stack.
  uint32_t* id_counts = nullptr;
};

// Formatting left open is re-opened in every new block, so without bounds the output grows
// with the square of the input. An entry with kSameEntriesReopened equal entries (same
// element, same attributes) among the kDuplicateLookBack below it stays on the stack but is
// not re-opened; and a block re-opens at most kReopenCeiling entries, the lowest first.
// The tags re-opened in a document print at most kReopenBytesPerInputByte bytes for each
// byte read so far (plus the floor), which bounds the output whatever the tags carry.
inline constexpr uint32_t kSameEntriesReopened = 3;
inline constexpr uint32_t kDuplicateLookBack = 64;
inline constexpr uint32_t kReopenCeiling = 64;
inline constexpr uint64_t kReopenBytesPerInputByte = 8;
inline constexpr uint64_t kReopenBytesFloor = 64 * 1024;

// The node's definition has CONTENT_INLINE and not CONTENT_OBJECT (false without one).
bool is_stackable_inline(const Node* node);

// Pushes an open inline element. Nothing for inferred or unstackable nodes, or when an
// entry of the same definition is open (except that `font` is always pushed).
void stack_inline_element(DocContext* doc, const Node* node);

// Pops for an element or end tag: nothing when it is not stackable; for `a`, entries down to
// and including the nearest `a`; otherwise the top entry, whatever element it belongs to.
// With no node, pops the top entry.
void unstack_inline_element(DocContext* doc, const Node* node);

// Removes entries until one with element id `id` was removed or the stack is empty.
void unstack_until_tag(DocContext* doc, uint32_t id);
// Removes the top entry (nothing on an empty stack), freeing its copies.
void unstack_top_entry(DocContext* doc);
// Removes every entry, frees the arrays and zeroes the state; called when the document is
// released. A pending deferred token is left to the caller.
void clear_inline_stack(DocContext* doc);

// Some entry has the node's definition.
bool is_on_inline_stack(DocContext* doc, const Node* node);
// False when `element` is given and is not stackable; otherwise the stack's top entry has
// the definition of `node`.
bool is_top_of_inline_stack(DocContext* doc, const Node* element, const Node* node);

// Schedules re-insertion of the re-opened entries from the base up (at most kReopenCeiling),
// handing `deferred` (may be null) back after them. Returns how many are re-inserted; when
// that is fewer than the entries above the base, reports MSG_FORMATTING_NOT_REOPENED (once
// per document).
int schedule_reinsertion(DocContext* doc, Node* deferred);
// Forgets any scheduled re-insertion (and the deferred token).
void cancel_reinsertion(DocContext* doc);
// True while re-inserted tags or a deferred token are waiting to be handed back.
bool reinsertion_pending(DocContext* doc);
// The parser reads every token through this filter in front of the lexer: formatting
// re-opened in a new block comes first as inferred start tags, and a text token the parser
// pushed back waits until they are handed out.
Node* read_token(DocContext* doc, TokenMode mode);

// The lexer's path while a re-insertion is pending: the next inferred start tag copied from
// the stack, or, after the last, the deferred token (null when there is none).
Node* next_reinserted_token(DocContext* doc);


}  // namespace velk
