// The fixed order of the repair steps and of the save steps, for pipeline.cc.
#pragma once

#include "lib/velk.h"

namespace velk {

// The clean-and-repair steps for HTML input, each under its option condition.
void run_repair_steps(DocContext* doc);
// The save steps into doc's stream `stream`, ending with the option snapshot restored.
void run_save_steps(DocContext* doc, OutputStream* stream);

}  // namespace velk
