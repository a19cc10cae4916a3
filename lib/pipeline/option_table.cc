// The option table, one row per option in id order, and the lookups over it.
#include "lib/pipeline/option_table.h"

#include <cstddef>

#include "lib/pipeline/option_values.h"
#include "lib/platform/platform.h"

namespace velk {
namespace {

// The labels of the values 0, 1, 2, ... of the enumerated options.
// clang-format off
constexpr const char* kEncodingPicks[] = {"raw", "ascii", "latin0", "latin1", "utf8", "iso2022", "mac", "win1252", "ibm858", "utf16le", "utf16be", "utf16", "big5", "shiftjis", nullptr};
// A label's position is the value it stands for: LF is 0, CRLF 1 and CR 2. The functions that walk
// a list stop at the closing null, so it must stay last. The newline row takes its default from
// kDefaultNewline, which therefore has to be one of these positions.
constexpr const char* kNewlinePicks[] = {"LF", "CRLF", "CR", nullptr};
// Shared by two rows. doctype-mode holds the position as an integer, its default 1 being "auto",
// while doctype is a string option with its own parser.
constexpr const char* kDoctypePicks[] = {"omit", "auto", "strict", "transitional", "user", nullptr};
// The row's default is 1, so the last of several equal attributes is kept unless the option is set
// otherwise.
constexpr const char* kRepeatedAttrPicks[] = {"keep-first", "keep-last", nullptr};
// The order matches the integer value of a bool, so 0 reads as "no" and 1 as "yes". Swapping the
// two would invert the label of every boolean row.
constexpr const char* kBoolPicks[] = {"no", "yes", nullptr};
// Extends the boolean labels with 2 for "auto" and keeps 0 and 1 the same. Rows using it are typed
// OPTION_INT because a bool cannot hold the third value; output-bom, merge-divs and html5 start at
// 2, indent at 0.
constexpr const char* kAutoBoolPicks[] = {"no", "yes", "auto", nullptr};
// Reordering these labels changes what the stored values mean, including the default 0, which is
// "text".
constexpr const char* kMessageFormatPicks[] = {"text", "json", "sarif", nullptr};
// Each label starts with its own value, so position and digit must agree. The row is read with
// parse_int_value and not by label: picklist_index_of compares whole labels, so the word "2" would
// give -1 here.
constexpr const char* kAccessPicks[] = {"0 (Velk Classic)", "1 (Priority 1 Checks)", "2 (Priority 2 Checks)", "3 (Priority 3 Checks)", nullptr};
// clang-format on

// A pick list never holds more labels than this; picklist_next refuses larger cursors.
constexpr int kMaxPickCursor = 15;

// clang-format off
// id, category, name, type, default_int, parser, pick_list, default_text
constexpr OptionDef kOptionTable[] = {
    {OPT_UNKNOWN,                     CAT_MISC,        "unknown!",                    OPTION_INT,    0,  nullptr,                   nullptr,            nullptr},
    {OPT_INDENT_SPACES,               CAT_PRINT,       "indent-spaces",               OPTION_INT,    2,  parse_int_value,           nullptr,            nullptr},
    {OPT_WRAP,                        CAT_PRINT,       "wrap",                        OPTION_INT,    68, parse_int_value,           nullptr,            nullptr},
    {OPT_TAB_SIZE,                    CAT_PRINT,       "tab-size",                    OPTION_INT,    8,  parse_int_value,           nullptr,            nullptr},
    {OPT_CHAR_ENCODING,               CAT_ENCODING,    "char-encoding",               OPTION_INT,    1,  parse_encoding_value,      kEncodingPicks,     nullptr},
    {OPT_INPUT_ENCODING,              CAT_ENCODING,    "input-encoding",              OPTION_INT,    3,  parse_encoding_value,      kEncodingPicks,     nullptr},
    {OPT_OUTPUT_ENCODING,             CAT_ENCODING,    "output-encoding",             OPTION_INT,    1,  parse_encoding_value,      kEncodingPicks,     nullptr},
    {OPT_NEWLINE,                     CAT_ENCODING,    "newline",                     OPTION_INT,    kDefaultNewline,  parse_newline_value,       kNewlinePicks,      nullptr},
    {OPT_DOCTYPE_MODE,                CAT_MARKUP,      "doctype-mode",                OPTION_INT,    1,  nullptr,                   kDoctypePicks,      nullptr},
    {OPT_DOCTYPE,                     CAT_MARKUP,      "doctype",                     OPTION_STRING, 0,  parse_doctype_value,       kDoctypePicks,      nullptr},
    {OPT_REPEATED_ATTRIBUTES,         CAT_MARKUP,      "repeated-attributes",         OPTION_INT,    1,  parse_repeated_attr_value, kRepeatedAttrPicks, nullptr},
    {OPT_ALT_TEXT,                    CAT_MARKUP,      "alt-text",                    OPTION_STRING, 0,  parse_string_value,        nullptr,            nullptr},
    {OPT_SLIDE_STYLE,                 CAT_MISC,        "slide-style",                 OPTION_STRING, 0,  parse_name_value,          nullptr,            nullptr},
    {OPT_ERROR_FILE,                  CAT_MISC,        "error-file",                  OPTION_STRING, 0,  parse_string_value,        nullptr,            nullptr},
    {OPT_OUTPUT_FILE,                 CAT_MISC,        "output-file",                 OPTION_STRING, 0,  parse_string_value,        nullptr,            nullptr},
    {OPT_WRITE_BACK,                  CAT_MISC,        "write-back",                  OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_MARKUP,                      CAT_PRINT,       "markup",                      OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_SHOW_WARNINGS,               CAT_DIAGNOSTICS, "show-warnings",               OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_QUIET,                       CAT_MISC,        "quiet",                       OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_INDENT,                      CAT_PRINT,       "indent",                      OPTION_INT,    0,  parse_autobool_value,      kAutoBoolPicks,     nullptr},
    {OPT_HIDE_ENDTAGS,                CAT_MARKUP,      "hide-endtags",                OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_INPUT_XML,                   CAT_MARKUP,      "input-xml",                   OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_OUTPUT_XML,                  CAT_MARKUP,      "output-xml",                  OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_OUTPUT_XHTML,                CAT_MARKUP,      "output-xhtml",                OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_OUTPUT_HTML,                 CAT_MARKUP,      "output-html",                 OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_ADD_XML_DECL,                CAT_MARKUP,      "add-xml-decl",                OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_UPPERCASE_TAGS,              CAT_MARKUP,      "uppercase-tags",              OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_UPPERCASE_ATTRIBUTES,        CAT_MARKUP,      "uppercase-attributes",        OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_BARE,                        CAT_MARKUP,      "bare",                        OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_CLEAN,                       CAT_MARKUP,      "clean",                       OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_LOGICAL_EMPHASIS,            CAT_MARKUP,      "logical-emphasis",            OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_DROP_PROPRIETARY_ATTRIBUTES, CAT_MARKUP,      "drop-proprietary-attributes", OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_DROP_FONT_TAGS,              CAT_MARKUP,      "drop-font-tags",              OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_DROP_EMPTY_PARAS,            CAT_MARKUP,      "drop-empty-paras",            OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_FIX_BAD_COMMENTS,            CAT_MARKUP,      "fix-bad-comments",            OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_BREAK_BEFORE_BR,             CAT_PRINT,       "break-before-br",             OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_SPLIT,                       CAT_PRINT,       "split",                       OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_NUMERIC_ENTITIES,            CAT_MARKUP,      "numeric-entities",            OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_QUOTE_MARKS,                 CAT_MARKUP,      "quote-marks",                 OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_QUOTE_NBSP,                  CAT_MARKUP,      "quote-nbsp",                  OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_QUOTE_AMPERSAND,             CAT_MARKUP,      "quote-ampersand",             OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_WRAP_ATTRIBUTES,             CAT_PRINT,       "wrap-attributes",             OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_WRAP_SCRIPT_LITERALS,        CAT_PRINT,       "wrap-script-literals",        OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_WRAP_SECTIONS,               CAT_PRINT,       "wrap-sections",               OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_WRAP_ASP,                    CAT_PRINT,       "wrap-asp",                    OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_WRAP_JSTE,                   CAT_PRINT,       "wrap-jste",                   OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_WRAP_PHP,                    CAT_PRINT,       "wrap-php",                    OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_FIX_BACKSLASH,               CAT_MARKUP,      "fix-backslash",               OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_INDENT_ATTRIBUTES,           CAT_PRINT,       "indent-attributes",           OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_ASSUME_XML_PROCINS,          CAT_MARKUP,      "assume-xml-procins",          OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_ADD_XML_SPACE,               CAT_MARKUP,      "add-xml-space",               OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_ENCLOSE_TEXT,                CAT_MARKUP,      "enclose-text",                OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_ENCLOSE_BLOCK_TEXT,          CAT_MARKUP,      "enclose-block-text",          OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_KEEP_TIME,                   CAT_MISC,        "keep-time",                   OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_WORD_2000,                   CAT_MARKUP,      "word-2000",                   OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_VELK_MARK,                   CAT_MISC,        "velk-mark",                   OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_GNU_EMACS,                   CAT_MISC,        "gnu-emacs",                   OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_GNU_EMACS_FILE,              CAT_MISC,        "gnu-emacs-file",              OPTION_STRING, 0,  parse_string_value,        nullptr,            nullptr},
    {OPT_LITERAL_ATTRIBUTES,          CAT_MARKUP,      "literal-attributes",          OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_SHOW_BODY_ONLY,              CAT_MARKUP,      "show-body-only",              OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_FIX_URI,                     CAT_MARKUP,      "fix-uri",                     OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_LOWER_LITERALS,              CAT_MARKUP,      "lower-literals",              OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_HIDE_COMMENTS,               CAT_MARKUP,      "hide-comments",               OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_INDENT_CDATA,                CAT_MARKUP,      "indent-cdata",                OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_FORCE_OUTPUT,                CAT_MISC,        "force-output",                OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_SHOW_ERRORS,                 CAT_DIAGNOSTICS, "show-errors",                 OPTION_INT,    6,  parse_int_value,           nullptr,            nullptr},
    {OPT_ASCII_CHARS,                 CAT_ENCODING,    "ascii-chars",                 OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_JOIN_CLASSES,                CAT_MARKUP,      "join-classes",                OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_JOIN_STYLES,                 CAT_MARKUP,      "join-styles",                 OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_ESCAPE_CDATA,                CAT_MARKUP,      "escape-cdata",                OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_LANGUAGE,                    CAT_ENCODING,    "language",                    OPTION_STRING, 0,  parse_name_value,          nullptr,            nullptr},
    {OPT_NCR,                         CAT_MARKUP,      "ncr",                         OPTION_BOOL,   1,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_OUTPUT_BOM,                  CAT_ENCODING,    "output-bom",                  OPTION_INT,    2,  parse_autobool_value,      kAutoBoolPicks,     nullptr},
    {OPT_REPLACE_COLOR,               CAT_MARKUP,      "replace-color",               OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_CSS_PREFIX,                  CAT_MARKUP,      "css-prefix",                  OPTION_STRING, 0,  parse_css_prefix_value,    nullptr,            nullptr},
    {OPT_NEW_INLINE_TAGS,             CAT_MARKUP,      "new-inline-tags",             OPTION_STRING, 0,  parse_tag_list_value,      nullptr,            nullptr},
    {OPT_NEW_BLOCKLEVEL_TAGS,         CAT_MARKUP,      "new-blocklevel-tags",         OPTION_STRING, 0,  parse_tag_list_value,      nullptr,            nullptr},
    {OPT_NEW_EMPTY_TAGS,              CAT_MARKUP,      "new-empty-tags",              OPTION_STRING, 0,  parse_tag_list_value,      nullptr,            nullptr},
    {OPT_NEW_PRE_TAGS,                CAT_MARKUP,      "new-pre-tags",                OPTION_STRING, 0,  parse_tag_list_value,      nullptr,            nullptr},
    {OPT_ACCESSIBILITY_CHECK,         CAT_DIAGNOSTICS, "accessibility-check",         OPTION_INT,    0,  parse_int_value,           kAccessPicks,       nullptr},
    {OPT_VERTICAL_SPACE,              CAT_PRINT,       "vertical-space",              OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_PUNCTUATION_WRAP,            CAT_PRINT,       "punctuation-wrap",            OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_MERGE_DIVS,                  CAT_MARKUP,      "merge-divs",                  OPTION_INT,    2,  parse_autobool_value,      kAutoBoolPicks,     nullptr},
    {OPT_DECORATE_INFERRED_UL,        CAT_MARKUP,      "decorate-inferred-ul",        OPTION_BOOL,   0,  parse_bool_value,          kBoolPicks,         nullptr},
    {OPT_MESSAGE_FORMAT,              CAT_DIAGNOSTICS, "message-format",              OPTION_INT,    0,  parse_pick_list_value,     kMessageFormatPicks, nullptr},
    {OPT_HTML5,                       CAT_MARKUP,      "html5",                       OPTION_INT,    2,  parse_autobool_value,      kAutoBoolPicks,     nullptr},
};
// clang-format on

static_assert(sizeof(kOptionTable) / sizeof(kOptionTable[0]) == N_OPTIONS);

// Walks the table at compile time and fails on the first row whose id differs from its index.
// option_def_by_id and option_next index the table directly and depend on this. The size check
// alone would let two swapped rows through, and each of the two ids would then silently yield the
// other option's row.
constexpr bool ids_match_rows() {
  for (int i = 0; i < N_OPTIONS; ++i) {
    if (kOptionTable[i].id != i) {
      return false;
    }
  }
  return true;
}
// A new option needs its row at the same position as its enumerator. A row put in the middle
// without shifting the ids stops the build here.
static_assert(ids_match_rows(), "every row must carry its index as id");

// Maps only A to Z and leaves other bytes as they are, so the result does not depend on the locale
// as that of tolower can. For 'W' it computes 87 - 65 + 97 = 119, which is 'w'. The cast is needed
// because the arithmetic is done in int.
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares two strings byte by byte with ASCII case folded. Neither pointer may be null, so the
// lookups below test their argument before calling it.
bool equal_nocase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (ascii_lower(*a) != ascii_lower(*b)) {
      return false;
    }
  }
  // The loop ends when either string runs out, so at least one of the two characters is the
  // terminator here. They are equal only if both strings ended together: "wrap" against "wrap "
  // compares the terminator with a space and gives false, so a mere prefix does not match.
  return *a == *b;
}

}  // namespace

