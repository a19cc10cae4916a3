// The command line of velk: the switch table and the left-to-right walk over switches and
// file names.
#pragma once

#include <string>

#include "driver/documents.h"
#include "lib/velk.h"

namespace velk {

struct DriverRun {
  DocContext* doc = nullptr;
  const char* program_name = "velk";
  bool errors_to_file = false;   // the diagnostics went to an error file that opened
  bool has_last_error_file = false;
  std::string last_error_file;   // the name the error file was last opened under
  bool stopped = false;          // an output would have truncated a file the run reads
  RunTotals totals;
};

// Walks argv[1..argc-1]: switches change the context or print a listing, every other
// argument is a document, and standard input is processed when no file name follows the
// last switch. Returns true when the walk finished, false when a listing or the version
// line ended the run (whose exit status is then 0).
bool run_command_line(DriverRun* run, int argc, char** argv);

}  // namespace velk
