// HTML5 documents: the standard's parser runs over the decoded text and its document becomes
// the context's tree, so the rest of the pipeline walks it as it walks any other.
#pragma once

#include <string>

#include "lib/velk.h"

namespace velk {

// Parses `text` (the whole document, decoded, in UTF-8) as the HTML standard does and builds
// doc->tree from the result; the text goes into the lexer's buffer. Every parse error is
// reported as a warning at its line and column; a document without a title draws a warning
// and gets none. Expects the fresh tree and lexer of load_document_stream.
void build_html5_document(DocContext* doc, std::string text);

}  // namespace velk
