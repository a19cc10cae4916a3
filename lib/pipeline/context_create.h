// Making and releasing the run's context.
#pragma once

#include "lib/velk.h"

namespace velk {

// A new context: character classes filled, dictionaries initialised, every option at its
// default, the printer ready, diagnostics on the standard error stream. The caller owns it
// and hands it back to context_release.
DocContext* context_create();
// Releases everything the context owns (diagnostics file, printer, lexer, tree, options,
// dictionaries) and the context itself; nothing for null.
void context_release(DocContext* doc);

// Ends the process's use of the context: the diagnostics file is closed, and the memory
// goes with the process, since freeing a large tree node by node takes a while. Sanitizer
// builds release it all, so that their leak check sees a clean end.
void context_finish(DocContext* doc);
// Frees what the last document left: its tree, its style rules, its inline stack and its
// lexer with the text buffer and the arena that holds the tree. Safe when there is none.
void release_document(DocContext* doc);

}  // namespace velk
