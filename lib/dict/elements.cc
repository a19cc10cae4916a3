// Element lookups by name and id, binding nodes to definitions, the declared tags of the
// tag-list options, and the narrowing of the document's possible versions.
#include "lib/dict/elements.h"

#include <cstring>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/tag_table.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// The declared kinds' flags and routines.
struct DeclaredKind {
  // The kind asked for in declare_tag, and the key by which declared_kind finds the row.
  int kind;
  ContentFlags flags;
  ContentRoutineId routine;
};
// clang-format off
// kind, content flags, content routine
constexpr DeclaredKind kDeclaredKinds[] = {
    {DECLARED_EMPTY,  CONTENT_USER_DECLARED | CONTENT_INDENT_IF_BLOCK | CONTENT_EMPTY,  ROUTINE_BLOCK},
    {DECLARED_INLINE, CONTENT_USER_DECLARED | CONTENT_INDENT_IF_BLOCK | CONTENT_INLINE, ROUTINE_INLINE},
    {DECLARED_BLOCK,  CONTENT_USER_DECLARED | CONTENT_INDENT_IF_BLOCK | CONTENT_BLOCK,  ROUTINE_BLOCK},
    {DECLARED_PRE,    CONTENT_USER_DECLARED | CONTENT_INDENT_IF_BLOCK | CONTENT_BLOCK,  ROUTINE_PREFORMATTED},
};
// clang-format on

const DeclaredKind* declared_kind(int kind) {
  // An unknown kind gives null, and declare_tag then does nothing.
  for (const DeclaredKind& entry : kDeclaredKinds) {
    if (entry.kind == kind) {
      return &entry;
    }
  }
  return nullptr;
}

// Whether a declared definition belongs to `kind` (every one for kind 0).
bool is_declared_kind(const ElementDef& def, int kind) {
  // Block and preformatted tags carry the same block flag and are told apart by their content
  // routine alone.
  switch (kind) {
    case 0: return true;
    case DECLARED_EMPTY: return (def.content_flags & CONTENT_EMPTY) != 0;
    case DECLARED_INLINE: return (def.content_flags & CONTENT_INLINE) != 0;
    case DECLARED_BLOCK:
      return (def.content_flags & CONTENT_BLOCK) != 0 && def.content_routine == ROUTINE_BLOCK;
    case DECLARED_PRE:
      return (def.content_flags & CONTENT_BLOCK) != 0 && def.content_routine == ROUTINE_PREFORMATTED;
    default: return false;
  }
}

// Null equals nothing, not even another null, so a definition without a name is never matched.
bool same_name(const char* a, const char* b) {
  return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// Makes the `next` links follow the live declared tags, newest first.
// Takes the dropped definitions out of the list of declared ones, keeping its order.
void relink_declared_tags(TagTable* table) {
  // Holds the address of the link and not of the definition, so removing the first entry needs no
  // special case.
  ElementDef** link = &table->declared_tags;
  while (*link != nullptr) {
    // The index decides what is still live, so names have to be erased from it before this runs.
    if (table->declared_index.count((*link)->name) == 0) {
      *link = (*link)->next;
    } else {
      link = &(*link)->next;
    }
  }
}

// The name must not be null, since it is hashed at once.
void remove_cached_name(TagTable* table, const char* name) {
  std::vector<const ElementDef*>& bucket = table->lookup_cache[tag_name_hash(name)];
  for (auto it = bucket.rbegin(); it != bucket.rend(); ++it) {
    if (same_name((*it)->name, name)) {
      // A reverse iterator's base lies one place behind its element, so the next one's base is the
      // element itself. For the last entry of three, that is index 2. Erasing invalidates the
      // iterators, hence the return.
      bucket.erase(std::next(it).base());
      return;
    }
  }
}

}  // namespace

uint32_t tag_name_hash(const char* name) {
  uint32_t h = 0;
  for (const char* p = name; *p != '\0'; ++p) {
    // The signed conversion makes bytes above 0x7f negative on every platform, whether plain char
    // is signed or not. The sum wraps around at 32 bits. For "br" it is 98 * 31 + 114 = 3152,
    // before the reduction to a bucket number.
    h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
  }
  return h % kLookupBuckets;
}

// Searches the cache, then the built-in table, then the declared tags, so a built-in element
// always wins over a declared one. Names are compared exactly, including case. A name that is not
// built in goes through the whole table on each call.
const ElementDef* element_def_by_name(TagTable* tag_table, const char* name) {
  if (name == nullptr) {
    return nullptr;
  }
  std::vector<const ElementDef*>& bucket = tag_table->lookup_cache[tag_name_hash(name)];
  for (auto it = bucket.rbegin(); it != bucket.rend(); ++it) {
    if (same_name((*it)->name, name)) {
      return *it;
    }
  }
  const ElementDef* found = nullptr;
  for (const ElementDef& row : element_table_rows()) {
    if (same_name(row.name, name)) {
      found = &row;
      break;
    }
  }
  if (found == nullptr) {
    // Declared tags have their own index, so they stay out of the small cache.
    auto it = tag_table->declared_index.find(name);
    return it != tag_table->declared_index.end() ? it->second : nullptr;
  }
  bucket.push_back(found);
  return found;
}

