// Before a document is parsed: which parser reads it (HTML5 or the classic one) and which
// encoding, from its first bytes, the html5 option and the encodings the user named.
#pragma once

#include "lib/velk.h"

namespace velk {

struct InputChoice {
  bool html5 = false;
  // The encoding the document declares and Velk reads it in, or -1 when it declares none
  // that counts (the user named an input encoding, a byte-order mark decided, or the
  // declaration names an encoding that cannot be read for this kind of document).
  int declared_encoding = -1;
};

// Peeks at the stream's first bytes (they stay to be read) and decides. XML input is never
// HTML5; with html5 auto a document is HTML5 when its doctype is <!DOCTYPE html>, with yes
// every HTML document is, with no none is. The declaration is an XML declaration at the very
// start or, failing that, a meta element of the first 1,024 bytes.
InputChoice choose_input(DocContext* doc, InputStream* stream, bool input_xml);

}  // namespace velk
