// The value parsers: the spellings each option accepts from a configuration line or a
// two-dash switch.
#include "lib/pipeline/option_values.h"

#include <string>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/elements.h"
#include "lib/pipeline/option_reader.h"
#include "lib/pipeline/option_setting.h"
#include "lib/pipeline/option_table.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

// The longest value each kind of word may have; longer words are cut there and the rest of
// the line is ignored.
constexpr size_t kMaxStringValue = 8190;
constexpr size_t kMaxNameValue = 1022;
constexpr size_t kMaxEncodingWord = 62;
constexpr size_t kMaxNewlineWord = 15;
constexpr size_t kMaxDoctypeWord = 31;
constexpr size_t kMaxRepeatedAttrWord = 63;
constexpr size_t kMaxCssPrefixWord = 254;
constexpr size_t kMaxPickWord = 63;
constexpr size_t kMaxTagName = 1022;

constexpr int kDoctypeUser = 4;

bool reject(DocContext* doc, const OptionDef* option) {
  report_bad_option_value(doc, option->name);
  return false;
}

// Reads a word of non-white characters from the current character on, keeping at most
// `limit` of them.
std::string read_word(DocContext* doc, size_t limit) {
  std::string word;
  int c = skip_blanks(doc);
  while (c != -1 && !is_config_white(c) && word.size() < limit) {
    word.push_back(static_cast<char>(c));
    c = advance_char(doc);
  }
  return word;
}

bool equal_nocase(const std::string& word, const char* keyword) {
  size_t i = 0;
  for (; i < word.size() && keyword[i] != '\0'; ++i) {
    char c = word[i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c != keyword[i]) {
      return false;
    }
  }
  return i == word.size() && keyword[i] == '\0';
}

// Yes/no from the first character only: "nope" is no and "Yesterday" is yes.
int bool_letter_value(int c) {
  switch (c) {
    case '0': case 'F': case 'N': case 'f': case 'n': return 0;
    case '1': case 'T': case 'Y': case 't': case 'y': return 1;
    default: return -1;
  }
}

// A class name must be usable as a CSS class selector: letters, digits, "-", "_" and bytes
// above 127, not beginning with a digit or with "-" and a digit.
bool is_css_class_name(const std::string& name) {
  if (name.empty()) {
    return false;
  }
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  if (is_digit(name[0]) || (name[0] == '-' && name.size() > 1 && is_digit(name[1]))) {
    return false;
  }
  for (char c : name) {
    unsigned char u = static_cast<unsigned char>(c);
    bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || is_digit(c) || c == '-' ||
              c == '_' || u >= 0x80;
    if (!ok) {
      return false;
    }
  }
  return true;
}

// Skips list separators; at a line break decides whether the list goes on on the next line.
// Returns false at the end of the list.
bool skip_list_separators(DocContext* doc) {
  for (;;) {
    int c = doc->options.current_char;
    if (c == ' ' || c == '\t' || c == '\f' || c == ',') {
      advance_char(doc);
      continue;
    }
    if (c == '\r' || c == '\n') {
      int next = advance_char(doc);
      if (next != -1 && is_config_white(next)) {
        continue;  // a continuation line
      }
      // Give the line's end back, so that the file reader sees this line end and starts
      // the next line at `next`.
      reader_unget_char(doc->options.reader, next);
      doc->options.current_char = '\n';
      return false;
    }
    return c != -1;
  }
}

}  // namespace

bool parse_int_value(DocContext* doc, const OptionDef* option) {
  int c = skip_blanks(doc);
  if (c < '0' || c > '9') {
    return reject(doc, option);
  }
  uint32_t number = 0;
  for (; c >= '0' && c <= '9'; c = advance_char(doc)) {
    number = number * 10 + static_cast<uint32_t>(c - '0');
  }
  return option_set_int(doc, option->id, static_cast<int>(number));
}

bool parse_bool_value(DocContext* doc, const OptionDef* option) {
  int value = bool_letter_value(skip_blanks(doc));
  if (value < 0) {
    return reject(doc, option);
  }
  return option_set_int(doc, option->id, value);
}

bool parse_autobool_value(DocContext* doc, const OptionDef* option) {
  int c = skip_blanks(doc);
  int value = (c == 'a' || c == 'A') ? 2 : bool_letter_value(c);
  if (value < 0) {
    return reject(doc, option);
  }
  return option_set_int(doc, option->id, value);
}

