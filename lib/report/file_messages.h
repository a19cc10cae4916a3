// The operational failures about files: a file that cannot be used the way a run asks. Each
// kind has one text, kept in one table; they are reported without a position.
#pragma once

#include "lib/velk.h"

namespace velk {

enum FileProblem : int {
  FILE_CANNOT_WRITE = 0,         // the output stopped short (full disk, device error)
  FILE_CONFIG_NOT_REGULAR = 1,   // a device, pipe or socket named as a configuration file
  FILE_CONFIG_TOO_LARGE = 2,     // past kMaxConfigFileSize
  FILE_CONFIG_HOLDS_NUL = 3,     // binary data, not configuration text
  FILE_ERROR_FILE_IS_READ = 4,   // the error file is a document or configuration file of the run
  FILE_OUTPUT_FILE_IS_READ = 5,  // the output file is another document or a configuration file
  FILE_NOT_WRITABLE = 6,         // write-back of a file the user may not write
  FILE_OWNER_NOT_KEPT = 7,       // write-back would give the file another owner or group
  FILE_PROBLEM_COUNT = 8,
};

// A configuration file larger than this is not read: no option needs a fraction of it.
inline constexpr long kMaxConfigFileSize = 1024 * 1024;

// Reports the problem's text with `path`, at the problem's level (configuration files at
// LEVEL_CONFIG, everything else LEVEL_ERROR), counted like any message.
void report_file_problem(DocContext* doc, FileProblem problem, const char* path);

// The text of a problem, for tests.
const char* file_problem_text(FileProblem problem);

}  // namespace velk