// Covers the built-in rows only; declared tags have to be looked up by name.
const ElementDef* element_def_by_id(uint32_t id) {
  if (id == 0) {
    return nullptr;
  }
  for (const ElementDef& row : element_table_rows()) {
    if (row.id == id) {
      return &row;
    }
  }
  return nullptr;
}

int bind_element_def(DocContext* doc, Node* node) {
  return bind_element_def_named(doc, node, node_name(node));
}

// With XML input all nodes share one definition and the name is not looked at, so binding cannot
// fail. Otherwise 0 means the name is unknown, and the node keeps the definition it had.
int bind_element_def_named(DocContext* doc, Node* node, const char* name) {
  if (option_get_bool(doc, OPT_INPUT_XML)) {
    set_element_def(node, &doc->tag_table.xml_def);
    return 1;
  }
  const ElementDef* def = element_def_by_name(&doc->tag_table, name);
  if (def == nullptr) {
    return 0;
  }
  set_element_def(node, def);
  return 1;
}

// Goes by the node's name and not by the definition bound to it, and does not ask whether the
// input is XML.
ContentRoutineId content_routine_for(DocContext* doc, const Node* node) {
  const ElementDef* def = element_def_by_name(&doc->tag_table, node_name(node));
  return def != nullptr ? def->content_routine : ROUTINE_NONE;
}

// Creates a definition for a new name or changes the existing one in place, so nodes already bound
// to it see the new behaviour. Built-in names are left alone.
void declare_tag(DocContext* doc, int kind, const char* name) {
  const DeclaredKind* entry = declared_kind(kind);
  if (entry == nullptr || name == nullptr) {
    return;
  }
  TagTable* table = &doc->tag_table;
  const ElementDef* found = element_def_by_name(table, name);
  if (found != nullptr && found->id != TAG_UNKNOWN) {
    return;  // built-in elements keep their own behaviour
  }
  ElementDef* def = nullptr;
  if (found == nullptr) {
    DeclaredTag& tag = table->declared_storage.emplace_front();
    // The definition's name points into this string, so it has to be assigned first and must not
    // change or move while the definition is in use.
    tag.name = name;
    tag.def.name = tag.name.c_str();
    def = &tag.def;
    // Newest first, as the listings show them.
    def->next = table->declared_tags;
    table->declared_tags = def;
    table->declared_index.emplace(tag.name, def);
  } else {
    // Found outside the built-in table, so it is one of ours.
    def = const_cast<ElementDef*>(found);
  }
  def->versions = DT_ALL_PROPRIETARY;
  // Flags add up over repeated declarations, while the routine is replaced. A name declared inline
  // and later empty therefore belongs to both kinds.
  def->content_flags |= entry->flags;
  def->content_routine = entry->routine;
  def->attribute_check = nullptr;
  def->attribute_versions = nullptr;
}

// Takes tags out of the lookup and the list but leaves their definitions in storage until
// release_tag_table, so nodes bound to them keep valid pointers.
void drop_declared_tags(DocContext* doc, int kind) {
  TagTable* table = &doc->tag_table;
  bool dropped = false;
  for (ElementDef* def = table->declared_tags; def != nullptr; def = def->next) {
    if (is_declared_kind(*def, kind)) {
      remove_cached_name(table, def->name);
      table->declared_index.erase(def->name);
      dropped = true;
    }
  }
  // Relinking waits until the walk is over, because the loop above still follows the old links.
  if (dropped) {
    relink_declared_tags(table);
  }
}

// Starts at the definition in the iterator and moves it past each tag returned. After the last
// match the iterator is null, and a further call returns null again.
const char* declared_tag_next(DocContext* /*doc*/, int kind, const ElementDef** iterator) {
  for (const ElementDef* def = *iterator; def != nullptr; def = def->next) {
    if (is_declared_kind(*def, kind)) {
      *iterator = def->next;
      return def->name;
    }
  }
  *iterator = nullptr;
  return nullptr;
}

// Releasing first makes a repeated call start from an empty table. It also resets xml_def, so the
// two fields have to be set afterwards.
void init_tag_table(DocContext* doc) {
  release_tag_table(doc);
  TagTable* table = &doc->tag_table;
  table->xml_def.versions = DT_XML;
  table->xml_def.content_flags = CONTENT_BLOCK;
}

// The list and the index point into declared_storage and are emptied before it. Nodes still bound
// to a declared tag hold dangling pointers from here on.
void release_tag_table(DocContext* doc) {
  TagTable* table = &doc->tag_table;
  for (std::vector<const ElementDef*>& bucket : table->lookup_cache) {
    bucket.clear();
    // Clearing alone keeps the capacity; this asks the vector to give the memory back.
    bucket.shrink_to_fit();
  }
  table->declared_tags = nullptr;
  table->declared_index.clear();
  table->declared_storage.clear();
  table->xml_def = ElementDef{};
}

// Intersects, so the set can only shrink and the order of calls does not matter. The proprietary
// bits survive any mask: a mask of 0 leaves just those that were still set.
void restrict_versions(DocContext* doc, VersionSet mask) {
  if (doc->document != nullptr) {
    doc->document->possible_versions &= mask | DT_ALL_PROPRIETARY;
  }
}

}  // namespace velk
