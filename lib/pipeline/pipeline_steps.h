// The fixed order of the repair steps and of the save steps, for pipeline.cc.
#pragma once

#include "lib/velk.h"

namespace velk {

// The clean-and-repair steps for HTML input, each under its option condition.
void run_repair_steps(DocContext* doc);
// The save steps into doc's stream `stream`, ending with the option snapshot restored.
void run_save_steps(DocContext* doc, OutputStream* stream);

// A broken link in the tree is a fault of the code that built or rewrote it, never of the
// document, and the check reads every node once more: only debug and sanitizer builds pay
// for it.
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool kCheckTreeLinks = true;
#else
inline constexpr bool kCheckTreeLinks = false;
#endif

// With kCheckTreeLinks, ends the program through the fatal path with "Panic - tree has lost
// its integrity" when a sibling or parent link of the tree is not mutual; else nothing.
void check_tree_links(DocContext* doc);

}  // namespace velk
