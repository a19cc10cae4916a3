// The reporters: each family of messages knows, per code, which arguments its format takes
// and where the message points. Those facts are the rule tables below.
#include <cstdio>
#include <iterator>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/encodings.h"
#include "lib/io/input_stream.h"
#include "lib/report/message_table.h"
#include "lib/report/report_core.h"
#include "lib/report/reporter.h"
#include "lib/report/structured_report.h"

namespace velk {
namespace {

// Missing texts are printed as "NULL" rather than handed to the formatter as null.
const char* or_null_text(const char* text) {
  return text != nullptr ? text : "NULL";
}

// ---- Tag messages ----------------------------------------------------------------------

// One argument of a tag message: the element's (E) or the node's (N) name or description.
enum class Arg : uint8_t { NONE, NAME_E, NAME_N, DESC_E, DESC_N };
// Where a tag message points: the element when one was given, else the node; or always one.
enum class At : uint8_t { E_OR_N, N, E };

// A row ties a code to its format: first and second are passed in that order, and position picks
// the node whose place is shown. They have to agree with the conversions in the message table's
// format, which is looked up at run time and so escapes the compiler's check.
struct TagRule {
  MessageCode code;
  Arg first;
  Arg second;
  At position;
};

// clang-format off
// code, first argument, second argument, position
constexpr TagRule kTagWarningRules[] = {
  {MSG_END_TAG_MISSING,         Arg::NAME_E, Arg::NONE,   At::E_OR_N},
  {MSG_END_TAG_MISSING_BEFORE,  Arg::NAME_E, Arg::DESC_N, At::E_OR_N},
  {MSG_UNEXPECTED_DISCARDED,    Arg::DESC_N, Arg::NONE,   At::N},
  {MSG_UNEXPECTED_AS_END_TAG,   Arg::NAME_N, Arg::NAME_N, At::E_OR_N},
  {MSG_NOT_ALLOWED_INSIDE,      Arg::DESC_N, Arg::NAME_E, At::E_OR_N},
  {MSG_START_TAG_MISSING,       Arg::NAME_N, Arg::NONE,   At::N},
  {MSG_STRAY_END_TAG,           Arg::NAME_N, Arg::NONE,   At::N},
  {MSG_BR_SUBSTITUTED,          Arg::DESC_N, Arg::NONE,   At::N},
  {MSG_IMPLICIT_TAG_INSERTED,   Arg::NAME_N, Arg::NONE,   At::N},
  {MSG_TITLE_INSERTED,          Arg::NONE,   Arg::NONE,   At::E_OR_N},
  {MSG_TITLE_MISSING,           Arg::NONE,   Arg::NONE,   At::E_OR_N},
  {MSG_ELEMENT_UNKNOWN_KEPT,    Arg::DESC_N, Arg::NONE,   At::N},
  {MSG_NESTING_FORBIDDEN,       Arg::DESC_N, Arg::NONE,   At::N},
  {MSG_NOT_STANDARD_ELEMENT,    Arg::DESC_N, Arg::NONE,   At::N},
  {MSG_EMPTY_TRIMMED,           Arg::DESC_E, Arg::NONE,   At::E},
  {MSG_START_AS_END_TAG,        Arg::NAME_N, Arg::NAME_N, At::E_OR_N},
  {MSG_NESTING_DISCOURAGED,     Arg::DESC_E, Arg::NONE,   At::E},
  {MSG_OUTSIDE_NOFRAMES,        Arg::DESC_N, Arg::NONE,   At::N},
  {MSG_TEXT_AFTER_BODY_END,     Arg::NONE,   Arg::NONE,   At::E_OR_N},
  {MSG_COMMENT_HYPHENS,         Arg::NONE,   Arg::NONE,   At::E_OR_N},
  {MSG_END_TAG_IN_SCRIPT,       Arg::NONE,   Arg::NONE,   At::E_OR_N},
  {MSG_DOCTYPE_TOO_LATE,        Arg::NONE,   Arg::NONE,   At::E_OR_N},
  {MSG_DOCTYPE_DISCARDED,       Arg::NONE,   Arg::NONE,   At::E_OR_N},
  {MSG_EOF_UNEXPECTED,          Arg::DESC_E, Arg::NONE,   At::E},
  {MSG_REPEATED_ELEMENT,        Arg::NAME_N, Arg::NONE,   At::N},
  {MSG_NOT_EMPTY_OR_UNCLOSED,   Arg::DESC_E, Arg::NONE,   At::E},
  {MSG_NO_DOCTYPE,              Arg::NONE,   Arg::NONE,   At::N},
  {MSG_XML_DECL_SPACE_REMOVED,  Arg::NONE,   Arg::NONE,   At::N},
  {MSG_REPEATED_ELEMENT_IN,     Arg::NAME_N, Arg::NAME_E, At::N},
  {MSG_UNEXPECTED_REPLACED,     Arg::DESC_E, Arg::DESC_N, At::E_OR_N},
};

// MSG_STRAY_END_TAG is listed here and among the warnings, with the same arguments. The reporter
// called, not the code, sets the level, so the same code can come out as an error or as a warning.
constexpr TagRule kTagErrorRules[] = {
  {MSG_STRAY_END_TAG,           Arg::NAME_N, Arg::NONE,   At::N},
  {MSG_ATTR_QUOTE_MISSING,      Arg::NONE,   Arg::NONE,   At::E_OR_N},
  {MSG_FRAMESET_REPEATED,       Arg::NONE,   Arg::NONE,   At::E_OR_N},
  {MSG_ELEMENT_UNRECOGNIZED,    Arg::DESC_N, Arg::NONE,   At::N},
  {MSG_STRAY_END_TAG_IN,        Arg::NAME_N, Arg::NAME_E, At::N},
};

// These codes are shown at LEVEL_WARNING, which report_notice passes; the separate table only
// limits which codes that reporter accepts.
constexpr TagRule kNoticeRules[] = {
  {MSG_EMPHASIS_NESTED,         Arg::DESC_N, Arg::NONE,   At::E_OR_N},
  {MSG_OBSOLETE_REPLACED,       Arg::DESC_E, Arg::DESC_N, At::E_OR_N},
  {MSG_Q_NESTED,                Arg::NONE,   Arg::NONE,   At::E_OR_N},
  {MSG_START_AS_END_TAG_NOTE,   Arg::NAME_N, Arg::NAME_N, At::E_OR_N},
};

// MSG_EMPTY_TRIMMED has the same row in kTagWarningRules, so it gives the same message through
// report_replacement and report_tag_warning. A change to one row needs the other changed too.
constexpr TagRule kReplacementRules[] = {
  {MSG_EMPTY_TRIMMED,           Arg::DESC_E, Arg::NONE,   At::E},
  {MSG_SUBSTITUTED_ELEMENT,     Arg::DESC_E, Arg::DESC_N, At::E_OR_N},
};
// clang-format on

template <typename Rule, std::size_t N>
const Rule* find_rule(const Rule (&rules)[N], MessageCode code) {
  // Rows are in no sorted order, so the search is linear and the first match wins; a second row
  // for the same code in one table would have no effect. Any rule type with a `code` member works.
  for (const Rule& rule : rules) {
    if (rule.code == code) {
      return &rule;
    }
  }
  // Null means the code does not belong to this family. The reporters then return without counting
  // or showing anything.
  return nullptr;
}

// A description is written into `room`; a name is the node's own text.
const char* tag_argument(Arg arg, const Node* element, const Node* node,
                         char (&room)[kMaxDescriptionLength + 1]) {
  // Arg::NONE also selects `node` here, but the switch returns an empty string for it before the
  // subject is used.
  const Node* subject = (arg == Arg::NAME_E || arg == Arg::DESC_E) ? element : node;
  switch (arg) {
    case Arg::NONE: return "";
    case Arg::NAME_E:
    case Arg::NAME_N: return or_null_text(subject != nullptr ? node_name(subject) : nullptr);
    case Arg::DESC_E:
    case Arg::DESC_N: describe_node_into(subject, room, kMaxDescriptionLength); return room;
  }
  return "";
}

// The result is null when the chosen node was not given: At::E does not fall back to `node`, nor
// At::N to `element`. Only E_OR_N tries both.
const Node* tag_position(At at, const Node* element, const Node* node) {
  switch (at) {
    case At::E_OR_N: return element != nullptr ? element : node;
    case At::N: return node;
    case At::E: return element;
  }
  return node;
}

// The shared path of the four tag reporters. A code without a rule or format returns before
// count_message, so it leaves the counters alone, and descriptions are built only once the message
// is to be shown. For MSG_NOT_ALLOWED_INSIDE the format receives the node's description, then the
// element's name. Both arguments are passed every time; printf-style formatting ignores those a
// format does not use.
template <std::size_t N>
void report_tag_message(DocContext* doc, const TagRule (&rules)[N], ReportLevel level,
                        const Node* element, const Node* node, MessageCode code) {
  const TagRule* rule = find_rule(rules, code);
  const char* format = message_format(code);
  if (rule == nullptr || format == nullptr || !count_message(doc, level)) {
    return;
  }
  // Two buffers, because both arguments can be descriptions, as for MSG_OBSOLETE_REPLACED; with
  // one, the second would overwrite the first. The argument pointers lead into them, so they must
  // last until the message is shown.
  char first_room[kMaxDescriptionLength + 1];
  char second_room[kMaxDescriptionLength + 1];
  const char* first = tag_argument(rule->first, element, node, first_room);
  const char* second = tag_argument(rule->second, element, node, second_room);
  show_coded_at_node(doc, code, level, tag_position(rule->position, element, node), format, first,
                     second);
}

// ---- Attribute messages ----------------------------------------------------------------

// The arguments after the node's description.
enum class AttrArgs : uint8_t { DESC, DESC_NAME, DESC_VALUE, DESC_NAME_VALUE, DESC_VALUE_NAME };

// The node's description comes first for every attribute code, so a row states only what follows
// it and in which order.
struct AttrRule {
  MessageCode code;
  AttrArgs args;
};

// clang-format off
// code, arguments
constexpr AttrRule kAttrRules[] = {
  {MSG_ATTR_INSERTED,           AttrArgs::DESC_NAME},
  {MSG_ATTR_NO_VALUE,           AttrArgs::DESC_NAME},
  {MSG_ATTR_VALUE_BAD,          AttrArgs::DESC_NAME_VALUE},
  {MSG_TAG_GT_MISSING,          AttrArgs::DESC},
  {MSG_ATTR_NOT_STANDARD,       AttrArgs::DESC_NAME},
  {MSG_ATTR_VALUE_NOT_STANDARD, AttrArgs::DESC_VALUE},
  {MSG_ATTR_REPEATED_DROPPED,   AttrArgs::DESC_VALUE_NAME},
  {MSG_QUOTE_UNEXPECTED,        AttrArgs::DESC},
  {MSG_QUOTE_TRAILING_MISSING,  AttrArgs::DESC},
  {MSG_ID_NAME_DIFFER,          AttrArgs::DESC},
  {MSG_URI_BACKSLASH,           AttrArgs::DESC},
  {MSG_URI_BACKSLASH_FIXED,     AttrArgs::DESC},
  {MSG_URI_BADLY_ESCAPED,       AttrArgs::DESC},
  {MSG_URI_ESCAPED,             AttrArgs::DESC},
  {MSG_URI_NEWLINE,             AttrArgs::DESC},
  {MSG_ANCHOR_DUPLICATE,        AttrArgs::DESC_VALUE},
  {MSG_ATTR_REPEATED_JOINED,    AttrArgs::DESC_NAME},
  {MSG_EQUALS_UNEXPECTED,       AttrArgs::DESC},
  {MSG_ATTR_VALUE_UPPERCASE,    AttrArgs::DESC_VALUE},
  {MSG_ID_XML_SYNTAX,           AttrArgs::DESC_VALUE},
  {MSG_ATTR_NAME_INVALID,       AttrArgs::DESC_NAME_VALUE},
  {MSG_ATTR_VALUE_REPLACED,     AttrArgs::DESC_NAME_VALUE},
  {MSG_ID_FROM_NAME_FAILED,     AttrArgs::DESC},
  {MSG_EOF_IN_ATTRIBUTES,       AttrArgs::DESC},
  {MSG_ATTR_UNKNOWN,            AttrArgs::DESC_NAME},
};
// clang-format on

// The node's description as attribute messages print it: shorter than elsewhere.
struct AttrDescription {
  // Building the text in a constructor lets a reporter use a temporary as an argument. It lives
  // until the end of the full expression, so `text` is valid during the call; a pointer to it kept
  // for a later statement would dangle.
  explicit AttrDescription(const Node* node) {
    describe_node_into(node, text, kMaxAttrDescriptionLength);
  }
  // One character longer than the limit given to describe_node_into, which leaves a place for the
  // terminator.
  char text[kMaxAttrDescriptionLength + 1];
};

// ---- Character messages ----------------------------------------------------------------

struct CharRule {
  MessageCode code;
  bool as_code_point;  // "U+%04X" rather than decimal digits
  uint32_t help_bit;   // of char_help
};

// clang-format off
// code, value as U+hex, char_help bit
constexpr CharRule kCharRules[] = {
  {MSG_CHAR_CODE_VENDOR,      false, HELP_VENDOR_CHARS},
  {MSG_CHAR_CODE_C1,          false, HELP_C1_CHARS},
  {MSG_BAD_UTF8_BYTES,        true,  HELP_UTF8},
  {MSG_BAD_UTF16_PAIR,        true,  HELP_UTF16},
  {MSG_BAD_NUMERIC_REFERENCE, false, HELP_NCR},
};
// clang-format on

const char* charset_name(int encoding) {
  const char* name = encoding_iana_name(encoding);
  return name != nullptr ? name : "unknown";
}

}  // namespace

void report_entity_problem(DocContext* doc, MessageCode code, const char* entity_text) {
  // Only the entity codes take this reporter's one text argument.
  if (code < MSG_ENTITY_NO_SEMICOLON || code > MSG_APOS_XML_ONLY) {
    // The test depends on enumerator order: the entity codes have to stay together between these
    // two bounds, and one moved outside them would be dropped without a message.
    return;
  }
  const char* format = message_format(code);
  if (format == nullptr) {
    return;
  }
  report_coded_at_lexer(doc, code, LEVEL_WARNING, format, or_null_text(entity_text));
}

void report_char_problem(DocContext* doc, MessageCode code, uint32_t value, bool discarded) {
  const CharRule* rule = find_rule(kCharRules, code);
  const char* format = message_format(code);
  if (rule == nullptr || format == nullptr) {
    return;
  }
  // Set before count_message, so the help bit is recorded even when the message itself is held
  // back.
  doc->char_help |= rule->help_bit;
  if (!count_message(doc, LEVEL_WARNING)) {
    return;
  }
  // Large enough for any 32-bit value: ten decimal digits, or "U+" and eight hex digits, plus the
  // terminator. With as_code_point, 0xD800 becomes "U+D800"; without it, 150 stays "150".
  char number[16];
  std::snprintf(number, sizeof number, rule->as_code_point ? "U+%04X" : "%u", value);
  // The formats of kCharRules share one argument order, the action and then the number, so a new
  // row's format has to follow it.
  show_coded_at_node(doc, code, LEVEL_WARNING, nullptr, format,
                     discarded ? "discarding" : "replacing", number);
}

void report_encoding_mismatch(DocContext* doc, EncodingId detected) {
  const char* format = message_format(MSG_BOM_ENCODING_DIFFERS);
  if (format == nullptr) {
    return;
  }
  // The stream being read is the one whose encoding was specified; without one, the option.
  int specified = doc->input != nullptr ? static_cast<int>(doc->input->enc_id)
                                        : option_get_int(doc, OPT_INPUT_ENCODING);
  // Recorded whether or not the warning is shown, as in report_char_problem. The format receives
  // the specified encoding first and the detected one second.
  doc->char_help |= HELP_ENCODING_MISMATCH;
  report_coded_at_lexer(doc, MSG_BOM_ENCODING_DIFFERS, LEVEL_WARNING, format,
                        charset_name(specified), charset_name(detected));
}

void report_attr_problem(DocContext* doc, const Node* node, const Attribute* attr,
                         MessageCode code) {
  const AttrRule* rule = find_rule(kAttrRules, code);
  const char* format = message_format(code);
  if (rule == nullptr || format == nullptr) {
    return;
  }
  if (code == MSG_EOF_IN_ATTRIBUTES) {
    // The tag never ended, so the useful place is where the input ran out, not the tag.
    // The lexer keeps that position whether or not the message is shown.
    if (doc->document != nullptr && doc->input != nullptr) {
      doc->document->token_line = doc->input->line_no;
      doc->document->token_column = doc->input->col_no;
    }
  }
  if (!count_message(doc, LEVEL_WARNING)) {
    return;
  }
  AttrDescription desc(node);
  // `attr` may be null, and then name and value both print as "NULL". An attribute that is present
  // but has no value prints its own name and "NULL" as the value.
  const char* name = or_null_text(attr != nullptr ? attribute_name(attr) : nullptr);
  const char* value = or_null_text(attr != nullptr ? attr->attr_value : nullptr);
  const char* second = "";
  const char* third = "";
  // Puts name and value in the order the format wants: MSG_ATTR_VALUE_BAD receives description,
  // name, value, while MSG_ATTR_REPEATED_DROPPED receives description, value, name. Texts a rule
  // does not use stay empty rather than null.
  switch (rule->args) {
    case AttrArgs::DESC: break;
    case AttrArgs::DESC_NAME: second = name; break;
    case AttrArgs::DESC_VALUE: second = value; break;
    case AttrArgs::DESC_NAME_VALUE: second = name, third = value; break;
    case AttrArgs::DESC_VALUE_NAME: second = value, third = name; break;
  }
  // For the end-of-input code no node is passed, which goes with the position stored above;
  // passing the tag would point the message back at it.
  const Node* at = code == MSG_EOF_IN_ATTRIBUTES ? nullptr : node;
  show_coded_at_node(doc, code, LEVEL_WARNING, at, format, desc.text, second, third);
}

// There is no Attribute to take the name from, as the attribute is absent, so the caller passes it
// as text. The code is fixed, which makes a rule lookup unnecessary.
void report_missing_attr(DocContext* doc, const Node* node, const char* name) {
  const char* format = message_format(MSG_ATTR_REQUIRED_MISSING);
  if (format == nullptr || !count_message(doc, LEVEL_WARNING)) {
    return;
  }
  show_coded_at_node(doc, MSG_ATTR_REQUIRED_MISSING, LEVEL_WARNING, node, format,
                     AttrDescription(node).text, or_null_text(name));
}

void report_not_reopened(DocContext* doc, const char* tag_name) {
  const char* format = message_format(MSG_FORMATTING_NOT_REOPENED);
  if (format == nullptr) {
    return;
  }
  report_at_lexer(doc, LEVEL_WARNING, format, or_null_text(tag_name));
}

// A null `attr` means that the element itself is obsolete. The choice also decides the arguments:
// description, attribute name and advice for an attribute, description and advice for an element,
// so the two formats cannot be exchanged.
void report_obsolete(DocContext* doc, const Node* node, const Attribute* attr, const char* advice) {
  const MessageCode code = attr != nullptr ? MSG_ATTR_OBSOLETE : MSG_ELEMENT_OBSOLETE;
  const char* format = message_format(code);
  if (format == nullptr) {
    return;
  }
  if (attr != nullptr) {
    report_coded_at_node(doc, code, LEVEL_WARNING, node, format, AttrDescription(node).text,
                         or_null_text(attribute_name(attr)), or_null_text(advice));
    return;
  }
  // The element form uses the full description length, where the attribute form above keeps to the
  // shorter one.
  char description[kMaxDescriptionLength + 1];
  describe_node_into(node, description, kMaxDescriptionLength);
  report_coded_at_node(doc, code, LEVEL_WARNING, node, format, description, or_null_text(advice));
}

// The caller supplies line and column, so the message does not depend on a node or on the lexer's
// current place.
void report_parse_error(DocContext* doc, int line, int column, const char* text) {
  const char* format = message_format(MSG_PARSE_ERROR);
  if (format == nullptr) {
    return;
  }
  report_message(doc, LEVEL_WARNING, line, column, format, or_null_text(text));
}

void report_tag_warning(DocContext* doc, const Node* element, const Node* node, MessageCode code) {
  // Once a form end tag was found misplaced, discarded tokens are errors: the form's
  // content is no longer where the author put it.
  ReportLevel level =
      (code == MSG_UNEXPECTED_DISCARDED && doc->form_help) ? LEVEL_ERROR : LEVEL_WARNING;
  report_tag_message(doc, kTagWarningRules, level, element, node, code);
}

// Only codes in kTagErrorRules come through. Passing one listed solely among the warnings, such as
// MSG_TITLE_MISSING, reports nothing.
void report_tag_error(DocContext* doc, const Node* element, const Node* node, MessageCode code) {
  report_tag_message(doc, kTagErrorRules, LEVEL_ERROR, element, node, code);
}

void report_notice(DocContext* doc, const Node* element, const Node* node, MessageCode code) {
  report_tag_message(doc, kNoticeRules, LEVEL_WARNING, element, node, code);
}

void report_replacement(DocContext* doc, const Node* element, const Node* node, MessageCode code) {
  report_tag_message(doc, kReplacementRules, LEVEL_WARNING, element, node, code);
}

void report_access(DocContext* doc, const Node* node, MessageCode code) {
  // Depends on ACC_1_1_1_1 being the lowest accessibility code. A smaller code returns here and
  // leaves access_help as it was, while any larger one that has a format is reported as an access
  // finding.
  if (code < ACC_1_1_1_1) {
    return;
  }
  const char* format = message_format(code);
  if (format == nullptr) {
    return;
  }
  // Any finding switches the closing text to the accessibility advice.
  doc->access_help = 1;
  // The table's text is passed as an argument to "%s", not as the format, so a percent sign in it
  // would be printed as it stands.
  report_coded_at_node(doc, code, LEVEL_ACCESS, node, "%s", format);
}

void report_unknown_option(DocContext* doc, const char* name) {
  report_coded_plain(doc, MSG_UNKNOWN_OPTION, LEVEL_CONFIG, message_format(MSG_UNKNOWN_OPTION),
                     or_null_text(name));
}

void report_bad_option_value(DocContext* doc, const char* option_name) {
  report_coded_plain(doc, MSG_BAD_OPTION_VALUE, LEVEL_CONFIG, message_format(MSG_BAD_OPTION_VALUE),
                     or_null_text(option_name));
}

// The one reporter here whose caller chooses the level, so the same failure can be reported with
// different severity.
void report_cannot_open(DocContext* doc, const char* path, ReportLevel level) {
  report_coded_plain(doc, MSG_CANNOT_OPEN, level, message_format(MSG_CANNOT_OPEN),
                     or_null_text(path));
}

void report_unknown_switch_letter(DocContext* doc, char letter) {
  const char* format = message_format(MSG_UNKNOWN_SWITCH_LETTER);
  // The text format has its own wording here, and the message table's format serves only the
  // structured ones; a change of wording has to be made in both places.
  if (diagnostics_format(doc) == FORMAT_TEXT) {
    // A free text in the text format: not counted, and held back by quiet like the others.
    write_diag_text(doc, "HTML Velk: unknown option: %c\n", letter);
    return;
  }
  // structured_message is given finished text, so the letter is filled in first. snprintf cuts a
  // text longer than 63 characters and still terminates it.
  char text[64];
  std::snprintf(text, sizeof text, format, letter);
  // Line and column are 0 because a command-line switch has no place in a document.
  structured_message(doc, MSG_UNKNOWN_SWITCH_LETTER, LEVEL_CONFIG, 0, 0, text);
}

// No argument follows the format, so the table's text for this code must contain no conversion.
void report_document_too_large(DocContext* doc) {
  report_coded_plain(doc, MSG_DOCUMENT_TOO_LARGE, LEVEL_ERROR,
                     message_format(MSG_DOCUMENT_TOO_LARGE));
}

}  // namespace velk
