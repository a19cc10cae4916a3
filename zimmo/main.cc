// zimmo: runs another program, waits until it ends and prints how long it took.
#include <cstdio>
#include <string>

#include "zimmo/counters.h"
#include "zimmo/process_posix.h"
#include "zimmo/report.h"
#include "zimmo/run.h"

#ifndef ZIMMO_VERBOSITY
#define ZIMMO_VERBOSITY 0
#endif

namespace zimmo {

namespace {

constexpr int kVerbosity = ZIMMO_VERBOSITY;
constexpr int kUsageStatus = 255;        // all bits of an exit status set
constexpr int kCannotStartStatus = 127;  // the shell's status for a command it cannot run
constexpr int kCannotWriteStatus = 1;
constexpr int kSignalStatusBase = 128;   // the shell's status for a program a signal ended

void print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

std::string report_text(const char* self_name, const RunResult& result) {
  if (kVerbosity == 0) {
    return wall_clock_text(result.timing.wall_clock_seconds);
  }
  ReportFigures figures;
  figures.self_name = self_name;
  figures.timing = result.timing;
  figures.io = read_io_counters();
  figures.memory = read_memory_counters();
  figures.end_time_text = local_time_text();
  return full_report_text(figures);
}

int run_main(int argc, char** argv) {
  const char* self_name = argc > 0 ? argv[0] : "zimmo";
  if (argc < 2) {
    print(usage_text(self_name));
    return kUsageStatus;
  }
  ignore_broken_pipe();
  char* const* program_args = argv + 1;
  if (kVerbosity > 0) {
    print(arguments_text(program_args));
  }
  // The program shares our standard output: what we printed must come first.
  std::fflush(stdout);
  const RunResult result = run_timed(program_args);
  if (result.start_error != 0) {
    const std::string message = cannot_run_text(program_args[0], error_text(result.start_error));
    std::fputs(message.c_str(), stderr);
    return kCannotStartStatus;
  }
  std::string report = report_text(self_name, result);
  // A program a signal ended did not finish its work: say so, and pass it on as a shell
  // would, so that scripts timing a run do not take it for a success.
  if (result.end_signal != 0) {
    report += end_signal_text(result.end_signal);
  }
  const int status = result.end_signal != 0 ? kSignalStatusBase + result.end_signal : 0;
  int error = 0;
  if (!write_standard_output(report, &error)) {
    std::fputs(cannot_write_text(error_text(error)).c_str(), stderr);
    return status != 0 ? status : kCannotWriteStatus;
  }
  return status;
}

}  // namespace

}  // namespace zimmo

int main(int argc, char** argv) { return zimmo::run_main(argc, argv); }
