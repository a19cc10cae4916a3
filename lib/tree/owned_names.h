// Names of nodes and attributes that are not the dictionary's own string (unknown and
// declared elements, XML elements, doctypes, processing instructions, unknown attributes),
// kept beside the tree and found by the part. Most nodes have no name or the dictionary's,
// and a pointer in every node was a fifth of its room. Within one document's arena equal
// names are kept once: an XML document names a million elements with a few dozen names.
#pragma once

namespace velk {

struct BlockPool;

// `part` is a node or an attribute from a small block (make_node, make_attribute).
// The part's name, or null when it has none here.
const char* owned_name_find(const void* part);
// Gives the part the name `name`, a string it now owns. When `name` is in a document's arena
// and that arena already keeps an equal name here, that one serves and `name` is released.
// A name the part already had here is replaced, not freed.
void owned_name_put(const void* part, char* name);
// Removes the part's name here; returns it when it was the part's alone (the caller frees
// it), null when it had none or shared one kept by its arena.
char* owned_name_take(const void* part);
// The part's name as a string of its own, to change in place (a shared name is copied
// first); null when it has none here.
char* owned_name_private(const void* part);
// Forgets the names of every part in `pool`, and the names it keeps, before it goes.
void owned_names_forget(const BlockPool* pool);
// How many parts have a name here.
unsigned long owned_name_count();

}  // namespace velk
