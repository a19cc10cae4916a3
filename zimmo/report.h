// The run-timer's report texts. Each function returns the bytes to print.
#pragma once

#include <optional>
#include <string>

#include "zimmo/counters.h"
#include "zimmo/timing.h"

namespace zimmo {

// Everything the full report prints after the run.
struct ReportFigures {
  std::string self_name;  // the run-timer's argument zero
  TimingRecord timing;
  std::optional<IoCounters> io;          // no section when absent
  std::optional<MemoryCounters> memory;  // no section when absent
  std::string end_time_text;             // local time, 24 characters and a newline
};

// "usage: ..." for a missing program argument.
std::string usage_text(const char* self_name);

// "Arguments to: ..." and one numbered line per further argument (argv ends in a null).
std::string arguments_text(char* const argv[]);

// The one line of the quiet build.
std::string wall_clock_text(double seconds);

// The sections of the verbose build, in their order.
std::string full_report_text(const ReportFigures& figures);

// The line that follows the report when a signal ended the timed program.
std::string end_signal_text(int signal);

// The message on standard error when the program cannot be started, and when the report
// cannot be written.
std::string cannot_run_text(const char* program, const std::string& reason);
std::string cannot_write_text(const std::string& reason);

}  // namespace zimmo
