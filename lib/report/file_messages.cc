// The texts of the operational failures about files, one row per kind.
#include "lib/report/file_messages.h"

#include <iterator>

#include "lib/report/reporter.h"

namespace velk {
namespace {

struct FileProblemDef {
  FileProblem problem;
  ReportLevel level;
  const char* format;  // one %s: the path; the final line feed leaves an empty line
};

// clang-format off
// problem, level, format text
constexpr FileProblemDef kFileProblems[] = {
  {FILE_CANNOT_WRITE,        LEVEL_ERROR,  "Can't write \"%s\"\n"},
  {FILE_CONFIG_NOT_REGULAR,  LEVEL_CONFIG, "Can't read \"%s\": a configuration file must be a regular file\n"},
  {FILE_CONFIG_TOO_LARGE,    LEVEL_CONFIG, "Can't read \"%s\": a configuration file is at most 1 MB\n"},
  {FILE_CONFIG_HOLDS_NUL,    LEVEL_CONFIG, "Can't read \"%s\": a configuration file holds no NUL bytes\n"},
  {FILE_ERROR_FILE_IS_READ,  LEVEL_ERROR,  "Can't use \"%s\" as the error file: this run reads it\n"},
  {FILE_OUTPUT_FILE_IS_READ, LEVEL_ERROR,  "Can't use \"%s\" as the output file: this run reads it\n"},
  {FILE_NOT_WRITABLE,        LEVEL_ERROR,  "Can't write back \"%s\": permission denied\n"},
  {FILE_OWNER_NOT_KEPT,      LEVEL_ERROR,  "Can't write back \"%s\": its owner and group cannot be kept\n"},
};
// clang-format on

static_assert(std::size(kFileProblems) == FILE_PROBLEM_COUNT);
static_assert([] {
  for (int i = 0; i < FILE_PROBLEM_COUNT; ++i) {
    if (kFileProblems[i].problem != i) {
      return false;
    }
  }
  return true;
}());

}  // namespace

const char* file_problem_text(FileProblem problem) {
  return problem >= 0 && problem < FILE_PROBLEM_COUNT ? kFileProblems[problem].format : nullptr;
}

void report_file_problem(DocContext* doc, FileProblem problem, const char* path) {
  if (problem < 0 || problem >= FILE_PROBLEM_COUNT) {
    return;
  }
  const FileProblemDef& def = kFileProblems[problem];
  report_plain(doc, def.level, def.format, path != nullptr ? path : "NULL");
}

}  // namespace velk
