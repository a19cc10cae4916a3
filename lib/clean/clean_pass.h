// The clean pass: presentational markup (font, center, align, nested lists and divs, single
// emphasis children) into style declarations and, with `clean`, into classes listed in a
// style element in the head.
#pragma once

#include "lib/velk.h"

namespace velk {

// Runs the element rules over the whole tree (children before parents); with `clean` the
// style attributes then become classes and the style element is added to the head.
void run_clean_pass(DocContext* doc);

}  // namespace velk