// The array has no closing row, so a caller walking it must stop after N_OPTIONS rows. Row 0, the
// "unknown!" entry, is included, unlike in option_next.
const OptionDef* option_table_rows() { return kOptionTable; }

// Takes an int so that ids from arithmetic or from outside the enumeration can be passed and
// refused. The result points into the constant table: it stays valid for the whole program and
// must not be freed.
const OptionDef* option_def_by_id(int id) {
  // Both ends need the test, since the id is used as an index right after. -1 and N_OPTIONS both
  // give null.
  if (id < 0 || id >= N_OPTIONS) {
    return nullptr;
  }
  return &kOptionTable[id];
}

// A linear search that returns the first matching row. "WRAP" passes rows 0 and 1 and stops at row
// 2. An empty name matches nothing because no row has an empty name, and surrounding spaces are
// not trimmed.
const OptionDef* option_lookup_by_name(const char* name) {
  if (name == nullptr) {
    return nullptr;
  }
  // Row 0 takes part, so the text "unknown!" finds a row instead of null. A caller that wants only
  // settable options has to check is_read_only as well.
  for (const OptionDef& row : kOptionTable) {
    if (equal_nocase(row.name, name)) {
      return &row;
    }
  }
  return nullptr;
}

// The cursor is the index of the row to return next, and 0 marks the end. That works because row 0
// is not part of the enumeration. With 86 rows, cursor 1 returns indent-spaces and becomes 2,
// while cursor 85 returns html5 and becomes 0, so the call after that yields null.
const OptionDef* option_next(int* cursor) {
  // An out-of-range cursor is left as it was, whereas picklist_next sets it to 0. Loops over the
  // rows should therefore end on the null result and not wait for the cursor to reach 0.
  if (*cursor <= 0 || *cursor >= N_OPTIONS) {
    return nullptr;
  }
  // The row is taken before the cursor moves; in the other order the first row would be skipped
  // and the last step would return row 0.
  const OptionDef* row = &kOptionTable[*cursor];
  *cursor = (*cursor + 1 < N_OPTIONS) ? *cursor + 1 : 0;
  return row;
}

