// The element dictionary: element ids, content flags, the built-in element definitions and
// the tags users declare through the tag-list options.
#pragma once

#include <cstdint>
#include <span>

#include "lib/tree/element_def.h"
#include "lib/velk.h"

namespace velk {

struct AttributeVersion;
struct TagTable;

// The kinds of declared tags, one per tag-list option.
enum DeclaredTagKind : int {
  DECLARED_EMPTY = 1,
  DECLARED_INLINE = 2,
  DECLARED_BLOCK = 4,
  DECLARED_PRE = 8,
};

// Number of buckets of the element and attribute lookup caches.
inline constexpr uint32_t kLookupBuckets = 178;

// Bucket index (0 to 177) of a name; shared by the element and attribute caches.
uint32_t tag_name_hash(const char* name);

// The 119 built-in definitions in table order.
std::span<const ElementDef> element_table_rows();

// The definition with exactly this (case-sensitive) name: cached, built-in or declared;
// none for an unknown or null name. A name found outside the cache is cached.
const ElementDef* element_def_by_name(TagTable* tag_table, const char* name);

// The built-in definition with this id, or none (id 0 finds nothing).
const ElementDef* element_def_by_id(uint32_t id);

// Sets node->element_def (to the XML definition under input-xml); 1 when set, else 0 and
// the node is left as it was.
int bind_element_def(DocContext* doc, Node* node);
// The same by `name` instead of the node's own name, for a node not yet named.
int bind_element_def_named(DocContext* doc, Node* node, const char* name);

// The content routine of the definition named by node_name(node), or none.
ContentRoutineId content_routine_for(DocContext* doc, const Node* node);

// Declares `name` as a tag of `kind` (silently ignored for a built-in name, an unknown kind
// or a null name). Declaring a name in two kinds keeps both kinds' flags.
void declare_tag(DocContext* doc, int kind, const char* name);

// Removes the declared tags of `kind`, or all of them for kind 0. A dropped definition stays
// allocated until the table is released, so nodes still bound to it never dangle.
void drop_declared_tags(DocContext* doc, int kind);

// Enumerates declared tag names of `kind`: start with *iterator = the table's declared_tags;
// each call returns the next matching name and moves the iterator past it; at the end it
// returns none and sets *iterator to none.
const char* declared_tag_next(DocContext* doc, int kind, const ElementDef** iterator);

void init_tag_table(DocContext* doc);
void release_tag_table(DocContext* doc);

// Narrows the lexer's possible_versions to `mask`, never removing the vendor bits.
void restrict_versions(DocContext* doc, VersionSet mask);

}  // namespace velk
