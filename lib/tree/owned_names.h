// Names of nodes that are not the dictionary's own string (unknown and declared elements,
// XML elements, doctypes, processing instructions), kept beside the tree and found by the
// node's address. Most nodes have no name or the dictionary's, and a pointer in every node
// was a fifth of its room.
#pragma once

namespace velk {

struct Node;

// The node's own name, or null when it has none here.
char* owned_name_find(const Node* node);
// Gives the node the name `name` (owned by the caller until released with the node).
// A name the node already had here is replaced, not freed.
void owned_name_put(const Node* node, char* name);
// Removes the node's name here and returns it (null when it had none).
char* owned_name_take(const Node* node);
// How many nodes have a name here.
unsigned long owned_name_count();

}  // namespace velk
