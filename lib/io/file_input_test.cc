/*
 * Opens real files and a device through NamedFileInput and checks the result codes, the text read
 * back and the handling of file times. The fixture gives each test a fresh document context whose
 * diagnostics go to a string, so a test can show that opening reported nothing. The context also
 * holds the kept times, which open fills or clears and apply_kept_times later uses up.
 */
#include "lib/io/file_input.h"

#include <string>

#include <gtest/gtest.h>

#include "lib/context/doc_context.h"
#include "lib/io/output_stream.h"
#include "lib/pipeline/context_create.h"
#include "lib/platform/file_times.h"
#include "lib/report/stream_hooks.h"

namespace velk {
namespace {

std::string write_temp_file(const std::string& name, const std::string& bytes) {
  std::string path = ::testing::TempDir() + "velk_file_input_" + name;
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

class NamedFileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_ = context_create();
    doc_->diagnostics_out = open_string_output(&diagnostics_, ENC_ASCII, NEWLINE_LF);
  }
  void TearDown() override { context_release(doc_); }

  // The characters of the file after the byte-order check, as the parse step reads them.
  std::string read_through(NamedFileInput* input) {
    InputStream* stream = input->stream();
    int bom = detect_bom(stream);
    if (bom != -1) {
      // A detected mark overrides the encoding given to open, so this must happen before the first
      // character is decoded; -1 leaves that encoding in force.
      stream->enc_id = static_cast<EncodingId>(bom);
    }
    std::string text;
    for (int c; (c = stream_get_char(stream)) != -1;) {
      text.push_back(static_cast<char>(c));
    }
    return text;
  }

  DocContext* doc_ = nullptr;
  std::string diagnostics_;
};

using NamedFile = NamedFileFixture;

TEST_F(NamedFile, ShortFilesAreReadWhole) {
  // These contents are at most three bytes long, so the byte-order check can reach the end of the
  // file and must give back what it took. 0xFE starts a UTF-16 mark but "A" does not complete it,
  // so both bytes must survive. The literal is split because "\xFEA" would read as one hex escape.
  const char* contents[] = {"A", "AB", "ABC",
                            "\xFE"
                            "A"};
  for (const char* content : contents) {
    SCOPED_TRACE(content);
    NamedFileInput input;
    ASSERT_EQ(input.open(stream_hooks(doc_), write_temp_file("short", content).c_str(), ENC_LATIN1, false, doc_->kept_times), 0);
    std::string expected = content;
    EXPECT_EQ(read_through(&input), expected);
  }
  EXPECT_EQ(diagnostics_, "");
}

TEST_F(NamedFile, EmptyFileGivesNoSourceAndMissingFileCannotOpen) {
  NamedFileInput input;
  EXPECT_EQ(input.open(stream_hooks(doc_), write_temp_file("empty", "").c_str(), ENC_UTF8, false, doc_->kept_times), -12);
  EXPECT_EQ(input.stream(), nullptr);
  // Reuses the same object: open closes whatever it held first, so a failed open leaves it ready
  // for another.
  EXPECT_EQ(input.open(stream_hooks(doc_), "/nonexistent/velk/file.html", ENC_UTF8, false, doc_->kept_times), -2);
  EXPECT_EQ(diagnostics_, "");
}

TEST_F(NamedFile, DeviceIsReadAsAStream) {
  // A device or pipe cannot be mapped; an empty one is an empty document, not a failure.
  NamedFileInput input;
  ASSERT_EQ(input.open(stream_hooks(doc_), "/dev/null", ENC_UTF8, false, doc_->kept_times), 0);
  EXPECT_EQ(byte_source_kind(input.stream()->byte_source), SOURCE_STREAM);
  EXPECT_EQ(read_through(&input), "");
}

TEST_F(NamedFile, KeepTimeRecordsAndAppliesTheInputTimes) {
  std::string in = write_temp_file("timed_in", "<p>x");
  std::string out = write_temp_file("timed_out", "");
  // The two times differ, so a swap of access and modification time would show. The access time
  // must not be 0, which apply_kept_times takes to mean that nothing was kept.
  const int32_t old_times[2] = {1000000000, 1100000000};
  ASSERT_TRUE(set_file_times(in.c_str(), old_times));

  // Mapping a file may touch its access time, so the times are taken before anything else.
  NamedFileInput input;
  ASSERT_EQ(input.open(stream_hooks(doc_), in.c_str(), ENC_UTF8, true, doc_->kept_times), 0);
  EXPECT_EQ(doc_->kept_times[0], old_times[0]);
  EXPECT_EQ(doc_->kept_times[1], old_times[1]);
  input.close();

  EXPECT_TRUE(apply_kept_times(doc_->kept_times, out.c_str()));
  int32_t times[2] = {0, 0};
  ASSERT_TRUE(read_file_times(out.c_str(), times));
  EXPECT_EQ(times[0], old_times[0]);
  EXPECT_EQ(times[1], old_times[1]);
  // Applying clears the times, so a second call would return true without touching a file.
  EXPECT_EQ(doc_->kept_times[0], 0);

  // A leftover value from an earlier document must go even when keep_time is false, or
  // apply_kept_times would stamp the next output with it.
  doc_->kept_times[0] = 5;
  ASSERT_EQ(input.open(stream_hooks(doc_), in.c_str(), ENC_UTF8, false, doc_->kept_times), 0);
  EXPECT_EQ(doc_->kept_times[0], 0);
}

}  // namespace
}  // namespace velk
