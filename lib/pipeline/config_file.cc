// Reading configuration files: one "name: value" per line, comments, continuation lines.
#include "lib/pipeline/config_file.h"

#include <cstdio>
#include <cstdlib>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/pipeline/option_reader.h"
#include "lib/pipeline/option_setting.h"
#include "lib/pipeline/option_table.h"
#include "lib/pipeline/read_files.h"
#include "lib/platform/files.h"
#include "lib/report/file_messages.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

// Option names are at most this long; a longer name never reaches its colon, so its line is
// ignored.
constexpr size_t kMaxOptionName = 63;

// Moves to the start of the next line that does not begin with white space: continuation
// lines (of tag lists and values already read) and blank lines are skipped.
void next_config_line(DocContext* doc) {
  for (;;) {
    int c = doc->options.current_char;
    while (c != -1 && c != '\r' && c != '\n') {
      c = advance_char(doc);
    }
    if (c == '\r') {
      c = advance_char(doc);
    }
    if (c == '\n') {
      c = advance_char(doc);
    }
    if (c == -1 || !is_config_white(c)) {
      return;
    }
  }
}

void read_config_line(DocContext* doc) {
  int c = doc->options.current_char;
  if (c == '/' || c == '#') {
    return;  // a comment
  }
  // Nothing is trimmed: blanks before the colon belong to the name.
  std::string name;
  while (c != -1 && c != '\n' && c != ':' && name.size() < kMaxOptionName) {
    name.push_back(static_cast<char>(c));
    c = advance_char(doc);
  }
  if (c != ':') {
    return;  // not an option line
  }
  const OptionDef* option = option_lookup_by_name(name.c_str());
  advance_char(doc);
  if (option == nullptr) {
    report_unknown_option(doc, name.c_str());
  } else if (!is_read_only(option)) {
    option->parser(doc, option);
  }
}

// Reads the whole configuration file at `path` into `text`. Only a regular file of at most
// kMaxConfigFileSize bytes without a NUL byte is configuration text: a device such as
// /dev/zero would otherwise be read for ever, and binary data would be taken for options.
// False after reporting why not.
bool read_config_text(DocContext* doc, const std::string& path, std::string* text) {
  const int fd = open_file_for_reading(path.c_str());
  // A directory opens but cannot be read.
  if (fd == kInvalidFile || is_directory(fd)) {
    close_file(fd);
    report_cannot_open(doc, path.c_str(), LEVEL_CONFIG);
    return false;
  }
  if (!is_regular_file(fd)) {
    close_file(fd);
    report_file_problem(doc, FILE_CONFIG_NOT_REGULAR, path.c_str());
    return false;
  }
  // The run must not truncate it later as its error or output file.
  note_read_file(doc, path.c_str());
  std::FILE* file = stream_from_file(fd);
  if (file == nullptr) {
    close_file(fd);
    report_cannot_open(doc, path.c_str(), LEVEL_CONFIG);
    return false;
  }
  // One byte past the limit tells a file that is too large, even one that grows meanwhile.
  text->resize(kMaxConfigFileSize + 1);
  const size_t got = std::fread(text->data(), 1, text->size(), file);
  const bool unreadable = std::ferror(file) != 0;
  std::fclose(file);
  text->resize(got);
  if (unreadable) {
    report_cannot_open(doc, path.c_str(), LEVEL_CONFIG);
    return false;
  }
  if (got > static_cast<size_t>(kMaxConfigFileSize)) {
    report_file_problem(doc, FILE_CONFIG_TOO_LARGE, path.c_str());
    return false;
  }
  if (text->find('\0') != std::string::npos) {
    report_file_problem(doc, FILE_CONFIG_HOLDS_NUL, path.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string expand_home_path(const char* path) {
  if (path == nullptr) {
    return std::string();
  }
  const char* home = std::getenv("HOME");
  if (path[0] == '~' && path[1] == '/' && home != nullptr) {
    return std::string(home) + (path + 1);
  }
  return std::string(path);
}

int load_config_file(DocContext* doc, const char* path) {
  uint32_t messages_before = doc->config_error_count;
  std::string expanded = expand_home_path(path);
  std::string text;
  if (path == nullptr) {
    report_cannot_open(doc, expanded.c_str(), LEVEL_CONFIG);
    return -1;
  }
  // The whole file is checked before any of its options is applied.
  if (!read_config_text(doc, expanded, &text)) {
    return -1;
  }
  OptionStore& store = doc->options;
  ConfigReader reader = make_text_reader(doc, text.c_str());
  ConfigReader* outer_reader = store.reader;
  int outer_char = store.current_char;
  store.reader = &reader;
  store.current_char = reader_get_char(&reader);
  skip_blanks(doc);
  while (store.current_char != -1) {
    read_config_line(doc);
    next_config_line(doc);
  }
  store.reader = outer_reader;
  store.current_char = outer_char;
  options_adjust(doc);
  return doc->config_error_count > messages_before ? 1 : 0;
}

}  // namespace velk
