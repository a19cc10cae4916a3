// The accessibility checker: checks of priority 1 to 3 over the repaired tree.
#pragma once

#include "lib/access/access_state.h"
#include "lib/velk.h"

namespace velk {

// Resets doc->access_state, prints the accessibility heading and reports every finding of
// the priorities that `accessibility-check` selects (1: priority 1; 2: priorities 1 and 2;
// 3: all; any other non-zero value: only the checks that run at every level) as Access
// messages through report_access. Reads the tree and changes nothing in it; never fails.
void run_access_checks(DocContext* doc);

}  // namespace velk
