// Reading the attributes of a start tag (and of the XML declaration), with the repairs for
// missing, doubled and unexpected quotes, stray "=", server code and tags cut short.
#pragma once

#include "lib/velk.h"

namespace velk {

// The attribute list of a start tag, read up to and including its ">" or "/>"; sets
// *self_closing for "/>". The caller owns the list.
Attribute* scan_attributes(DocContext* doc, bool* self_closing);
// One attribute name (owned), or null: then *asp / *php may hold a server block found where
// a name should be.
char* scan_attribute_name(DocContext* doc, bool* self_closing, Node** asp, Node** php);
// The value of attribute `name` (owned), or null when it has none; *quote gets the quote to
// print it with (34 or 39; 0 after a broken quoted part of server code).
char* scan_attribute_value(DocContext* doc, const char* name, bool fold_case, bool* self_closing,
                           int* quote);
// A value that began with "<" (already read): server code or a tag-like value.
char* scan_server_value(DocContext* doc, int* quote);
// An ASP ("<%" already read) or PHP ("<?" already read) block inside a tag, or null if empty.
Node* scan_inline_asp(DocContext* doc);
Node* scan_inline_php(DocContext* doc);
// True when nothing is pushed back and the byte source is at its end.
bool input_exhausted(DocContext* doc);
// An ASCII letter followed by name characters only.
bool attribute_name_ok(const char* name);

}  // namespace velk
