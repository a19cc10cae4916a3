// The choice of the doctype written for the output, the doctype node that carries it, the
// generator meta element and the XML declaration.
#pragma once

#include <string>

#include "lib/report/reporter.h"
#include "lib/velk.h"

namespace velk {

// Values of the doctype-mode option.
enum DoctypeMode : int {
  DOCTYPE_OMIT = 0,
  DOCTYPE_AUTO = 1,
  DOCTYPE_STRICT = 2,
  DOCTYPE_TRANSITIONAL = 3,
  DOCTYPE_USER = 4,
};

// The most preferred version the content still allows (XHTML rows only when XHTML output is
// wanted, HTML 4.0-or-later rows only when strict / transitional or a declared HTML 4 or
// later call for it); 0 when no row qualifies or there is no lexer.
VersionSet guess_version_from_content(DocContext* doc);
// The version the document is taken to be in: a declared XHTML 1.1 or XHTML Basic 1.0 that
// the content still allows, else guess_version_from_content.
VersionSet effective_version(DocContext* doc);

// A new NODE_DOCTYPE (tag_name unset, no attributes) inserted just before the html element;
// null when there is no html element. The tree owns it.
Node* add_doctype_node(DocContext* doc);

// Fix the tree's DOCTYPE for HTML or XHTML output according to doctype-mode and set the
// lexer's output_version. Nothing is reported. HTML output never names an XHTML version:
// where only XHTML fits the content, the HTML 4.01 version it reformulates is written. With
// doctype-mode user, the user's identifier is written for either output.
void fix_html_doctype(DocContext* doc);
void fix_xhtml_doctype(DocContext* doc);

// True when no XHTML doctype was read, doctype-mode is not user, the output version has a
// name and a system identifier, and the tree's doctype has no "SYSTEM" attribute.
bool missing_system_id(DocContext* doc);
// What emit_doctype_info says of the current document; nothing known without a lexer.
DoctypeFacts doctype_facts(DocContext* doc);

// Puts an XML declaration first in the tree, giving it version "1.0" and (unless the output
// encoding is utf8 or has no name) the encoding, each only when missing.
void fix_xml_declaration(DocContext* doc);

// The generator text written into the generator meta element.
std::string generator_text();
// Refreshes the content of this program's generator meta element in the head, or (when
// accessibility-check is 0) inserts one as the head's first child. Nothing without a head.
void add_generator_meta(DocContext* doc);

}  // namespace velk
