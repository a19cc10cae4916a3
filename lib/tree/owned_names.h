// Names of nodes and attributes that are not the dictionary's own string (unknown and declared elements,
// XML elements, doctypes, processing instructions, unknown attributes), kept beside the
// tree and found by the part's address. Most nodes have no name or the dictionary's, and a pointer in every node
// was a fifth of its room.
#pragma once

namespace velk {

struct BlockPool;

// `part` is a node or an attribute: their addresses never coincide.
// The part's own name, or null when it has none here.
char* owned_name_find(const void* part);
// Gives the part the name `name` (owned by the caller until released with the part).
// A name the part already had here is replaced, not freed.
void owned_name_put(const void* part, char* name);
// Removes the part's name here and returns it (null when it had none).
char* owned_name_take(const void* part);
// Forgets the names of every part in `pool`, which is about to go as a whole.
void owned_names_forget(const BlockPool* pool);
// How many nodes have a name here.
unsigned long owned_name_count();

}  // namespace velk
