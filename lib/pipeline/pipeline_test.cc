/*
 * Runs parse and write on small files in a scratch directory and checks the returned status, the
 * reported diagnostics and what is left on disk. Each test parses first, because the write relies
 * on the tree, and any kept times, that the parse left in the shared context. No repair step is
 * run in between. Apart from one plain rewrite, the cases cover writes that fail or are refused,
 * and an input with no bytes.
 */
#include "lib/pipeline/pipeline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/output_stream.h"
#include "lib/pipeline/context_create.h"
#include "lib/platform/file_times.h"

namespace velk {
namespace {

constexpr char kDocument[] = "<p>kept</p>\n";

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A missing file and an empty one both come back as an empty string, since inserting no
  // characters only sets the fail bit.
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::filesystem::path& path, const std::string& text) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the code under test opens it.
  std::ofstream(path, std::ios::binary) << text;
}

// A context whose diagnostics are captured, and a scratch directory removed afterwards.
class PipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_ = context_create();
    doc_->diagnostics_out = open_string_output(&diagnostics_, ENC_ASCII, NEWLINE_LF);
    std::error_code error;
    // The test's own name in the path keeps the tests of one run out of each other's files.
    directory_ = std::filesystem::temp_directory_path(error) /
                 ("velk_pipeline_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory_, error);
  }
  void TearDown() override {
    // The context's diagnostics output was given the address of diagnostics_, so the context is
    // released while that member still exists.
    context_release(doc_);
    std::error_code error;
    std::filesystem::remove_all(directory_, error);
  }

  DocContext* doc_ = nullptr;
  std::string diagnostics_;
  std::filesystem::path directory_;
};

TEST_F(PipelineTest, KeepTimeRestoresBothTimesOnTheRewrittenFile) {
  const std::filesystem::path path = directory_ / "page.html";
  write_file(path, kDocument);
  // Two different values, access first, so that swapped or merged times would fail the test.
  const int32_t old_times[2] = {1000000000, 1100000000};
  ASSERT_TRUE(set_file_times(path.c_str(), old_times));
  option_set_int(doc_, OPT_WRITE_BACK, 1);
  option_set_int(doc_, OPT_KEEP_TIME, 1);

  // Statuses 0 to 2 all mean the parse finished; only negative ones are failures.
  ASSERT_GE(parse_named_file(doc_, path.c_str()), 0);
  ASSERT_GE(write_document_file(doc_, path.c_str()), 0);

  int32_t times[2] = {0, 0};
  ASSERT_TRUE(read_file_times(path.c_str(), times));
  EXPECT_EQ(times[0], old_times[0]);
  EXPECT_EQ(times[1], old_times[1]);
}

TEST_F(PipelineTest, WriteBackThatCannotCreateItsTemporaryLeavesTheOriginal) {
  // The temporary's name is longer than the target's, so a target name at the limit of
  // its file system leaves no room for it.
  const std::filesystem::path path = directory_ / (std::string(250, 'x') + ".html");
  // The 250 letters and the five characters of ".html" make 255 bytes, the usual limit for one
  // name, so the target itself can still be created.
  write_file(path, kDocument);
  option_set_int(doc_, OPT_WRITE_BACK, 1);

  ASSERT_GE(parse_named_file(doc_, path.c_str()), 0);
  EXPECT_EQ(write_document_file(doc_, path.c_str()), kStatusCannotOpen);

  EXPECT_EQ(read_file(path), kDocument);
  // The message must name the target the caller asked for, not the temporary.
  EXPECT_NE(diagnostics_.find("Can't open \"" + path.string() + "\""), std::string::npos)
      << diagnostics_;
  // One entry means that only the target is there and no temporary was left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory_),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(PipelineTest, OutputFileThatCannotBeWrittenIsReported) {
  const std::filesystem::path path = directory_ / "page.html";
  write_file(path, kDocument);

  ASSERT_GE(parse_named_file(doc_, path.c_str()), 0);
  // On Linux this device opens normally but refuses written bytes as if the disk were full, so the
  // failure comes from the write and not from the open.
  EXPECT_EQ(write_document_file(doc_, "/dev/full"), kStatusWriteFailed);

  EXPECT_NE(diagnostics_.find("Can't write \"/dev/full\""), std::string::npos) << diagnostics_;
  EXPECT_EQ(doc_->error_count, 1u);
}

TEST_F(PipelineTest, ErrorsWithWriteBackLeaveTheFileUntouched) {
  const std::filesystem::path path = directory_ / "page.html";
  write_file(path, kDocument);
  option_set_int(doc_, OPT_WRITE_BACK, 1);
  ASSERT_GE(parse_named_file(doc_, path.c_str()), 0);
  // The count is set by hand, so the refusal is tested without depending on which markup the
  // parser counts as an error.
  doc_->error_count = 1;

  EXPECT_EQ(write_document_file(doc_, path.c_str()), 2);
  EXPECT_EQ(read_file(path), kDocument);
}

TEST_F(PipelineTest, EmptyFileHasNoByteSource) {
  const std::filesystem::path path = directory_ / "empty.html";
  write_file(path, "");
  EXPECT_EQ(parse_named_file(doc_, path.c_str()), kStatusNoSource);
  EXPECT_EQ(diagnostics_, "");
}

}  // namespace
}  // namespace velk
