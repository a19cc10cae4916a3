// Element definitions for what an HTML5 document holds beyond the built-in dictionary: the
// newer HTML elements, SVG and MathML, custom and unknown elements. They are made the way
// declared tags are (block, inline or empty, user-declared), so the printer and the passes
// treat them as they treat a configuration's new-*-tags.
#pragma once

#include <string_view>

#include "lib/dict/elements.h"
#include "lib/html5/dom.h"

namespace velk {

// The definition for an element of an HTML5 document: the context's own dictionary (built-in
// and declared tags) for HTML names it knows, else the HTML5 table, else a plain inline
// definition. Foreign (SVG, MathML) elements never take an HTML definition: their title,
// style or a are not HTML's. The result is never null and lives as long as the context.
const ElementDef* html5_element_def(DocContext* doc, std::string_view name, html5::Namespace ns);

// True for the definition html5_element_def gives an HTML name that neither the dictionary
// nor the HTML5 table knows.
bool is_unknown_html5_element(const ElementDef* def);

}  // namespace velk
