// The attribute scanner. Names and values are assembled at the end of the lexer's text
// buffer and copied out, so the buffer is left as it was; server blocks read in a tag are
// the exception, since their nodes point at their text.
#include "lib/lexer/attribute_scan.h"

#include <span>

#include "lib/context/option_store.h"
#include "lib/dict/attribute_table.h"
#include "lib/dict/attributes.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/mem.h"
#include "lib/io/strings.h"
#include "lib/lexer/entities.h"
#include "lib/lexer/lexer_internal.h"
#include "lib/lexer/plain_run.h"
#include "lib/report/reporter.h"
#include "lib/tree/char_classes.h"
#include "lib/tree/document_arena.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

bool is_quote(int ch) {
  return ch == '"' || ch == '\'';
}

void report_attr(DocContext* doc, const Attribute* attr, MessageCode code) {
  report_attr_problem(doc, doc->lexer->current_token, attr, code);
}

// Copies the bytes from `start` to the end of the buffer and cuts the buffer back.
char* take_text(Lexer* lexer, uint32_t start, uint32_t end) {
  char* text = document_string_n(lexer, lexer->text_buf + start, end - start);
  truncate_text(lexer, start);
  return text;
}

// An attribute of the dictionary entry, to tell URL and script attributes by their value check.
Attribute probe_for(const AttributeDef* def) {
  Attribute probe{};
  probe.attr_def = def;
  return probe;
}

// Reads a server block inside a tag up to "<closer>>"; the node points at its text.
Node* scan_inline_block(DocContext* doc, int closer, NodeType type) {
  Lexer* lexer = doc->lexer;
  lexer->text_start = lexer->text_length;
  for (;;) {
    int ch = read_char(doc);
    if (ch == kEndOfInput) {
      break;
    }
    text_append_char(lexer, ch);
    if (ch != closer) {
      continue;
    }
    ch = read_char(doc);
    if (ch == kEndOfInput) {
      break;
    }
    text_append_char(lexer, ch);
    if (ch == '>') {
      truncate_text(lexer, lexer->text_length - 2);
      break;
    }
  }
  lexer->text_end = lexer->text_length;
  Node* block = nullptr;
  if (lexer->text_end > lexer->text_start) {
    block = make_token_node(doc, type);
  }
  // The tag's name is cut back to text_start afterwards; the block's text must survive it.
  lexer->text_start = lexer->text_end;
  return block;
}

bool is_literal_name(const char* name) {
  return cstr_compare_nocase(name, "alt") == 0 || cstr_compare_nocase(name, "title") == 0 ||
         cstr_compare_nocase(name, "value") == 0 || cstr_compare_nocase(name, "prompt") == 0;
}

struct ValueRead {
  int quote = 0;       // 0 for an unquoted value
  int suspicious = 0;  // LF, "<" and ">" inside a quoted value
  bool seen_gt = false;
  bool uri = false;
  bool literal = false;  // literal-attributes
};

// One character of an unquoted value; false when it ends the value.
bool unquoted_char(DocContext* doc, ValueRead* read, bool* self_closing, int ch) {
  Lexer* lexer = doc->lexer;
  if (ch == '>') {
    unread_char(doc, ch);
    return false;
  }
  if (is_quote(ch)) {
    report_attr(doc, nullptr, MSG_QUOTE_UNEXPECTED);
    const int next = read_char(doc);
    unread_char(doc, next);
    text_append_char(lexer, ch);
    return next != '>';
  }
  if (ch == '<') {
    // The tag ends here; the next reads see ">" (closing the tag) and then the "<".
    unread_char(doc, '<');
    unread_char(doc, '>');
    report_attr(doc, nullptr, MSG_TAG_GT_MISSING);
    return false;
  }
  if (ch == '/') {
    const int next = read_char(doc);
    unread_char(doc, next);
    if (next == '>' && !read->uri) {
      *self_closing = true;
      return false;
    }
  }
  return true;
}

// A white-space character inside a quoted value (or an LF after a backslash).
void value_space(DocContext* doc, ValueRead* read, uint32_t start, int ch) {
  Lexer* lexer = doc->lexer;
  if (read->literal) {
    text_append_char(lexer, ch);
    return;
  }
  if (ch == '\n' && read->uri) {
    report_attr(doc, nullptr, MSG_URI_NEWLINE);
    return;
  }
  if (lexer->text_length > start && lexer->text_buf[lexer->text_length - 1] == ' ') {
    return;
  }
  text_append_byte(lexer, ' ');
}

