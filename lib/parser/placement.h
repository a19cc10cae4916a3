// Placement helpers shared by the tree builders: tokens placed where they stand, space
// moved off the edges of an element, and ancestor queries.
#pragma once

#include <cstdint>

#include "lib/velk.h"

namespace velk {

// Places comments, processing instructions, CDATA, marked sections, server code and
// declared empty tags in `element`, and the XML declaration first in the root. Returns 1
// when the token was placed, 0 when it is left to the caller.
int place_misc_token(Node* element, Node* node);

// Moves the space at the start of the first text child out of the element and drops the
// space at the end of the last one (nothing inside preformatted content).
void trim_element_edges(DocContext* doc, Node* element);
// trim_element_edges for a caller that already knows whether a preformatted element is
// above `element` (the tree passes, which track it while they walk).
void trim_element_edges_known(DocContext* doc, Node* element, bool preformatted_above);
// Drops a leading space from `text`; for an inline element (not a form field) the space
// reappears just before the element.
void move_leading_space_out(DocContext* doc, Node* element, Node* text);
// Drops a trailing space from `text`; for an inline element (not a form field) the lexer
// puts it back after the element.
void drop_trailing_space(DocContext* doc, Node* element, Node* text);

// Some ancestor (from the parent up) is the built-in element `id`.
bool has_ancestor_with_id(const Node* node, uint32_t id);
// Some ancestor is parsed by the preformatted routine (pre, listing, xmp, plaintext, and
// declared pre tags).
bool has_preformatted_ancestor(const Node* node);

// What may stand inside preformatted text: a p tag (as a line break), text, and tokens of
// inline or declared elements other than param.
bool is_pre_content(const Node* node);

}  // namespace velk