// The cursor counts from 1 while values count from 0, so cursor c returns the label of value c -
// 1. For newline, cursor 1 gives "LF" and becomes 2, 2 gives "CRLF" and becomes 3, and 3 gives
// "CR" and becomes 0. The cursor is zeroed together with the last label, not one call later, so a
// loop may test the cursor alone.
const char* picklist_next(const OptionDef* option, int* cursor) {
  // A cursor of 0 is refused as well, so calling again after the end gives null instead of
  // starting over. The longest list has 14 labels, which the limit of 15 covers; a list with more
  // than 15 would be cut short here.
  if (option == nullptr || option->pick_list == nullptr || *cursor <= 0 ||
      *cursor > kMaxPickCursor) {
    *cursor = 0;
    return nullptr;
  }
  // Walk up to the cursor so that a cursor beyond the list's end finds its null entry.
  const char* const* entry = option->pick_list;
  // Starts at 1 because cursor 1 means the first entry, which needs no step. The null test keeps
  // the walk inside the array: cursor 9 on the three newline labels stops at the closing null
  // after three steps.
  for (int i = 1; i < *cursor && *entry != nullptr; ++i) {
    ++entry;
  }
  // This may be the closing null. The next statement tests the label before it reads entry[1],
  // since behind the closing null there is nothing to read.
  const char* label = *entry;
  *cursor = (label != nullptr && entry[1] != nullptr) ? *cursor + 1 : 0;
  return label;
}