// A byte of a quoted value that the value loop would only append: not white space, a
// reference, a backslash, an angle bracket, the closing quote or outside ASCII.
bool is_plain_value_byte(unsigned char byte, int quote) {
  return byte > ' ' && byte <= 0x7F && byte != quote && byte != '&' && byte != '\\' &&
         byte != '<' && byte != '>';
}

// Most quoted values are plain bytes with single spaces between them, which the value loop
// appends as they are (literal or not); a run of them waiting in the input's window is
// copied in one step. It starts with a plain byte and stops before a second space.
void take_plain_value(DocContext* doc, int quote) {
  const std::span<const unsigned char> ahead = stream_ascii_ahead(doc->input);
  if (ahead.empty() || !is_plain_value_byte(ahead[0], quote)) {
    return;
  }
  const PlainRunStops<5> stops = {static_cast<unsigned char>(quote), '&', '\\', '<', '>'};
  const size_t count = plain_run_length(ahead.data(), ahead.size(), stops);
  text_append_bytes(doc->lexer, ahead.data(), count);
  stream_skip_ascii(doc->input, count);
}

// A byte the name loop would only append (lowered): printable ASCII other than what ends a
// name or needs its repair.
bool is_plain_name_byte(int ch) {
  return ch > ' ' && ch < 0x7F && ch != '=' && ch != '<' && ch != '>' && !is_quote(ch);
}

// scan_attribute_value with the name's dictionary entry already looked up.
char* scan_value_of(DocContext* doc, const char* name, const AttributeDef* def, bool fold_case,
                    bool* self_closing, int* quote);

bool starts_with(const char* text, uint32_t length, const char* prefix) {
  const uint32_t n = static_cast<uint32_t>(cstr_len(prefix));
  return length >= n && cstr_compare_n(text, prefix, n) == 0;
}

}  // namespace

bool input_exhausted(DocContext* doc) {
  const InputStream* in = doc->input;
  if (in->has_pushed) {
    return false;
  }
  const ByteSource& source = in->byte_source;
  return source.at_end == nullptr || source.at_end(source.source_data);
}

bool attribute_name_ok(const char* name) {
  if (name == nullptr || !char_is_letter(static_cast<unsigned char>(name[0]))) {
    return false;
  }
  for (const char* p = name + 1; *p != '\0'; ++p) {
    if (!char_is_name_char(static_cast<unsigned char>(*p))) {
      return false;
    }
  }
  return true;
}

Node* scan_inline_asp(DocContext* doc) {
  return scan_inline_block(doc, '%', NODE_ASP);
}
Node* scan_inline_php(DocContext* doc) {
  return scan_inline_block(doc, '?', NODE_PHP);
}

Attribute* scan_attributes(DocContext* doc, bool* self_closing) {
  Attribute* list = nullptr;
  // Appending after the last attribute keeps a tag with very many attributes linear.
  Attribute* tail = nullptr;
  auto append = [&](Attribute* attr) {
    if (tail == nullptr) {
      list = attr;
    } else {
      tail->next_attr = attr;
    }
    tail = attr;
  };
  const bool xml = option_get_bool(doc, OPT_INPUT_XML);
  while (!input_exhausted(doc)) {
    Node* asp = nullptr;
    Node* php = nullptr;
    char* name = scan_attribute_name(doc, self_closing, &asp, &php);
    if (name == nullptr) {
      if (asp == nullptr && php == nullptr) {
        break;
      }
      Attribute* holder = make_attribute(doc->lexer);
      holder->quote_char = '"';
      holder->server_node = asp != nullptr ? asp : php;
      append(holder);
      continue;
    }
    Attribute* attr = make_attribute(doc->lexer);
    attr->quote_char = '"';
    // One lookup serves the value scan and the attribute.
    const AttributeDef* def = attribute_def_by_name(&doc->attribute_table, name);
    int quote = attr->quote_char;
    attr->attr_value = scan_value_of(doc, name, def, false, self_closing, &quote);
    attr->quote_char = static_cast<char>(quote);
    if (attribute_name_ok(name) || (xml && is_xml_name(name))) {
      attr->attr_def = def;
      adopt_or_share_attribute_name(attr, name);
      append(attr);
      continue;
    }
    adopt_attribute_name(attr, name);
    if (cstr_last_char(attribute_name(attr)) == '"') {
      report_attr(doc, attr, MSG_QUOTE_TRAILING_MISSING);
    } else if (attr->attr_value == nullptr) {
      report_attr(doc, attr, MSG_ATTR_NO_VALUE);
    } else {
      report_attr(doc, attr, MSG_ATTR_NAME_INVALID);
    }
    release_attribute(doc, attr);
  }
  return list;
}

