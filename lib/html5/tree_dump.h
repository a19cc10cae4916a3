// The tree as indented text, one node a line ("| <p>", "|   \"text\""), the form the public
// conformance suite writes its expected trees in. Tests compare trees through it.
#pragma once

#include <cstdint>
#include <string>

#include "lib/html5/dom.h"

namespace velk::html5 {

enum DumpForm : uint8_t {
  DUMP_SUITE,
  // Names, values and texts with backslash, quote and newline written \\, \" and \n: one
  // line a node, and a text never reads as an attribute, for scripts that read the tree back.
  DUMP_ESCAPED,
};

// The children of the document (or fragment) root, each line starting with "| " and ending
// with a newline; attributes sorted by name; template contents under a "content" line.
std::string dump_tree(const Document& document, DumpForm form = DUMP_SUITE);

}  // namespace velk::html5
