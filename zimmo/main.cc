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

void print(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

int run_main(int argc, char** argv) {
  const char* self_name = argc > 0 ? argv[0] : "zimmo";
  if (argc < 2) {
    print(usage_text(self_name));
    return kUsageStatus;
  }
  char* const* program_args = argv + 1;
  if (kVerbosity > 0) {
    print(arguments_text(program_args));
  }
  // The program shares our standard output: what we printed must come first.
  std::fflush(stdout);
  const RunResult result = run_timed(program_args);
  if (result.start_error != 0) {
    std::fprintf(stderr, "zimmo: cannot run %s: %s\n", program_args[0],
                 error_text(result.start_error).c_str());
    return kCannotStartStatus;
  }
  if (kVerbosity == 0) {
    print(wall_clock_text(result.timing.wall_clock_seconds));
    return 0;
  }
  ReportFigures figures;
  figures.self_name = self_name;
  figures.timing = result.timing;
  figures.io = read_io_counters();
  figures.memory = read_memory_counters();
  figures.end_time_text = local_time_text();
  print(full_report_text(figures));
  return 0;
}

}  // namespace

}  // namespace zimmo

int main(int argc, char** argv) { return zimmo::run_main(argc, argv); }