char* scan_attribute_name(DocContext* doc, bool* self_closing, Node** asp, Node** php) {
  Lexer* lexer = doc->lexer;
  int ch;
  for (;;) {
    ch = read_char(doc);
    if (ch == kEndOfInput) {
      report_attr(doc, nullptr, MSG_EOF_IN_ATTRIBUTES);
      return nullptr;
    }
    if (ch == '>') {
      return nullptr;
    }
    if (ch == '/') {
      const int next = read_char(doc);
      if (next == '>') {
        *self_closing = true;
        return nullptr;
      }
      unread_char(doc, next);
      break;
    }
    if (ch == '<') {
      const int next = read_char(doc);
      if (next == '%') {
        *asp = scan_inline_asp(doc);
        return nullptr;
      }
      if (next == '?') {
        *php = scan_inline_php(doc);
        return nullptr;
      }
      unread_char(doc, next);
      unread_char(doc, '<');
      report_attr(doc, nullptr, MSG_TAG_GT_MISSING);
      return nullptr;
    }
    if (ch == '=') {
      report_attr(doc, nullptr, MSG_EQUALS_UNEXPECTED);
      continue;
    }
    if (is_quote(ch)) {
      report_attr(doc, nullptr, MSG_QUOTE_UNEXPECTED);
      continue;
    }
    if (!char_is_space(ch)) {
      break;
    }
  }
  const bool xml = option_get_bool(doc, OPT_INPUT_XML);
  const uint32_t start = lexer->text_length;
  if (!xml && is_plain_name_byte(ch)) {
    // The rest of a plain name waiting in the window goes in one step.
    text_append_byte(lexer, static_cast<uint8_t>(ascii_lower(ch)));
    take_lowered_run(doc, [](unsigned char byte) { return is_plain_name_byte(byte); });
    ch = read_char(doc);
  }
  for (;;) {
    if (ch == '=' || ch == '<' || ch == '>') {
      unread_char(doc, ch);
      break;
    }
    if (ch == kEndOfInput || char_is_space(ch)) {
      break;
    }
    if (is_quote(ch) && lexer->text_length > start &&
        lexer->text_buf[lexer->text_length - 1] == '-') {
      truncate_text(lexer, lexer->text_length - 1);
      unread_char(doc, ch);
      break;
    }
    text_append_char(lexer, xml ? ch : ascii_lower(ch));
    ch = read_char(doc);
  }
  return take_text(lexer, start, lexer->text_length);
}

char* scan_server_value(DocContext* doc, int* quote) {
  Lexer* lexer = doc->lexer;
  const uint32_t start = lexer->text_length;
  *quote = '"';
  text_append_byte(lexer, '<');
  int ch = read_char(doc);
  if (ch == kEndOfInput) {
    return take_text(lexer, start, lexer->text_length);
  }
  text_append_char(lexer, ch);
  // "<%", "<?" and "<@" open server code, which only a ">" outside quotes ends.
  const bool server_code = ch == '%' || ch == '?' || ch == '@';
  for (;;) {
    ch = read_char(doc);
    if (ch == kEndOfInput) {
      break;
    }
    if (ch == '>') {
      if (server_code) {
        text_append_char(lexer, ch);
      } else {
        unread_char(doc, ch);
      }
      break;
    }
    if (!server_code && char_is_space(ch)) {
      break;
    }
    text_append_char(lexer, ch);
    if (!is_quote(ch)) {
      continue;
    }
    const int part_quote = ch;
    do {
      ch = read_char(doc);
      if (ch == kEndOfInput) {
        report_attr(doc, nullptr, MSG_EOF_IN_ATTRIBUTES);
        *quote = 0;
        return take_text(lexer, start, lexer->text_length);
      }
      if (ch == '>') {
        unread_char(doc, ch);
        report_attr(doc, nullptr, MSG_TAG_GT_MISSING);
        *quote = 0;
        return take_text(lexer, start, lexer->text_length);
      }
      text_append_char(lexer, ch);
    } while (ch != part_quote);
    if (part_quote == '"') {
      *quote = '\'';
    }
  }
  return take_text(lexer, start, lexer->text_length);
}

