// The raw content of script, style and their kin: text up to the element's own end tag.
#include <cstring>

#include "lib/dict/elements.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/lexer/lexer_internal.h"
#include "lib/report/reporter.h"
#include "lib/tree/char_classes.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

bool is_javascript(const Node* element) {
  if (element->attr_list == nullptr) {
    return true;
  }
  for (const Attribute* attr = element->attr_list; attr != nullptr; attr = attr->next_attr) {
    if (attribute_name(attr) == nullptr || attr->attr_value == nullptr) {
      continue;
    }
    const bool names_language = cstr_compare(attribute_name(attr), "language") == 0 ||
                                cstr_compare(attribute_name(attr), "type") == 0;
    if (names_language && cstr_find_nocase(attr->attr_value, "javascript") != nullptr) {
      return true;
    }
  }
  return false;
}

// The name starting at `start` matches the parent's name over the parent name's length.
bool name_matches(const Lexer* lexer, uint32_t start, const Node* parent) {
  const char* own = node_name(parent);
  const char* name = own != nullptr ? own : "";
  return cstr_compare_n_nocase(lexer->text_buf + start, name, strlen(name)) == 0;
}

// Appends letters while they come; returns the first character that is not one (unread).
void read_letters(DocContext* doc) {
  int ch = read_char(doc);
  while (char_is_letter(ch)) {
    text_append_char(doc->lexer, ch);
    ch = read_char(doc);
  }
  unread_char(doc, ch);
}

// Pushes back "<" and the end tag from its "/" on, to be read again as markup, and removes
// them from the content. A backslash between "<" and "/" stays in the content.
void give_back_end_tag(DocContext* doc, uint32_t lt, uint32_t slash) {
  Lexer* lexer = doc->lexer;
  for (uint32_t i = lexer->text_length; i > slash; --i) {
    unread_char(doc, static_cast<unsigned char>(lexer->text_buf[i - 1]));
  }
  unread_char(doc, '<');
  const bool backslash = slash > lt + 1;
  truncate_text(lexer, lt);
  if (backslash) {
    text_append_byte(lexer, '\\');
  }
}

// Puts a backslash before the "/" at `slash`, so that scripts do not end there.
void insert_backslash(Lexer* lexer, uint32_t slash) {
  text_append_byte(lexer, 0);
  memmove(lexer->text_buf + slash + 1, lexer->text_buf + slash, lexer->text_length - 1 - slash);
  lexer->text_buf[slash] = '\\';
}

struct RawRead {
  bool only_white = true;
  int nesting = 0;
  bool ended = false;  // the parent's end tag was found
};

// "<" was read at (line, column) and appended at `lt`: a start or end tag, or plain text.
// Returns false when the content must be abandoned (a script with src and no content).
bool raw_tag(DocContext* doc, Node* parent, RawRead* read, uint32_t lt, int line, int column) {
  Lexer* lexer = doc->lexer;
  int ch = read_char(doc);
  if (char_is_letter(ch)) {
    if (read->only_white && parent->element_def != nullptr &&
        parent->element_def->id == TAG_SCRIPT && find_attribute(parent, "src") != nullptr) {
      truncate_text(lexer, lexer->text_start);
      unread_char(doc, ch);
      unread_char(doc, '<');
      return false;
    }
    const uint32_t name_start = lexer->text_length;
    text_append_char(lexer, ch);
    read_letters(doc);
    if (name_matches(lexer, name_start, parent)) {
      ++read->nesting;
    }
    return true;
  }
  bool backslash = false;
  if (ch == '\\') {
    const int next = read_char(doc);
    if (next != '/') {
      unread_char(doc, next);
      unread_char(doc, ch);
      return true;
    }
    text_append_char(lexer, ch);
    backslash = true;
    ch = next;
  }
  if (ch != '/') {
    unread_char(doc, ch);
    return true;
  }
  const uint32_t slash = lexer->text_length;
  text_append_char(lexer, ch);
  const int letter = read_char(doc);
  if (!char_is_letter(letter)) {
    unread_char(doc, letter);
    return true;
  }
  const uint32_t name_start = lexer->text_length;
  text_append_char(lexer, letter);
  read_letters(doc);
  const bool matches = name_matches(lexer, name_start, parent);
  if ((read->only_white && !matches) || (matches && read->nesting == 0)) {
    give_back_end_tag(doc, lt, slash);
    read->ended = true;
    return true;
  }
  if (matches) {
    --read->nesting;
  }
  if (!backslash) {
    lexer->token_line = line;
    lexer->token_column = column;
    report_tag_warning(doc, nullptr, nullptr, MSG_END_TAG_IN_SCRIPT);
    if (is_javascript(parent)) {
      insert_backslash(lexer, slash);
    }
  }
  return true;
}

}  // namespace

Node* scan_raw_content(DocContext* doc, Node* parent) {
  Lexer* lexer = doc->lexer;
  lexer->token_line = doc->input->line_no;
  lexer->token_column = doc->input->col_no;
  lexer->prev_was_space = false;
  lexer->text_start = lexer->text_length;
  lexer->text_end = lexer->text_length;
  RawRead read;
  bool at_end = true;
  int ch;
  while ((ch = read_char(doc)) != kEndOfInput) {
    const uint32_t at = lexer->text_length;
    const int line = doc->input->line_no;
    const int column = doc->input->col_no - 1;
    text_append_char(lexer, ch);
    if (ch != '<') {
      if (!char_is_space(ch)) {
        read.only_white = false;
      }
      continue;
    }
    if (parent == nullptr) {
      continue;
    }
    if (!raw_tag(doc, parent, &read, at, line, column)) {
      return nullptr;
    }
    if (read.ended) {
      at_end = false;
      break;
    }
  }
  if (at_end && parent != nullptr) {
    report_tag_warning(doc, parent, nullptr, MSG_END_TAG_MISSING);
  }
  lexer->text_end = read.only_white ? lexer->text_start : lexer->text_length;
  return make_text_node(lexer);
}

}  // namespace velk
