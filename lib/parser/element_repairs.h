// Repairs of single elements shared by the parser and the cleaner.
#pragma once

#include "lib/velk.h"

namespace velk {

// Turns an element into `element_id`, keeping attributes and content, and reports it:
// obsolete -> "replacing obsolete element %s by %s", unexpected -> "replacing unexpected %s
// by %s", else "replacing %s by %s".
void retag_node(DocContext* doc, Node* node, int element_id, bool obsolete, bool unexpected);
bool is_trimmable(DocContext* doc, const Node* node);
// Drops the node when it is trimmable ("trimming empty %s" for elements); returns the node
// that follows it.
Node* trim_if_empty(DocContext* doc, Node* node);
// Trims empty elements and empty texts from `node` and its following siblings, children first.
void trim_empty_tree(DocContext* doc, Node* node);

}  // namespace velk
