// The HTML tree builder's entry point and the passes it runs over the finished tree.
#pragma once

#include "lib/velk.h"

namespace velk {

// Parses the whole HTML document from the context's lexer into the root node `tree`,
// repairing and reporting as it goes, then runs the tree passes (attribute checks, obsolete
// elements, empty elements, white space, and the enclose-text / enclose-block-text
// wrapping when those options are set). Expects the lexer and input stream to be made.
// Nesting depth costs heap, not stack: any depth parses.
void build_document(DocContext* doc);

// The passes after parsing; each takes the node whose subtree (with following siblings
// where a pass walks siblings) it rewrites. All walk the tree without recursion.
void check_tree_attributes(DocContext* doc, Node* node);
void retire_obsolete_elements(DocContext* doc, Node* node);
void trim_block_whitespace(DocContext* doc, Node* node);
void wrap_body_text_runs(DocContext* doc, Node* node);
void wrap_leading_block_text(DocContext* doc, Node* node);

// CONTENT_INLINE and not CONTENT_BLOCK.
bool is_inline_only(const Node* node);

}  // namespace velk
