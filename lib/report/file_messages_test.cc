/*
 * Checks each file-problem text as a printf format for a single path, and the level and counter
 * used for one configuration problem and one other.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/report/capture_fixture.h"
#include "lib/report/file_messages.h"

namespace velk {
namespace {

TEST(FileMessages, EveryProblemHasOneTextNamingThePath) {
  for (int i = 0; i < FILE_PROBLEM_COUNT; ++i) {
    const std::string text = file_problem_text(static_cast<FileProblem>(i));
    SCOPED_TRACE(text);
    // When the quoted placeholder is missing, find returns npos and adding 1 wraps to 0, so the
    // comparison then holds only for a text that starts with a percent sign.
    EXPECT_EQ(text.find("\"%s\"") + 1, text.find('%'));
    EXPECT_EQ(text.find('%', text.find('%') + 1), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
  }
}

using FileMessagesReport = CapturedDiagnostics;

TEST_F(FileMessagesReport, ConfigurationProblemsCountAsConfigOthersAsErrors) {
  report_file_problem(doc_, FILE_CONFIG_NOT_REGULAR, "/dev/zero");
  report_file_problem(doc_, FILE_ERROR_FILE_IS_READ, "page.html");
  EXPECT_EQ(take(),
            "Config: Can't read \"/dev/zero\": a configuration file must be a regular file\n\n"
            "Error: Can't use \"page.html\" as the error file: this run reads it\n\n");
  EXPECT_EQ(doc_->config_error_count, 1u);
  EXPECT_EQ(doc_->error_count, 1u);
}

}  // namespace
}  // namespace velk
