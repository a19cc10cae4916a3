// The tree as indented text, one node a line ("| <p>", "|   \"text\""), the form the public
// conformance suite writes its expected trees in. Tests compare trees through it.
#pragma once

#include <string>

#include "lib/html5/dom.h"

namespace velk::html5 {

// The children of the document (or fragment) root, each line starting with "| " and ending
// with a newline; attributes sorted by name; template contents under a "content" line.
std::string dump_tree(const Document& document);

}  // namespace velk::html5
