// The texts of the operational failures about files, one row per kind.
#include "lib/report/file_messages.h"

#include <iterator>

#include "lib/report/message_table.h"
#include "lib/report/report_core.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

struct FileProblemDef {
  FileProblem problem;
  ReportLevel level;
  MessageCode code;  // its text in the message table: one %s, the path
};

// clang-format off
// problem, level, message
constexpr FileProblemDef kFileProblems[] = {
  {FILE_CANNOT_WRITE,        LEVEL_ERROR,  MSG_CANNOT_WRITE},
  {FILE_CONFIG_NOT_REGULAR,  LEVEL_CONFIG, MSG_CONFIG_NOT_REGULAR},
  {FILE_CONFIG_TOO_LARGE,    LEVEL_CONFIG, MSG_CONFIG_TOO_LARGE},
  {FILE_CONFIG_HOLDS_NUL,    LEVEL_CONFIG, MSG_CONFIG_HOLDS_NUL},
  {FILE_ERROR_FILE_IS_READ,  LEVEL_ERROR,  MSG_ERROR_FILE_IS_READ},
  {FILE_OUTPUT_FILE_IS_READ, LEVEL_ERROR,  MSG_OUTPUT_FILE_IS_READ},
  {FILE_NOT_WRITABLE,        LEVEL_ERROR,  MSG_NOT_WRITABLE},
  {FILE_OWNER_NOT_KEPT,      LEVEL_ERROR,  MSG_OWNER_NOT_KEPT},
};
// clang-format on

static_assert(std::size(kFileProblems) == FILE_PROBLEM_COUNT);
// Rows are looked up by using the problem as the index, so row i must describe problem i. Swapping
// two rows, or adding one out of enum order, stops the build here instead of pairing a failure
// with the wrong text.
static_assert([] {
  for (int i = 0; i < FILE_PROBLEM_COUNT; ++i) {
    if (kFileProblems[i].problem != i) {
      return false;
    }
  }
  return true;
}());

}  // namespace

// Returns the format with its %s still unfilled, or null when the value lies outside the table.
const char* file_problem_text(FileProblem problem) {
  return problem >= 0 && problem < FILE_PROBLEM_COUNT ? message_format(kFileProblems[problem].code)
                                                      : nullptr;
}

// A value outside the table is dropped without a report, as it has no row to give a level or text.
void report_file_problem(DocContext* doc, FileProblem problem, const char* path) {
  if (problem < 0 || problem >= FILE_PROBLEM_COUNT) {
    return;
  }
  const FileProblemDef& def = kFileProblems[problem];
  // The format's %s needs a string, so a null path is printed as the word NULL.
  report_coded_plain(doc, def.code, def.level, message_format(def.code),
                     path != nullptr ? path : "NULL");
}

}  // namespace velk
