/*
 * Runs ReplacementFile on real files in a scratch directory and looks at what is left on disk.
 * Most tests put an old target there, call create(), write through stream(), then commit or
 * abandon the rewrite. They judge the result by the target's content and by the number of
 * directory entries, where a leftover temporary would count as one more. The death test does the
 * same across a child process that a signal or exit() ends.
 */
#include "lib/platform/replacement_file.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "lib/platform/temporary_cleanup.h"

namespace velk {
namespace {

namespace fs = std::filesystem;

// Anything left by an earlier run would upset the entry counts, so the directory is emptied first.
// The error_code overloads keep a directory that isn't there yet from throwing.
fs::path fresh_dir(const char* name) {
  fs::path dir = fs::path(::testing::TempDir()) / name;
  std::error_code error;
  fs::remove_all(dir, error);
  fs::create_directories(dir, error);
  return dir;
}

void put(const fs::path& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fputs(text.c_str(), file);
  std::fclose(file);
}

std::string get(const fs::path& path) {
  std::string text;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return "(missing)";
  }
  // An int keeps the byte 0xFF distinct from EOF.
  for (int c; (c = std::fgetc(file)) != EOF;) {
    text.push_back(static_cast<char>(c));
  }
  std::fclose(file);
  return text;
}

// Counts hidden names too, which matters because the temporary's name starts with a dot.
// Subdirectories are not entered.
size_t entries(const fs::path& dir) {
  size_t n = 0;
  for (auto it = fs::directory_iterator(dir); it != fs::directory_iterator(); ++it) {
    ++n;
  }
  return n;
}

TEST(ReplacementFile, CommitReplacesTargetKeepingItsPermissions) {
  fs::path dir = fresh_dir("velk_replace_commit");
  fs::path target = dir / "doc.html";
  put(target, "old");
  // Mode 0640 differs from the 0600 that mkstemp gives, so the check below fails if commit()
  // doesn't copy the bits.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::optional<ReplacementFile> file = ReplacementFile::create(target.c_str());
  ASSERT_TRUE(file.has_value());
  std::fputs("new", file->stream());
  EXPECT_EQ(get(target), "old");  // nothing changes before the commit
  ASSERT_TRUE(file->commit());
  EXPECT_EQ(get(target), "new");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(dir), 1u);
}

TEST(ReplacementFile, UncommittedTemporaryRemovesItself) {
  fs::path dir = fresh_dir("velk_replace_discard");
  fs::path target = dir / "doc.html";
  put(target, "old");
  {
    std::optional<ReplacementFile> file = ReplacementFile::create(target.c_str());
    ASSERT_TRUE(file.has_value());
    std::fputs("half", file->stream());
    EXPECT_EQ(entries(dir), 2u);
    // The move hands over the stream and marks the source committed, so only `moved` removes the
    // temporary when the block ends.
    ReplacementFile moved = std::move(*file);
  }
  EXPECT_EQ(get(target), "old");
  EXPECT_EQ(entries(dir), 1u);
}

TEST(ReplacementFile, SymbolicLinkKeepsPointingAtTheRewrittenFile) {
  fs::path dir = fresh_dir("velk_replace_link");
  fs::create_directories(dir / "real");
  fs::path real = dir / "real" / "doc.html";
  fs::path link = dir / "link.html";
  put(real, "old");
  fs::create_symlink(real, link);
  std::optional<ReplacementFile> file = ReplacementFile::create(link.c_str());
  ASSERT_TRUE(file.has_value());
  std::fputs("new", file->stream());
  ASSERT_TRUE(file->commit());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(get(real), "new");
  // The temporary is made beside the resolved file, so a leftover would be here and not next to
  // the link.
  EXPECT_EQ(entries(dir / "real"), 1u);
}

// A run that ends while the temporary is open (an interrupt, or the exit that running out
// of memory takes) leaves the target as it was and nothing beside it.
TEST(ReplacementFileDeathTest, EarlyEndRemovesTheTemporary) {
  // This style runs the test again from the top in a new process, where the handlers are
  // installed; the parent keeps its own signal handling.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Ending {
    const char* name;
    int signal;  // 0: exit()
  };
  const Ending endings[] = {{"interrupt", SIGINT}, {"terminate", SIGTERM}, {"hang-up", SIGHUP},
                            {"exit", 0}};
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    fs::path dir = fresh_dir("velk_replace_ended");
    fs::path target = dir / "doc.html";
    put(target, "old");
    auto run = [&] {
      install_temporary_cleanup();
      std::optional<ReplacementFile> file = ReplacementFile::create(target.c_str());
      std::fputs("half", file->stream());
      std::fflush(file->stream());
      if (ending.signal != 0) {
        std::raise(ending.signal);
      }
      // exit() does not destroy locals such as `file`, so here the removal has to come from the
      // atexit hook.
      std::exit(2);
    };
    if (ending.signal != 0) {
      EXPECT_EXIT(run(), ::testing::KilledBySignal(ending.signal), "");
    } else {
      EXPECT_EXIT(run(), ::testing::ExitedWithCode(2), "");
    }
    EXPECT_EQ(get(target), "old");
    EXPECT_EQ(entries(dir), 1u);
  }
}

TEST(ReplacementFile, UnwritableTargetIsRefused) {
  fs::path dir = fresh_dir("velk_replace_unwritable");
  fs::path target = dir / "doc.html";
  put(target, "old");
  fs::permissions(target, fs::perms::owner_read);
  ReplaceFailure failure = REPLACE_CANNOT_CREATE;
  const bool privileged = ::geteuid() == 0;  // root may write any file, as access() says
  EXPECT_EQ(ReplacementFile::create(target.c_str(), &failure).has_value(), privileged);
  if (!privileged) {
    EXPECT_EQ(failure, REPLACE_NOT_WRITABLE);
  }
  // A refusal comes before mkstemp; for root, the unnamed result has already removed its
  // temporary.
  EXPECT_EQ(entries(dir), 1u);
}

TEST(ReplacementFile, UnusableTargetGivesNothing) {
  // A missing file resolves as named, so this fails only at mkstemp, for want of the directory.
  EXPECT_FALSE(ReplacementFile::create("/nonexistent-dir/velk/doc.html").has_value());
  EXPECT_FALSE(ReplacementFile::create("").has_value());
}

}  // namespace
}  // namespace velk
