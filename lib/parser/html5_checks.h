// The checks of an HTML5 document's tree against the HTML5 dictionaries.
#pragma once

#include "lib/velk.h"

namespace velk {

// Walks the whole tree and reports, at each element: attributes the element may not carry,
// values their attribute does not allow, ids already used, obsolete elements and attributes
// with what to use instead and, when the accessibility checks are off (they report these
// in their own terms), an img without alt and an html without lang. Elements of SVG and
// MathML and elements the HTML standard does not define are not judged, apart from their
// ids. Changes nothing, except that an img without alt gets the text of alt-text when that
// option has one.
void check_html5_document(DocContext* doc);

}  // namespace velk
