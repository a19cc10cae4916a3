// The tree rewrites the repair pipeline always runs before the cleanup proper, and
// logical emphasis. Each walks the whole tree below `root` without recursion.
#pragma once

#include "lib/velk.h"

namespace velk {

// A b directly inside a b, or an i directly inside an i, gives way to its content.
void drop_repeated_emphasis(DocContext* doc, Node* root);

// A list element (ul, ol, dir, menu) whose only child is inferred loses that child (its
// content moves up) and becomes an inferred blockquote.
void indent_lists_to_blockquotes(DocContext* doc, Node* root);

// An inferred blockquote absorbs the inferred blockquotes nested in it as only children and
// becomes a div with "margin-left: %dem", twice the number of blockquotes merged.
void inferred_blockquotes_to_divs(DocContext* doc, Node* root);

// Every i becomes em and every b becomes strong, keeping attributes and content.
void apply_logical_emphasis(DocContext* doc, Node* root);

}  // namespace velk
