// Tests of configuration files: lines, comments, continuation lines, names and results.
#include "lib/pipeline/config_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/context/option_store.h"
#include "lib/pipeline/option_test_support.h"

namespace velk {
namespace {

// Binary mode keeps CR and LF exactly as the case spells them. A file of the same name is
// overwritten, so cases can reuse one path.
std::string write_file(const char* name, const std::string& content) {
  std::string path = ::testing::TempDir() + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(content.data(), 1, content.size(), file);
  std::fclose(file);
  return path;
}

struct FileCase {
  const char* label;
  const char* content;
  OptionId id;
  // Where a line should have no effect, this is the option's default, such as 68 for wrap.
  int expected;
  // The return value of the load: 1 as soon as one message was reported, even when other lines
  // took effect.
  int result;
  const char* diagnostics;
};

TEST(ConfigFile, ReadsLines) {
  // Blanks are skipped before the first line only; later on, a line starting with white space
  // counts as a continuation, so " quiet: yes" sets nothing. A name is read up to 63 characters:
  // with exactly 63 the next character is the colon and the name is looked up and reported, with
  // 64 it is another letter and the line is dropped silently. A read-only name is also passed over
  // without a message, so the result stays 0.
  const FileCase cases[] = {
      {"value", "wrap: 72\n", OPT_WRAP, 72, 0, ""},
      {"continuation ignored", "wrap: 72\n quiet: yes\n", OPT_QUIET, 0, 0, ""},
      {"CR LF lines", "wrap: 72\r\ntab-size: 4\r\n", OPT_TAB_SIZE, 4, 0, ""},
      {"CR lines", "wrap: 72\rtab-size: 4\r", OPT_TAB_SIZE, 4, 0, ""},
      {"leading blanks", "   wrap: 50", OPT_WRAP, 50, 0, ""},
      {"hash comment", "# wrap: 50\n", OPT_WRAP, 68, 0, ""},
      {"slash comment", "// wrap: 50\nquiet: y\n", OPT_QUIET, 1, 0, ""},
      {"no colon", "wrap 50\nquiet: y\n", OPT_QUIET, 1, 0, ""},
      {"blank lines", "\n\n\nquiet: y", OPT_QUIET, 1, 0, ""},
      {"case of names", "QUIET: yes\n", OPT_QUIET, 1, 0, ""},
      {"blank before colon", "wrap : 50\n", OPT_WRAP, 68, 1, "Config: unknown option: wrap \n"},
      {"unknown then known", "colour: red\nwrap: 50\n", OPT_WRAP, 50, 1,
       "Config: unknown option: colour\n"},
      {"bad boolean", "quiet: maybe\n", OPT_QUIET, 0, 1,
       "Config: missing or malformed argument for option: quiet\n"},
      {"bad autobool", "indent: sometimes\n", OPT_INDENT, 0, 1,
       "Config: missing or malformed argument for option: indent\n"},
      {"read-only name", "doctype-mode: 3\n", OPT_DOCTYPE_MODE, 1, 0, ""},
      {"63-character name",
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa: 1\n", OPT_WRAP, 68, 1,
       "Config: unknown option: "
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n"},
      {"64-character name is no option line",
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa: 1\n", OPT_WRAP, 68, 0,
       ""},
      {"adjusted after the load", "wrap: 0\n", OPT_WRAP, 2147483647, 0, ""},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A new context for each row keeps options and messages of one case out of the next.
    CapturedContext context;
    std::string path = write_file("velk_config", c.content);
    EXPECT_EQ(load_config_file(context.doc(), path.c_str()), c.result);
    EXPECT_EQ(option_get(context.doc(), c.id), c.expected);
    EXPECT_EQ(context.take_diagnostics(), c.diagnostics);
  }
}

TEST(ConfigFile, TagListsContinueOverLines) {
  CapturedContext context;
  DocContext* doc = context.doc();
  // The tag list itself reads on into the indented "baz" line and must stop before "wrap", which
  // starts in the first column; the wrap value checked below shows that it did.
  std::string path =
      write_file("velk_tags", "new-inline-tags: foo, bar\n baz\nwrap: 50\nnew-pre-tags: x\n");
  EXPECT_EQ(load_config_file(doc, path.c_str()), 0);
  EXPECT_STREQ(option_get_text(doc, OPT_NEW_INLINE_TAGS), "foo, bar, baz");
  EXPECT_STREQ(option_get_text(doc, OPT_NEW_PRE_TAGS), "x");
  EXPECT_EQ(option_get(doc, OPT_WRAP), 50);
  EXPECT_EQ(context.take_diagnostics(), "");
}

TEST(ConfigFile, UnreadableFileChangesNothing) {
  CapturedContext context;
  std::string path = ::testing::TempDir() + "velk_no_such_file";
  EXPECT_EQ(load_config_file(context.doc(), path.c_str()), -1);
  // The message text brings its own newline and the report adds another, hence two at the end.
  EXPECT_EQ(context.take_diagnostics(), "Config: Can't open \"" + path + "\"\n\n");
  // Not even the dependencies run.
  EXPECT_EQ(option_get(context.doc(), OPT_INDENT_SPACES), 2);
  // A directory can be opened but not read as text, so it fails like a missing file.
  EXPECT_EQ(load_config_file(context.doc(), ::testing::TempDir().c_str()), -1);
}

TEST(ConfigFile, ExpandsHomeOnlyWhenSet) {
  const char* saved = std::getenv("HOME");
  // The value is copied because the pointer from getenv may no longer hold once setenv changes the
  // variable.
  std::string saved_home = saved != nullptr ? saved : "";
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(expand_home_path("~/velk.conf"), "/home/someone/velk.conf");
  EXPECT_EQ(expand_home_path("~velk.conf"), "~velk.conf");
  EXPECT_EQ(expand_home_path("/etc/~/x"), "/etc/~/x");
  unsetenv("HOME");
  EXPECT_EQ(expand_home_path("~/velk.conf"), "~/velk.conf");
  // With HOME unset at the start, the unsetenv above has already restored that state.
  if (saved != nullptr) {
    setenv("HOME", saved_home.c_str(), 1);
  }
}

}  // namespace
}  // namespace velk
