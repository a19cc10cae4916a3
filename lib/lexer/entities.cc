// Lookups over the entity table and the reading of character references.
#include "lib/lexer/entities.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/elements.h"
#include "lib/io/single_byte.h"
#include "lib/io/strings.h"
#include "lib/tree/char_classes.h"
#include "lib/lexer/lexer_internal.h"
#include "lib/report/reporter.h"

namespace velk {
namespace {

// Numbers beyond Unicode are all equally invalid; stop growing there so nothing overflows.
constexpr uint32_t kBeyondUnicode = 0x110000;

int hex_value(char ch) {
  if (ch >= '0' && ch <= '9') {
    return ch - '0';
  }
  if (ch >= 'a' && ch <= 'f') {
    return ch - 'a' + 10;
  }
  if (ch >= 'A' && ch <= 'F') {
    return ch - 'A' + 10;
  }
  return -1;
}

// Reads digits of `base` as far as they go; false when there is none.
bool read_number(const char* digits, uint32_t base, uint32_t* value) {
  uint32_t number = 0;
  int count = 0;
  for (const char* p = digits; *p != '\0'; ++p) {
    const int digit = base == 16 ? hex_value(*p) : (*p >= '0' && *p <= '9' ? *p - '0' : -1);
    if (digit < 0) {
      break;
    }
    number = number * base + static_cast<uint32_t>(digit);
    if (number > kBeyondUnicode) {
      number = kBeyondUnicode;
    }
    ++count;
  }
  *value = number;
  return count > 0;
}

bool in_c1_range(uint32_t ch) {
  return ch >= 0x80 && ch <= 0x9F;
}

}  // namespace

const EntityDef* find_entity_by_name(const char* name) {
  if (name == nullptr) {
    return nullptr;
  }
  // Every reference in a document is looked up here; an index built once keeps the first
  // row of each name, like a scan in table order would.
  static const std::unordered_map<std::string_view, const EntityDef*> rows_by_name = [] {
    std::unordered_map<std::string_view, const EntityDef*> index;
    for (const EntityDef& row : entity_table()) {
      index.emplace(row.name, &row);
    }
    return index;
  }();
  const auto found = rows_by_name.find(name);
  return found != rows_by_name.end() ? found->second : nullptr;
}

const char* entity_name_for_code(uint32_t code, VersionSet versions) {
  // The printer asks this for characters it writes as references. Entity codes are small,
  // so the index is a flat array by code; it holds the first row of each code, which is the
  // only row that counts.
  static const std::vector<const EntityDef*> rows_by_code = [] {
    uint32_t largest = 0;
    for (const EntityDef& row : entity_table()) {
      largest = row.code > largest ? row.code : largest;
    }
    std::vector<const EntityDef*> index(largest + 1, nullptr);
    for (const EntityDef& row : entity_table()) {
      if (index[row.code] == nullptr) {
        index[row.code] = &row;
      }
    }
    return index;
  }();
  if (code >= rows_by_code.size() || rows_by_code[code] == nullptr) {
    return nullptr;
  }
  const EntityDef* row = rows_by_code[code];
  return (row->versions & versions) != 0 ? row->name : nullptr;
}

bool decode_char_reference(const char* text, bool xml, uint32_t* ch, VersionSet* versions) {
  *ch = 0;
  *versions = xml ? DT_XML : DT_ALL_PROPRIETARY;
  if (text == nullptr || text[0] != '&') {
    return false;
  }
  if (text[1] == '#') {
    const bool hex = text[2] == 'x' || (text[2] == 'X' && !xml);
    uint32_t value = 0;
    // A reference without digits, or to the character 0, would put a NUL into the text;
    // it is not decodable and stays as written.
    if (!read_number(text + (hex ? 3 : 2), hex ? 16 : 10, &value) || value == 0) {
      return false;
    }
    *ch = value;
    *versions = DT_ALL_HTML;
    return true;
  }
  const EntityDef* entity = find_entity_by_name(text + 1);
  if (entity == nullptr) {
    return false;
  }
  *ch = entity->code;
  *versions = entity->versions;
  return true;
}

void scan_char_reference(DocContext* doc, TokenMode mode) {
  Lexer* lexer = doc->lexer;
  InputStream* in = doc->input;
  const uint32_t amp = lexer->text_length - 1;
  const int amp_line = in->line_no;
  const int amp_column = in->col_no - 1;

  bool semicolon = false;
  for (;;) {
    const int ch = read_char(doc);
    if (ch == kEndOfInput) {
      break;
    }
    if (ch == ';') {
      semicolon = true;
      break;
    }
    if (ch == '#' && lexer->text_length == amp + 1) {
      const int encoding = option_get(doc, OPT_INPUT_ENCODING);
      if (!option_get_bool(doc, OPT_NCR) || encoding == ENC_BIG5 || encoding == ENC_SHIFTJIS) {
        unread_char(doc, ch);
        return;
      }
      text_append_byte(lexer, '#');
      continue;
    }
    if (!char_is_name_char(ch)) {
      unread_char(doc, ch);
      break;
    }
    text_append_byte(lexer, static_cast<uint8_t>(ch));
  }

  const char* text = lexer->text_buf + amp;
  if (cstr_compare(text, "&apos") == 0 && !option_get_bool(doc, OPT_OUTPUT_XML) &&
      !option_get_bool(doc, OPT_OUTPUT_XHTML) && !lexer->xhtml_doctype_seen) {
    report_entity_problem(doc, MSG_APOS_XML_ONLY, nullptr);
  }
  uint32_t ch = 0;
  VersionSet versions = 0;
  const bool decoded =
      decode_char_reference(text, option_get_bool(doc, OPT_INPUT_XML), &ch, &versions);

  if (decoded && !in_c1_range(ch) && (ch < 0x100 || semicolon)) {
    if (!semicolon) {
      lexer->token_line = amp_line;
      lexer->token_column = amp_column;
      report_entity_problem(doc, MSG_ENTITY_NO_SEMICOLON, text);
    }
    truncate_text(lexer, amp);
    if (ch == 0xA0 && mode == TOKEN_MODE_PRESERVE) {
      ch = ' ';
    }
    text_append_char(lexer, static_cast<int>(ch));
    // The printer writes what is in the buffer; "&amp;" keeps the reference as written.
    if (ch == '&' && !option_get_bool(doc, OPT_QUOTE_AMPERSAND)) {
      text_append_string(lexer, "amp;");
    }
    restrict_versions(doc, versions);
    return;
  }

  lexer->token_line = amp_line;
  lexer->token_column = amp_column;
  if (lexer->text_length == amp + 1) {
    report_entity_problem(doc, MSG_BARE_AMPERSAND, nullptr);
    // "&;" keeps its semicolon: nothing of the text is lost.
    if (semicolon) {
      text_append_byte(lexer, ';');
    }
    return;
  }
  if (!in_c1_range(ch)) {
    report_entity_problem(doc, MSG_AMP_OR_UNKNOWN_ENTITY, text);
    if (semicolon) {
      text_append_byte(lexer, ';');
    }
    return;
  }
  // A numeric reference to a C1 control means the Windows-1252 character of that byte.
  const int replacement = decode_win1252(static_cast<int>(ch));
  if (!semicolon) {
    report_entity_problem(doc, MSG_NCR_NO_SEMICOLON, text);
  }
  report_char_problem(doc, MSG_BAD_NUMERIC_REFERENCE, ch, replacement == 0);
  truncate_text(lexer, amp);
  if (replacement != 0) {
    text_append_char(lexer, replacement);
  }
}

}  // namespace velk