// Reads through the pointer without a test, unlike the functions around it. A result of
// option_lookup_by_name or option_def_by_id must be checked for null before it is passed here.
bool is_read_only(const OptionDef* option) { return option->parser == nullptr; }

// The reverse of picklist_index_of: turns a stored value back into its label, counting from 0. For
// char-encoding, value 3 steps over raw, ascii and latin0 and returns "latin1".
const char* option_value_label(const OptionDef* option, uint32_t value) {
  if (option == nullptr || option->pick_list == nullptr) {
    return nullptr;
  }
  const char* const* entry = option->pick_list;
  // Each step first checks that the current entry is not the closing null, so the walk cannot
  // leave the array. However large the value is, the loop ends after at most the length of the
  // list.
  for (uint32_t i = 0; i < value; ++i) {
    if (*entry == nullptr) {
      return nullptr;
    }
    ++entry;
  }
  // When the value equals the number of labels, the loop finishes on the closing null and this
  // returns it, so the result is null here too. Newline value 3 takes this path; value 4 already
  // returns inside the loop.
  return *entry;
}

// The result is the value to store for that label: "crlf" gives 1 for newline. A caller must test
// for -1 before storing it, because converted to uint32_t it becomes 4294967295. A row without a
// pick list also gives -1, so the result alone does not tell a wrong word from an option that has
// no labels.
int picklist_index_of(const OptionDef* option, const char* word) {
  if (option == nullptr || option->pick_list == nullptr || word == nullptr) {
    return -1;
  }
  for (int i = 0; option->pick_list[i] != nullptr; ++i) {
    // The whole label has to match, and the first match wins, so two labels in one list must
    // differ in more than case or the later one cannot be reached.
    if (equal_nocase(option->pick_list[i], word)) {
      return i;
    }
  }
  return -1;
}

// Searches by id instead of indexing, because the read-only rows have no description and positions
// in this table therefore do not line up with ids. For doctype-mode the search runs to the end and
// returns null, so callers must handle a missing description even for a valid id.
const OptionDoc* option_description(int id) {
  const OptionDoc* rows = option_doc_rows();
  // The count leaves out the end row, so the search does not compare against it.
  for (int i = 0; i < option_doc_count(); ++i) {
    if (rows[i].id == id) {
      return &rows[i];
    }
  }
  return nullptr;
}

}  // namespace velk
