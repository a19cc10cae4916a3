// The document mode a doctype token selects: quirks, limited quirks or no quirks.
#pragma once

#include "lib/html5/dom.h"
#include "lib/html5/token.h"

namespace velk::html5 {

// The mode for a doctype token seen in the initial insertion mode.
QuirksMode quirks_mode_for_doctype(const Token& doctype);

}  // namespace velk::html5
