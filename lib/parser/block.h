// The body of the block content routine, for the callers that run it directly instead of
// through an element's routine slot (the body runs it for noframes). Internal to lib/parser.
#pragma once

#include "lib/parser/descent.h"

namespace velk {

RoutineTask block_content(DocContext* doc, Node* element, TokenMode mode);

}  // namespace velk
