// The pieces of the clean pass shared by its files (not used outside the clean folder).
#pragma once

#include "lib/velk.h"

namespace velk {

// The CSS value for a font size attribute, or null when the size maps to none.
const char* css_font_size(const char* value);
// Declarations on `target` for the face, color and size attributes in `attrs` (in list
// order, valued ones only); a p target with size 6, 5 or 4 becomes h1, h2 or h3 instead.
void font_attributes_to_style(DocContext* doc, Node* target, const Attribute* attrs);
// The align attribute is removed; its value, lower-cased, becomes "text-align: ...".
void align_to_text_align(DocContext* doc, Node* node);
// The child's class joins the node's class and its style is combined into the node's
// (the node's own declarations win).
void merge_class_style_from(DocContext* doc, Node* node, const Node* child);

// Every style attribute below `root` becomes a generated class (children first).
void styles_to_classes(DocContext* doc, Node* root);
// Puts the style element listing the body colours and the generated rules into the head.
void insert_style_element(DocContext* doc);

}  // namespace velk
