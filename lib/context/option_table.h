// The option table: one constant row per option with its category, type, default, value
// parser and value labels, and the description table the listings print.
#pragma once

#include <cstdint>

#include "lib/velk.h"

namespace velk {

// The row index of each option; OPT_ and the option name in upper case.
enum OptionId : int {
  OPT_UNKNOWN = 0,
  OPT_INDENT_SPACES = 1,
  OPT_WRAP = 2,
  OPT_TAB_SIZE = 3,
  OPT_CHAR_ENCODING = 4,
  OPT_INPUT_ENCODING = 5,
  OPT_OUTPUT_ENCODING = 6,
  OPT_NEWLINE = 7,
  OPT_DOCTYPE_MODE = 8,
  OPT_DOCTYPE = 9,
  OPT_REPEATED_ATTRIBUTES = 10,
  OPT_ALT_TEXT = 11,
  OPT_SLIDE_STYLE = 12,
  OPT_ERROR_FILE = 13,
  OPT_OUTPUT_FILE = 14,
  OPT_WRITE_BACK = 15,
  OPT_MARKUP = 16,
  OPT_SHOW_WARNINGS = 17,
  OPT_QUIET = 18,
  OPT_INDENT = 19,
  OPT_HIDE_ENDTAGS = 20,
  OPT_INPUT_XML = 21,
  OPT_OUTPUT_XML = 22,
  OPT_OUTPUT_XHTML = 23,
  OPT_OUTPUT_HTML = 24,
  OPT_ADD_XML_DECL = 25,
  OPT_UPPERCASE_TAGS = 26,
  OPT_UPPERCASE_ATTRIBUTES = 27,
  OPT_BARE = 28,
  OPT_CLEAN = 29,
  OPT_LOGICAL_EMPHASIS = 30,
  OPT_DROP_PROPRIETARY_ATTRIBUTES = 31,
  OPT_DROP_FONT_TAGS = 32,
  OPT_DROP_EMPTY_PARAS = 33,
  OPT_FIX_BAD_COMMENTS = 34,
  OPT_BREAK_BEFORE_BR = 35,
  OPT_SPLIT = 36,
  OPT_NUMERIC_ENTITIES = 37,
  OPT_QUOTE_MARKS = 38,
  OPT_QUOTE_NBSP = 39,
  OPT_QUOTE_AMPERSAND = 40,
  OPT_WRAP_ATTRIBUTES = 41,
  OPT_WRAP_SCRIPT_LITERALS = 42,
  OPT_WRAP_SECTIONS = 43,
  OPT_WRAP_ASP = 44,
  OPT_WRAP_JSTE = 45,
  OPT_WRAP_PHP = 46,
  OPT_FIX_BACKSLASH = 47,
  OPT_INDENT_ATTRIBUTES = 48,
  OPT_ASSUME_XML_PROCINS = 49,
  OPT_ADD_XML_SPACE = 50,
  OPT_ENCLOSE_TEXT = 51,
  OPT_ENCLOSE_BLOCK_TEXT = 52,
  OPT_KEEP_TIME = 53,
  OPT_WORD_2000 = 54,
  OPT_VELK_MARK = 55,
  OPT_GNU_EMACS = 56,
  OPT_GNU_EMACS_FILE = 57,
  OPT_LITERAL_ATTRIBUTES = 58,
  OPT_SHOW_BODY_ONLY = 59,
  OPT_FIX_URI = 60,
  OPT_LOWER_LITERALS = 61,
  OPT_HIDE_COMMENTS = 62,
  OPT_INDENT_CDATA = 63,
  OPT_FORCE_OUTPUT = 64,
  OPT_SHOW_ERRORS = 65,
  OPT_ASCII_CHARS = 66,
  OPT_JOIN_CLASSES = 67,
  OPT_JOIN_STYLES = 68,
  OPT_ESCAPE_CDATA = 69,
  OPT_LANGUAGE = 70,
  OPT_NCR = 71,
  OPT_OUTPUT_BOM = 72,
  OPT_REPLACE_COLOR = 73,
  OPT_CSS_PREFIX = 74,
  OPT_NEW_INLINE_TAGS = 75,
  OPT_NEW_BLOCKLEVEL_TAGS = 76,
  OPT_NEW_EMPTY_TAGS = 77,
  OPT_NEW_PRE_TAGS = 78,
  OPT_ACCESSIBILITY_CHECK = 79,
  OPT_VERTICAL_SPACE = 80,
  OPT_PUNCTUATION_WRAP = 81,
  OPT_MERGE_DIVS = 82,
  OPT_DECORATE_INFERRED_UL = 83,
  OPT_MESSAGE_FORMAT = 84,
  OPT_HTML5 = 85,
  N_OPTIONS = 86,
};

enum OptionCategory : int {
  CAT_MARKUP = 0,
  CAT_DIAGNOSTICS = 1,
  CAT_PRINT = 2,
  CAT_ENCODING = 3,
  CAT_MISC = 4,
};

enum OptionType : int {
  OPTION_STRING = 0,
  OPTION_INT = 1,  // numbers and enumerations
  OPTION_BOOL = 2,
};

struct OptionDef;

// Reads the option's value from the store's reader, starting at its current character, and
// stores it. Returns true on success; on failure it has reported the problem itself and the
// value is unchanged.
using ValueParser = bool (*)(DocContext* doc, const OptionDef* option);

struct OptionDef {
  OptionId id;
  OptionCategory category;
  const char* name;
  OptionType type;
  uint32_t default_int;
  ValueParser parser;            // none for the read-only rows
  const char* const* pick_list;  // labels of the values 0, 1, ..., ended by null; or none
  const char* default_text;      // none for every row
};

// A description for the listings; see_also is ended by N_OPTIONS.
struct OptionDoc {
  OptionId id;
  const char* description;
  const OptionId* see_also;
};

// The row of `id`, or none for ids outside 0 to N_OPTIONS - 1.
const OptionDef* option_def_by_id(int id);

// The row whose name equals `name` without regard to ASCII case, searching every row in id
// order (row 0 included); none when there is no such row or `name` is null.
const OptionDef* option_lookup_by_name(const char* name);

// Enumerates rows 1 to N_OPTIONS - 1: start with *cursor = 1. Returns the row at the cursor and
// advances it (to 0 after the last row); none when the cursor is 0 or out of range.
const OptionDef* option_next(int* cursor);

// Enumerates the pick list of `option`: start with *cursor = 1. Returns the label at
// position cursor - 1; the cursor advances while a further label exists and becomes 0 after
// the last. Rows without a pick list and cursors above 15 give none and a cursor of 0.
const char* picklist_next(const OptionDef* option, int* cursor);

// True for a row without a parser (unknown! and doctype-mode).
bool is_read_only(const OptionDef* option);

// The description row of `id`, or none.
const OptionDoc* option_description(int id);

// All rows in id order, and all description rows (without the end row).
const OptionDef* option_table_rows();
int option_doc_count();
const OptionDoc* option_doc_rows();

// The label of `value` in the option's pick list, or none when the value lies beyond it.
const char* option_value_label(const OptionDef* option, uint32_t value);

// The position of `word` in the option's pick list compared without regard to ASCII case,
// or -1 when it is not there (or `word` is null).
int picklist_index_of(const OptionDef* option, const char* word);

}  // namespace velk
