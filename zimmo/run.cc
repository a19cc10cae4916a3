// The timed run: counter, start, wait, counter, then the program's own times.
#include "zimmo/run.h"

#include "zimmo/process_posix.h"

namespace zimmo {

RunResult run_timed(char* const argv[]) {
  RunResult result;
  const uint64_t frequency = counter_frequency();
  // Read before the start, so that the interval includes starting the program.
  const uint64_t counter_start = counter_now();
  const uint64_t start_time = file_time_now();
  int pid = 0;
  result.start_error = start_program(argv, &pid);
  // Nothing was started, so there is nothing to wait for; the timing record keeps its zeros.
  if (result.start_error != 0) {
    return result;
  }
  ChildUsage usage;
  const bool waited = wait_program(pid, &usage);
  const uint64_t counter_end = counter_now();
  const uint64_t end_time = file_time_now();

  TimingRecord& timing = result.timing;
  timing.start_file_time = start_time;
  timing.start_seconds = seconds_from_ticks(start_time);
  timing.end_seconds = seconds_from_ticks(end_time);
  // After a failed wait the processor times and the signal stay 0, but the wall clock is still
  // filled.
  if (waited) {
    result.end_signal = usage.end_signal;
    timing.user_seconds = seconds_from_ticks(usage.user_ticks);
    timing.kernel_seconds = seconds_from_ticks(usage.kernel_ticks);
    timing.total_cpu_seconds = seconds_from_ticks(usage.user_ticks + usage.kernel_ticks);
  }
  // Subtracting as integers first keeps the difference exact; 3000 counts at a frequency of 2000
  // give 1.5 seconds.
  timing.wall_clock_seconds =
      static_cast<double>(counter_end - counter_start) / static_cast<double>(frequency);
  return result;
}

}  // namespace zimmo