bool parse_string_value(DocContext* doc, const OptionDef* option) {
  int c = skip_blanks(doc);
  int quote = 0;
  if (c == '"' || c == '\'') {
    quote = c;
    c = advance_char(doc);
  }
  std::string text;
  bool seen_other = false;
  while (c != -1 && c != '\r' && c != '\n' && c != quote && text.size() < kMaxStringValue) {
    if (is_config_white(c)) {
      // Leading white space is dropped; later white space is kept, one space per character.
      if (seen_other) {
        text.push_back(' ');
      }
    } else {
      seen_other = true;
      text.push_back(static_cast<char>(c));
    }
    c = advance_char(doc);
  }
  option_set_text(doc, option->id, text.c_str());
  return true;
}

bool parse_name_value(DocContext* doc, const OptionDef* option) {
  std::string word = read_word(doc, kMaxNameValue);
  if (word.empty()) {
    return reject(doc, option);
  }
  return option_set_text(doc, option->id, word.c_str());
}

bool parse_encoding_value(DocContext* doc, const OptionDef* option) {
  std::string word = read_word(doc, kMaxEncodingWord);
  int encoding = picklist_index_of(option_def_by_id(OPT_CHAR_ENCODING), word.c_str());
  if (encoding < 0) {
    return reject(doc, option);
  }
  if (option->id == OPT_CHAR_ENCODING) {
    return apply_char_encoding(doc, encoding);
  }
  if (option->id == OPT_INPUT_ENCODING) {
    doc->options.input_encoding_given = true;
  } else if (option->id == OPT_OUTPUT_ENCODING) {
    doc->options.output_encoding_given = true;
  }
  return option_set_int(doc, option->id, encoding);
}

bool parse_newline_value(DocContext* doc, const OptionDef* option) {
  std::string word = read_word(doc, kMaxNewlineWord);
  int mode = picklist_index_of(option, word.c_str());
  if (mode < 0) {
    return reject(doc, option);
  }
  return option_set_int(doc, option->id, mode);
}

bool parse_doctype_value(DocContext* doc, const OptionDef* option) {
  int c = skip_blanks(doc);
  if (c == '"' || c == '\'') {
    parse_string_value(doc, option);
    return option_set_int(doc, OPT_DOCTYPE_MODE, kDoctypeUser);
  }
  std::string word = read_word(doc, kMaxDoctypeWord);
  int mode = -1;
  if (equal_nocase(word, "omit")) {
    mode = 0;
  } else if (equal_nocase(word, "auto")) {
    mode = 1;
  } else if (equal_nocase(word, "strict")) {
    mode = 2;
  } else if (equal_nocase(word, "loose") || equal_nocase(word, "transitional")) {
    mode = 3;
  }
  if (mode < 0) {
    return reject(doc, option);
  }
  return option_set_int(doc, OPT_DOCTYPE_MODE, mode);
}

bool parse_repeated_attr_value(DocContext* doc, const OptionDef* option) {
  std::string word = read_word(doc, kMaxRepeatedAttrWord);
  int value = picklist_index_of(option, word.c_str());
  if (value < 0) {
    return reject(doc, option);
  }
  return option_set_int(doc, option->id, value);
}

bool parse_pick_list_value(DocContext* doc, const OptionDef* option) {
  std::string word = read_word(doc, kMaxPickWord);
  int value = picklist_index_of(option, word.c_str());
  if (value < 0) {
    return reject(doc, option);
  }
  return option_set_int(doc, option->id, value);
}

bool parse_css_prefix_value(DocContext* doc, const OptionDef* option) {
  std::string word = read_word(doc, kMaxCssPrefixWord);
  if (!is_css_class_name(word)) {
    return reject(doc, option);
  }
  word.push_back('-');
  return option_set_text(doc, option->id, word.c_str());
}

bool parse_tag_list_value(DocContext* doc, const OptionDef* option) {
  int kind = declared_kind_of_option(option->id);
  option_set_text(doc, option->id, nullptr);
  drop_declared_tags(doc, kind);
  skip_blanks(doc);
  std::string joined;
  bool declared = false;
  while (skip_list_separators(doc)) {
    std::string name;
    int c = doc->options.current_char;
    for (; c != -1 && c != ',' && !is_config_white(c); c = advance_char(doc)) {
      if (name.size() < kMaxTagName) {
        name.push_back(static_cast<char>(c));
      }
    }
    declare_tag(doc, kind, name.c_str());
    if (declared) {
      joined += ", ";
    }
    joined += name;
    declared = true;
  }
  // Set once: a list of a million names would otherwise be copied once per name.
  if (declared) {
    option_set_text(doc, option->id, joined.c_str());
  }
  return declared;
}

}  // namespace velk
