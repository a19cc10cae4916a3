// The document's landmarks; each finder returns null when the landmark is missing.
#pragma once

#include "lib/velk.h"

namespace velk {

Node* locate_doctype(DocContext* doc);
Node* locate_xml_decl(DocContext* doc);
Node* locate_html(DocContext* doc);
Node* locate_head(DocContext* doc);
Node* locate_title(DocContext* doc);
// The body, or for a frameset the body inside its first noframes.
Node* locate_body(DocContext* doc);

}  // namespace velk