char* scan_attribute_value(DocContext* doc, const char* name, bool fold_case, bool* self_closing,
                           int* quote) {
  return scan_value_of(doc, name, attribute_def_by_name(&doc->attribute_table, name), fold_case,
                       self_closing, quote);
}

namespace {

char* scan_value_of(DocContext* doc, const char* name, const AttributeDef* def, bool fold_case,
                    bool* self_closing, int* quote) {
  Lexer* lexer = doc->lexer;
  *quote = '"';
  int ch = read_char(doc);
  while (char_is_space(ch)) {
    ch = read_char(doc);
  }
  if (ch != '=' && !is_quote(ch)) {
    unread_char(doc, ch);
    return nullptr;
  }
  ValueRead read;
  if (ch == '=') {
    ch = read_char(doc);
    while (char_is_space(ch)) {
      ch = read_char(doc);
    }
    if (ch == '<') {
      return scan_server_value(doc, quote);
    }
  }
  const Attribute probe = probe_for(def);
  read.uri = is_uri_attribute(&probe);
  read.literal = option_get_bool(doc, OPT_LITERAL_ATTRIBUTES);
  if (is_quote(ch)) {
    read.quote = ch;
  } else {
    unread_char(doc, ch);
  }

  const uint32_t start = lexer->text_length;
  for (;;) {
    if (read.quote != 0 && !fold_case) {
      take_plain_value(doc, read.quote);
    }
    ch = read_char(doc);
    if (ch == kEndOfInput) {
      report_attr(doc, nullptr, MSG_EOF_IN_ATTRIBUTES);
      break;
    }
    if (read.quote == 0) {
      if (!unquoted_char(doc, &read, self_closing, ch) || char_is_space(ch)) {
        break;
      }
      if (is_quote(ch)) {
        continue;  // appended by unquoted_char
      }
    } else {
      if (ch == read.quote) {
        break;
      }
      if (ch == '\n' || ch == '<' || ch == '>') {
        ++read.suspicious;
        read.seen_gt = read.seen_gt || ch == '>';
      }
    }
    if (ch == '&') {
      text_append_byte(lexer, '&');
      scan_char_reference(doc, TOKEN_MODE_MIXED);
      if (!read.literal && lexer->text_buf[lexer->text_length - 1] == '\n') {
        text_replace_last_byte(lexer, ' ');
      }
      continue;
    }
    if (ch == '\\') {
      // A backslash before a line break continues a script line: the break is white space.
      const int next = read_char(doc);
      if (next == '\n') {
        ch = next;
      } else {
        unread_char(doc, next);
      }
    }
    if (char_is_space(ch)) {
      if (read.quote == 0) {
        break;
      }
      value_space(doc, &read, start, ch);
      continue;
    }
    text_append_char(lexer, fold_case ? ascii_lower(ch) : ch);
  }

  uint32_t begin = start;
  uint32_t end = lexer->text_length;
  const char* text = lexer->text_buf + start;
  // Many line breaks and angle brackets, one of them ">", suggest a quote that never closed.
  if (read.suspicious > 10 && read.seen_gt && !read.literal && !is_script_attribute(&probe) &&
      !starts_with(text, end - start, "<xml ") &&
      !(read.uri && starts_with(text, end - start, "javascript:"))) {
    report_tag_error(doc, nullptr, lexer->current_token, MSG_ATTR_QUOTE_MISSING);
  }
  if (read.quote != 0) {
    *quote = read.quote;
  }
  if (!read.literal && !is_literal_name(name)) {
    while (end > begin && char_is_space(static_cast<unsigned char>(lexer->text_buf[end - 1]))) {
      --end;
    }
    while (begin < end && char_is_space(static_cast<unsigned char>(lexer->text_buf[begin]))) {
      ++begin;
    }
  }
  char* value = document_string_n(lexer, lexer->text_buf + begin, end - begin);
  truncate_text(lexer, start);
  return value;
}

}  // namespace

}  // namespace velk
