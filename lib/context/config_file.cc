// Reading configuration files: one "name: value" per line, comments, continuation lines.
#include "lib/context/config_file.h"

#include <cstdio>
#include <cstdlib>

#include "lib/context/doc_context.h"
#include "lib/context/option_reader.h"
#include "lib/context/option_store.h"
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
  std::FILE* file = path != nullptr ? std::fopen(expanded.c_str(), "r") : nullptr;
  if (file == nullptr) {
    report_cannot_open(doc, expanded.c_str(), LEVEL_CONFIG);
    return -1;
  }
  OptionStore& store = doc->options;
  ConfigReader reader = make_file_reader(doc, file);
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
  // A directory opens but cannot be read.
  bool unreadable = std::ferror(file) != 0;
  std::fclose(file);
  if (unreadable) {
    report_cannot_open(doc, expanded.c_str(), LEVEL_CONFIG);
    return -1;
  }
  options_adjust(doc);
  return doc->config_error_count > messages_before ? 1 : 0;
}

}  // namespace velk
