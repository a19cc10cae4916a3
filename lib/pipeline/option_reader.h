// The character reader of configuration files and option text values: bytes read as
// characters, every CR, LF and CR LF folded into one LF, tabs expanded to the next tab stop,
// other control characters dropped, and a push-back stack.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "lib/velk.h"

namespace velk {

struct ConfigReader {
  std::FILE* file = nullptr;  // borrowed; read when set, else `text`
  std::string text;
  size_t position = 0;
  static constexpr int kNoByte = -2;
  int pending_byte = kNoByte;  // a byte fetched after a CR, to be read next
  std::vector<int> pushed;
  int tab_spaces_left = 0;
  int col_no = 1;
  const DocContext* doc = nullptr;  // for the tab size
};

// A reader over a copy of `text`.
ConfigReader make_text_reader(const DocContext* doc, const char* text);
// A reader over an open file, which stays owned by the caller.
ConfigReader make_file_reader(const DocContext* doc, std::FILE* file);

// The next character, or -1 at the end.
int reader_get_char(ConfigReader* reader);
// Pushes `ch` back so that the next reader_get_char returns it; -1 is ignored.
void reader_unget_char(ConfigReader* reader, int ch);

// The store's reader primitives. advance_char moves the store's current character to the
// next one of its reader (it stays -1 once the end is reached) and returns it; skip_blanks
// advances over spaces and tabs, stopping at anything else, and returns the current
// character.
int advance_char(DocContext* doc);
int skip_blanks(DocContext* doc);

// Space, tab, CR, LF and form feed.
inline bool is_config_white(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

}  // namespace velk
