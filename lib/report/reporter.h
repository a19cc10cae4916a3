// The message reporter: report levels, message codes, help flag bits, the reporters every
// subsystem calls, and the free texts printed after a document and at the end of a run.
// Every diagnostic is rendered here and written to the context's diagnostics stream.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/velk.h"

namespace velk {

// Message codes. A code names one row of the message table (lib/report/message_table.cc);
// the numbers are part of the product, so they are written out.
enum MessageCode : int {
  MSG_NONE = 0,  // a message reported through the core directly; it has no row
  MSG_ENTITY_NO_SEMICOLON = 1,
  MSG_NCR_NO_SEMICOLON = 2,
  MSG_AMP_OR_UNKNOWN_ENTITY = 3,
  MSG_BARE_AMPERSAND = 4,
  MSG_APOS_XML_ONLY = 5,
  MSG_END_TAG_MISSING = 6,
  MSG_END_TAG_MISSING_BEFORE = 7,
  MSG_UNEXPECTED_DISCARDED = 8,
  MSG_EMPHASIS_NESTED = 9,
  MSG_UNEXPECTED_AS_END_TAG = 10,
  MSG_NOT_ALLOWED_INSIDE = 11,
  MSG_START_TAG_MISSING = 12,
  MSG_STRAY_END_TAG = 13,
  MSG_BR_SUBSTITUTED = 14,
  MSG_IMPLICIT_TAG_INSERTED = 15,
  MSG_ATTR_QUOTE_MISSING = 16,
  MSG_TITLE_INSERTED = 17,
  MSG_FRAMESET_REPEATED = 18,
  MSG_NESTING_FORBIDDEN = 19,
  MSG_OBSOLETE_REPLACED = 20,
  MSG_NOT_STANDARD_ELEMENT = 21,
  MSG_ELEMENT_UNRECOGNIZED = 22,
  MSG_EMPTY_TRIMMED = 23,
  MSG_START_AS_END_TAG = 24,
  MSG_NESTING_DISCOURAGED = 25,
  MSG_OUTSIDE_NOFRAMES = 26,
  MSG_TEXT_AFTER_BODY_END = 27,
  MSG_COMMENT_HYPHENS = 29,
  MSG_END_TAG_IN_SCRIPT = 32,
  MSG_DOCTYPE_TOO_LATE = 34,
  MSG_DOCTYPE_DISCARDED = 35,
  MSG_EOF_UNEXPECTED = 36,
  MSG_REPEATED_ELEMENT = 38,
  MSG_Q_NESTED = 40,
  MSG_NOT_EMPTY_OR_UNCLOSED = 41,
  MSG_NO_DOCTYPE = 44,
  MSG_XML_DECL_SPACE_REMOVED = 45,
  MSG_REPEATED_ELEMENT_IN = 46,
  MSG_STRAY_END_TAG_IN = 47,
  MSG_ATTR_INSERTED = 49,
  MSG_ATTR_NO_VALUE = 50,
  MSG_ATTR_VALUE_BAD = 51,
  MSG_TAG_GT_MISSING = 52,
  MSG_ATTR_NOT_STANDARD = 53,
  MSG_ATTR_VALUE_NOT_STANDARD = 54,
  MSG_ATTR_REPEATED_DROPPED = 55,
  MSG_QUOTE_UNEXPECTED = 58,
  MSG_QUOTE_TRAILING_MISSING = 59,
  MSG_ID_NAME_DIFFER = 60,
  MSG_URI_BACKSLASH = 61,
  MSG_URI_BACKSLASH_FIXED = 62,
  MSG_URI_BADLY_ESCAPED = 63,
  MSG_URI_ESCAPED = 64,
  MSG_URI_NEWLINE = 65,
  MSG_ANCHOR_DUPLICATE = 66,
  MSG_ATTR_REPEATED_JOINED = 68,
  MSG_EQUALS_UNEXPECTED = 69,
  MSG_ATTR_VALUE_UPPERCASE = 70,
  MSG_ID_XML_SYNTAX = 71,
  MSG_ATTR_NAME_INVALID = 72,
  MSG_ATTR_VALUE_REPLACED = 73,
  MSG_ID_FROM_NAME_FAILED = 74,
  MSG_EOF_IN_ATTRIBUTES = 75,
  MSG_CHAR_CODE_VENDOR = 76,
  MSG_CHAR_CODE_C1 = 77,
  MSG_BAD_UTF8_BYTES = 78,
  MSG_BAD_UTF16_PAIR = 79,
  MSG_BOM_ENCODING_DIFFERS = 80,
  MSG_BAD_NUMERIC_REFERENCE = 82,
  MSG_SUBSTITUTED_ELEMENT = 83,
  MSG_UNEXPECTED_REPLACED = 84,
  MSG_START_AS_END_TAG_NOTE = 85,
  MSG_ATTR_REQUIRED_MISSING = 86,
  MSG_FORMATTING_NOT_REOPENED = 87,
  MSG_PARSE_ERROR = 88,
  MSG_TITLE_MISSING = 89,
  MSG_ELEMENT_UNKNOWN_KEPT = 90,
  MSG_ATTR_UNKNOWN = 91,
  MSG_ELEMENT_OBSOLETE = 92,
  MSG_ATTR_OBSOLETE = 93,
  // Messages printed by the core and the free texts rather than by a family reporter.
  MSG_DOCTYPE_GIVEN = 201,
  MSG_CONTENT_LOOKS_LIKE = 202,
  MSG_NO_SYSTEM_IDENTIFIER = 203,
  MSG_UNKNOWN_OPTION = 204,
  MSG_BAD_OPTION_VALUE = 205,
  MSG_CANNOT_OPEN = 206,
  MSG_CANNOT_WRITE = 207,
  MSG_UNKNOWN_SWITCH_LETTER = 208,
  MSG_CONFIG_NOT_REGULAR = 209,
  MSG_CONFIG_TOO_LARGE = 210,
  MSG_CONFIG_HOLDS_NUL = 211,
  MSG_ERROR_FILE_IS_READ = 212,
  MSG_OUTPUT_FILE_IS_READ = 213,
  MSG_NOT_WRITABLE = 214,
  MSG_OWNER_NOT_KEPT = 215,
  MSG_DOCUMENT_TOO_LARGE = 216,
  ACC_1_1_1_1 = 1001,
  ACC_1_1_1_2 = 1002,
  ACC_1_1_1_3 = 1003,
  ACC_1_1_1_4 = 1004,
  ACC_1_1_1_10 = 1005,
  ACC_1_1_2_1 = 1008,
  ACC_1_1_2_2 = 1009,
  ACC_1_1_2_3 = 1010,
  ACC_1_1_3_1 = 1012,
  ACC_1_1_4_1 = 1013,
  ACC_1_1_5_1 = 1014,
  ACC_1_1_6_1 = 1015,
  ACC_1_1_6_2 = 1016,
  ACC_1_1_6_3 = 1017,
  ACC_1_1_6_4 = 1018,
  ACC_1_1_6_5 = 1019,
  ACC_1_1_6_6 = 1020,
  ACC_1_1_8_1 = 1021,
  ACC_1_1_9_1 = 1022,
  ACC_1_1_10_1 = 1023,
  ACC_1_1_12_1 = 1024,
  ACC_1_2_1_1 = 1025,
  ACC_1_4_1_1 = 1026,
  ACC_1_5_1_1 = 1027,
  ACC_2_1_1_1 = 1028,
  ACC_2_1_1_2 = 1029,
  ACC_2_1_1_3 = 1030,
  ACC_2_1_1_4 = 1031,
  ACC_2_1_1_5 = 1032,
  ACC_2_2_1_1 = 1033,
  ACC_2_2_1_2 = 1034,
  ACC_2_2_1_3 = 1035,
  ACC_2_2_1_4 = 1036,
  ACC_3_2_1_1 = 1037,
  ACC_3_3_1_1 = 1038,
  ACC_3_5_1_1 = 1039,
  ACC_3_5_2_1 = 1040,
  ACC_3_5_2_2 = 1041,
  ACC_3_5_2_3 = 1042,
  ACC_3_5_3_1 = 1043,
  ACC_3_6_1_1 = 1044,
  ACC_3_6_1_2 = 1045,
  ACC_3_6_1_4 = 1046,
  ACC_4_3_1_1 = 1048,
  ACC_4_3_1_2 = 1049,
  ACC_5_1_2_1 = 1050,
  ACC_5_1_2_2 = 1051,
  ACC_5_1_2_3 = 1052,
  ACC_5_2_1_1 = 1053,
  ACC_5_2_1_2 = 1054,
  ACC_5_3_1_1 = 1055,
  ACC_5_4_1_1 = 1056,
  ACC_5_5_1_1 = 1057,
  ACC_5_5_1_2 = 1058,
  ACC_5_5_1_3 = 1059,
  ACC_5_5_1_6 = 1060,
  ACC_5_5_2_1 = 1061,
  ACC_5_6_1_1 = 1062,
  ACC_5_6_1_2 = 1063,
  ACC_5_6_1_3 = 1064,
  ACC_6_1_1_1 = 1065,
  ACC_6_1_1_2 = 1066,
  ACC_6_1_1_3 = 1067,
  ACC_6_2_1_1 = 1068,
  ACC_6_2_2_1 = 1069,
  ACC_6_2_2_2 = 1070,
  ACC_6_2_2_3 = 1071,
  ACC_6_3_1_1 = 1072,
  ACC_6_3_1_2 = 1073,
  ACC_6_3_1_3 = 1074,
  ACC_6_3_1_4 = 1075,
  ACC_6_5_1_1 = 1076,
  ACC_6_5_1_2 = 1077,
  ACC_6_5_1_3 = 1078,
  ACC_6_5_1_4 = 1079,
  ACC_7_1_1_1 = 1080,
  ACC_7_1_1_2 = 1081,
  ACC_7_1_1_3 = 1082,
  ACC_7_1_1_4 = 1083,
  ACC_7_1_1_5 = 1084,
  ACC_7_2_1_1 = 1085,
  ACC_7_4_1_1 = 1086,
  ACC_7_5_1_1 = 1087,
  ACC_8_1_1_1 = 1088,
  ACC_8_1_1_2 = 1089,
  ACC_8_1_1_3 = 1090,
  ACC_8_1_1_4 = 1091,
  ACC_9_1_1_1 = 1092,
  ACC_9_3_1_1 = 1093,
  ACC_9_3_1_2 = 1094,
  ACC_9_3_1_3 = 1095,
  ACC_9_3_1_4 = 1096,
  ACC_9_3_1_5 = 1097,
  ACC_9_3_1_6 = 1098,
  ACC_10_1_1_1 = 1099,
  ACC_10_1_1_2 = 1100,
  ACC_11_2_1_1 = 1106,
  ACC_11_2_1_2 = 1107,
  ACC_11_2_1_3 = 1108,
  ACC_11_2_1_4 = 1109,
  ACC_11_2_1_5 = 1110,
  ACC_11_2_1_6 = 1111,
  ACC_11_2_1_7 = 1112,
  ACC_11_2_1_8 = 1113,
  ACC_11_2_1_9 = 1114,
  ACC_11_2_1_10 = 1115,
  ACC_12_1_1_1 = 1116,
  ACC_12_1_1_2 = 1117,
  ACC_12_1_1_3 = 1118,
  ACC_12_4_1_1 = 1119,
  ACC_12_4_1_2 = 1120,
  ACC_12_4_1_3 = 1121,
  ACC_13_1_1_1 = 1122,
  ACC_13_1_1_2 = 1123,
  ACC_13_1_1_3 = 1124,
  ACC_13_1_1_4 = 1125,
  ACC_13_2_1_1 = 1128,
  ACC_13_2_1_2 = 1129,
  ACC_13_2_1_3 = 1130,
  ACC_13_10_1_1 = 1131,
  // The checks of HTML5 documents that no checkpoint above covers.
  ACC_1_4_1_2 = 1132,
  ACC_1_4_1_3 = 1133,
  ACC_5_1_2_4 = 1134,
  ACC_12_1_1_4 = 1135,
  ACC_12_1_1_5 = 1136,
  ACC_12_3_1_1 = 1137,
  ACC_12_4_1_4 = 1138,
};

// Bits of DocContext::access_help.
// clang-format off
inline constexpr uint32_t HELP_IMG_ALT           = 0x1;
inline constexpr uint32_t HELP_AREA_ALT          = 0x2;
inline constexpr uint32_t HELP_TABLE_SUMMARY     = 0x4;
inline constexpr uint32_t HELP_FRAMES_USED       = 0x10;
inline constexpr uint32_t HELP_NOFRAMES_FOUND    = 0x20;
// Bits of DocContext::layout_help.
inline constexpr uint32_t HELP_SPACER            = 0x1;
inline constexpr uint32_t HELP_LAYER             = 0x2;
inline constexpr uint32_t HELP_NOBR              = 0x4;
inline constexpr uint32_t HELP_FONT              = 0x8;
inline constexpr uint32_t HELP_BODY_COLORS       = 0x10;
// Bits of DocContext::char_help.
inline constexpr uint32_t HELP_VENDOR_CHARS      = 0x1;
inline constexpr uint32_t HELP_C1_CHARS          = 0x2;
inline constexpr uint32_t HELP_UTF8              = 0x4;
inline constexpr uint32_t HELP_UTF16             = 0x8;
inline constexpr uint32_t HELP_ENCODING_MISMATCH = 0x10;
inline constexpr uint32_t HELP_URI               = 0x20;
inline constexpr uint32_t HELP_NCR               = 0x40;
// clang-format on

// Longest message or free text, position prefix and node description, in characters;
// longer texts are cut.
inline constexpr int kMaxMessageLength = 2047;
inline constexpr int kMaxPrefixLength = 63;
inline constexpr int kMaxDescriptionLength = 255;
inline constexpr int kMaxAttrDescriptionLength = 63;

// ---- The core -------------------------------------------------------------------------
// Every report counts at its level (info counts nothing) and is shown unless `show-errors`
// errors were already counted, or it is a warning and `show-warnings` is off. A shown
// message is written as: position prefix (only when line and column are both above 0),
// level prefix, text, line feed. Reporting never fails; output errors are ignored.

[[gnu::format(printf, 5, 6)]] void report_message(DocContext* doc, ReportLevel level, int line,
                                                  int column, const char* format, ...);
void report_message_v(DocContext* doc, ReportLevel level, int line, int column, const char* format,
                      va_list args);

// report_message without a position.
[[gnu::format(printf, 3, 4)]] void report_plain(DocContext* doc, ReportLevel level,
                                                const char* format, ...);

// At the lexer's token_line / token_column; no position when the document has no lexer.
[[gnu::format(printf, 3, 4)]] void report_at_lexer(DocContext* doc, ReportLevel level,
                                                   const char* format, ...);

// At the node's src_line / src_column; at the lexer's position when `node` is null.
[[gnu::format(printf, 4, 5)]] void report_at_node(DocContext* doc, ReportLevel level,
                                                  const Node* node, const char* format, ...);

// Formats at most 2047 characters and writes them to the diagnostics stream, unless
// `quiet` is set. Adds no line feed and counts nothing.
[[gnu::format(printf, 2, 3)]] void write_diag_text(DocContext* doc, const char* format, ...);

// "<name>" for a start or empty-element tag, "</name>" for an end tag, "<!DOCTYPE>",
// "plain text", "XML declaration", else the node's name or "" (also for null); at most
// 255 characters.
std::string describe_node(const Node* node);
// describe_node cut to `limit` characters (at most kMaxDescriptionLength) and written with
// a NUL into `out`, which holds limit + 1; returns the length. Allocates nothing.
size_t describe_node_into(const Node* node, char* out, size_t limit);

// ---- The reporters --------------------------------------------------------------------
// Each renders the code's row of the message table with the arguments that code takes,
// and reports nothing (and counts nothing) for a code without a row or a code of another
// reporter's family. `element` may be null: messages that point at the element when there
// is one then point at the node; those that point only at the element use the lexer.

// Warning at the lexer; `entity_text` null prints "NULL".
void report_entity_problem(DocContext* doc, MessageCode code, const char* entity_text);
// Warning at the lexer; "discarding" or "replacing", the value; sets the code's char_help bit.
void report_char_problem(DocContext* doc, MessageCode code, uint32_t value, bool discarded);
// MSG_BOM_ENCODING_DIFFERS at the lexer, naming the input stream's encoding and `detected`;
// sets HELP_ENCODING_MISMATCH.
void report_encoding_mismatch(DocContext* doc, EncodingId detected);
// Warning at the node about `attr` (null prints "NULL" for its name and value).
void report_attr_problem(DocContext* doc, const Node* node, const Attribute* attr,
                         MessageCode code);
// MSG_ATTR_REQUIRED_MISSING at the node.
void report_missing_attr(DocContext* doc, const Node* node, const char* name);
// MSG_FORMATTING_NOT_REOPENED at the lexer, naming the first open inline element that a
// new block does not re-open.
void report_not_reopened(DocContext* doc, const char* tag_name);
// MSG_PARSE_ERROR: a parse error of the HTML5 parser at its own line and column, as a
// warning (the parser has already repaired the document); `text` is the error's code or
// the repair it made.
void report_parse_error(DocContext* doc, int line, int column, const char* text);
// MSG_ELEMENT_OBSOLETE at the node, or MSG_ATTR_OBSOLETE for `attr` when it is not null:
// a warning that names what to use instead.
void report_obsolete(DocContext* doc, const Node* node, const Attribute* attr, const char* advice);
// Warning; MSG_UNEXPECTED_DISCARDED is an error while form_help is set.
void report_tag_warning(DocContext* doc, const Node* element, const Node* node, MessageCode code);
void report_tag_error(DocContext* doc, const Node* element, const Node* node, MessageCode code);
void report_notice(DocContext* doc, const Node* element, const Node* node, MessageCode code);
void report_replacement(DocContext* doc, const Node* element, const Node* node, MessageCode code);
// Access level at the node (the lexer when null); sets access_help to 1.
void report_access(DocContext* doc, const Node* node, MessageCode code);
// Config level, no position.
void report_unknown_option(DocContext* doc, const char* name);
void report_bad_option_value(DocContext* doc, const char* option_name);
// "Can't open \"path\"" followed by an empty line, at `level`, no position.
void report_cannot_open(DocContext* doc, const char* path, ReportLevel level);
// An unknown letter in a cluster of one-letter switches: "HTML Velk: unknown option: %c" as
// a free text (not counted, left out with `quiet`); in json and sarif a config message.
void report_unknown_switch_letter(DocContext* doc, char letter);
// "Document too large" followed by an empty line, at error level, no position: the
// document's text passes what the text buffer can hold.
void report_document_too_large(DocContext* doc);

// What the version detection knows about the current document.
struct DoctypeFacts {
  bool known = false;                          // false: no document was read to describe
  const char* content_version_name = nullptr;  // the version the content matches; null: none
  bool missing_system_id = false;  // the doctype to be written lacks its system identifier
};
// ---- Free texts -----------------------------------------------------------------------
// The doctype given and the version the content looks like, as info messages.
void emit_doctype_info(DocContext* doc, const DoctypeFacts& facts);
// "No warnings or errors were found." or the counts, then an empty line.
void emit_counts_summary(DocContext* doc);
// The advice printed when errors keep the document from being written.
void emit_errors_block(DocContext* doc);
// The heading of the accessibility checks.
void emit_access_header(DocContext* doc);
// How header cells of a table are found.
void emit_table_header_help(DocContext* doc);
// The closing advice chosen by access_help, layout_help, char_help and form_help.
void emit_help_summary(DocContext* doc);
// Where to read more and where to report problems.
void emit_closing_info(DocContext* doc);

}  // namespace velk
