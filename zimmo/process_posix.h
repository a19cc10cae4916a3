// The system calls the run-timer needs: starting and waiting for a program, the clocks,
// and the local-time text.
#pragma once

#include <cstdint>
#include <string>

namespace zimmo {

struct ChildUsage {
  uint64_t user_ticks = 0;    // 100-nanosecond ticks
  uint64_t kernel_ticks = 0;
  int end_signal = 0;         // the signal that ended the program, 0 when it exited
};

// Starts argv[0] with the arguments argv (ending in a null pointer) and this process's
// environment. A name holding "/" runs as given; a bare name is searched along PATH.
// Returns 0 and sets *pid, or the error number when the program cannot be started.
int start_program(char* const argv[], int* pid);

// Makes a report written to a closed pipe fail as a write error instead of ending the
// run-timer; programs it starts still get the broken-pipe signal as they would have.
void ignore_broken_pipe();

// Waits without time-out until the program ends and reads its CPU times and, when a
// signal ended it, that signal.
// Returns false when there is no such child.
bool wait_program(int pid, ChildUsage* usage);

// A monotonic counter and its ticks per second, for the wall-clock interval.
uint64_t counter_now();
uint64_t counter_frequency();

// The current real time as a file time (100-nanosecond ticks since 1601-01-01 UTC).
uint64_t file_time_now();

// The current local time in the C library's 24-character form, ending in a newline.
std::string local_time_text();

// The text of an error number.
std::string error_text(int error);

// Writes all of `text` to standard output; false with *error set when it could not.
bool write_standard_output(const std::string& text, int* error);

}  // namespace zimmo
