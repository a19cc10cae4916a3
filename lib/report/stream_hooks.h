// The hooks through which a document's input stream reports its characters' problems.
#pragma once

#include "lib/io/input_stream.h"
#include "lib/velk.h"

namespace velk {

// Hooks that place messages at the character in the document's state and report them
// through the reporter, with the tab size the options give.
StreamHooks stream_hooks(DocContext* doc);

}  // namespace velk
