// Attribute edits shared by the files of the clean folder (not used outside it).
#pragma once

#include "lib/velk.h"

namespace velk {

// A detached attribute with copies of name and value (null stays null), the double quote
// and its dictionary entry.
Attribute* make_named_attribute(DocContext* doc, const char* name, const char* value);
// make_named_attribute, put first in the node's list; returns it.
Attribute* prepend_named_attribute(DocContext* doc, Node* node, const char* name,
                                   const char* value);
// The value of the first attribute with this name, or null when missing or valueless.
const char* attribute_value(const Node* node, const char* name);
// Replaces the attribute's value by `value`, which the attribute now owns.
void take_attribute_value(Attribute* attr, char* value);

}  // namespace velk
