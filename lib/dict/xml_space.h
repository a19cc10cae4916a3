// The XML white-space rule that the XML reader and the XML and XHTML printers share. It asks
// the dictionary (xml:space, preformatted elements by name), so it sits here, below both.
#pragma once

#include "lib/velk.h"

namespace velk {

// Whether the element keeps its white space: its xml:space attribute says "preserve" (any
// case); without one, it is pre, script or style, a preformatted element by name, or
// xsl:text.
bool xml_preserves_space(DocContext* doc, const Node* node);

}  // namespace velk
