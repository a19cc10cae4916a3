// One timed run of a program.
#pragma once

#include "zimmo/timing.h"

namespace zimmo {

struct RunResult {
  int start_error = 0;  // the error number when the program could not be started, else 0
  int end_signal = 0;   // the signal that ended the program, 0 when it exited
  TimingRecord timing;
};

// Starts argv[0] with the arguments argv (null-terminated), waits until it ends and fills
// the timing record. The wall-clock interval includes locating and starting the program.
RunResult run_timed(char* const argv[]);

}  // namespace zimmo
