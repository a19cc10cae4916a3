// The XML tree builder: elements nest exactly as their tags say, with no element rules.
#pragma once

#include "lib/velk.h"

namespace velk {

// Parses the whole input from the context's lexer into the root node `tree` as generic XML
// and sets `input-xml`. Stray end tags, text outside the elements and repeated doctypes are
// reported and dropped; an element left open at the end of input simply ends there. With
// `add-xml-decl` the tree then starts with an XML declaration. Nesting depth costs heap,
// not stack: any depth parses.
void build_xml_document(DocContext* doc);

// Parses the content of `element` (already placed in the tree) up to its own end tag or the
// end of input, reading in `mode`, or in TOKEN_MODE_PRESERVE when the element keeps its
// white space. End tags of other names are reported as errors and dropped.
void build_xml_element(DocContext* doc, Node* element, TokenMode mode);

}  // namespace velk
