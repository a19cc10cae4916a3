// Reading configuration text character by character.
#include "lib/pipeline/option_reader.h"

#include "lib/context/doc_context.h"

namespace velk {
namespace {

// Delivers configuration text one character at a time. reader_get_char tries three sources in
// order: pushed-back characters, spaces still owed for a tab, then bytes from the file or string.
// The column is kept along the way because tab expansion depends on it. advance_char and
// skip_blanks work on the reader attached to the document's option store, with current_char as the
// one character of lookahead.
constexpr int kTab = 9;
constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;
constexpr int kEscape = 27;
constexpr int kNoByte = ConfigReader::kNoByte;

int fetch_byte(ConfigReader* reader) {
  // The pending byte can be -1, when a CR was the last byte, which is why kNoByte is a different
  // value.
  if (reader->pending_byte != kNoByte) {
    int c = reader->pending_byte;
    reader->pending_byte = kNoByte;
    return c;
  }
  if (reader->file != nullptr) {
    int c = std::fgetc(reader->file);
    return c == EOF ? -1 : c;
  }
  if (reader->position >= reader->text.size()) {
    return -1;
  }
  // Without the cast, byte 255 would become -1 where char is signed and look like the end.
  return static_cast<unsigned char>(reader->text[reader->position++]);
}

}  // namespace

ConfigReader make_text_reader(const DocContext* doc, const char* text) {
  ConfigReader reader;
  reader.text = text;
  reader.doc = doc;
  return reader;
}

ConfigReader make_file_reader(const DocContext* doc, std::FILE* file) {
  ConfigReader reader;
  reader.file = file;
  reader.doc = doc;
  return reader;
}

int reader_get_char(ConfigReader* reader) {
  // Pushed characters were already translated, so they skip line-end and tab handling.
  if (!reader->pushed.empty()) {
    int c = reader->pushed.back();
    reader->pushed.pop_back();
    reader->col_no = (c == kLineFeed) ? 1 : reader->col_no + 1;
    return c;
  }
  if (reader->tab_spaces_left > 0) {
    --reader->tab_spaces_left;
    ++reader->col_no;
    return ' ';
  }
  for (;;) {
    int c = fetch_byte(reader);
    if (c == -1) {
      return -1;
    }
    if (c == kCarriageReturn) {
      int next = fetch_byte(reader);
      // The byte after a lone CR is read again with the full treatment.
      if (next != kLineFeed) {
        // CR CR LF gives two line ends: the second CR waits here, then pairs with the LF.
        reader->pending_byte = next;
      }
      c = kLineFeed;
    }
    if (c == kLineFeed) {
      reader->col_no = 1;
      return c;
    }
    if (c == kTab) {
      // A tab reaches the next tab stop, as it does in documents.
      int tab_size = option_get(reader->doc, OPT_TAB_SIZE);
      // With tab size 8 at column 3, 8 - (2 % 8) - 1 leaves 5 spaces after the one returned now,
      // so the next character is at column 9. A size of 0 or less gives a single space and avoids
      // dividing by zero.
      reader->tab_spaces_left =
          tab_size > 0 ? tab_size - ((reader->col_no - 1) % tab_size) - 1 : 0;
      ++reader->col_no;
      return ' ';
    }
    // Must come before the test below, which would drop it. The column does not move.
    if (c == kEscape) {
      return c;
    }
    if (c < 32) {
      continue;
    }
    // Bytes above 127 pass unchanged, so that values written in UTF-8 keep their bytes.
    ++reader->col_no;
    return c;
  }
}

void reader_unget_char(ConfigReader* reader, int ch) {
  if (ch == -1) {
    return;
  }
  reader->pushed.push_back(ch);
  if (reader->col_no > 1) {
    --reader->col_no;
  }
}

int advance_char(DocContext* doc) {
  OptionStore& store = doc->options;
  if (store.current_char != -1 && store.reader != nullptr) {
    store.current_char = reader_get_char(store.reader);
  }
  return store.current_char;
}

int skip_blanks(DocContext* doc) {
  while (doc->options.current_char == ' ' || doc->options.current_char == '\t') {
    advance_char(doc);
  }
  return doc->options.current_char;
}

}  // namespace velk
