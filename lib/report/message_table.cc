// The message table: every message code with its format text, grouped by the reporter that
// renders it. A code that two reporters share has one row, under the first of them.
#include "lib/report/message_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace velk {
namespace {

// clang-format off
#define ROW(code, format) {code, #code, format}

// code, its name, format text
constexpr MessageDef kMessageTable[] = {
  // report_entity_problem
  ROW(MSG_ENTITY_NO_SEMICOLON, "entity \"%s\" doesn't end in ';'"),
  ROW(MSG_NCR_NO_SEMICOLON, "numeric character reference \"%s\" doesn't end in ';'"),
  ROW(MSG_AMP_OR_UNKNOWN_ENTITY, "unescaped & or unknown entity \"%s\""),
  ROW(MSG_BARE_AMPERSAND, "unescaped & which should be written as &amp;"),
  ROW(MSG_APOS_XML_ONLY, "named entity &apos; only defined in XML/XHTML"),
  // report_char_problem
  ROW(MSG_CHAR_CODE_VENDOR, "%s invalid character code %s"),
  ROW(MSG_CHAR_CODE_C1, "%s invalid character code %s"),
  ROW(MSG_BAD_UTF8_BYTES, "%s invalid UTF-8 bytes (char. code %s)"),
  ROW(MSG_BAD_UTF16_PAIR, "%s invalid UTF-16 surrogate pair (char. code %s)"),
  ROW(MSG_BAD_NUMERIC_REFERENCE, "%s invalid numeric character reference %s"),
  // report_encoding_mismatch
  ROW(MSG_BOM_ENCODING_DIFFERS, "specified input encoding (%s) does not match actual input encoding (%s)"),
  // report_tag_warning
  ROW(MSG_END_TAG_MISSING, "missing </%s>"),
  ROW(MSG_END_TAG_MISSING_BEFORE, "missing </%s> before %s"),
  ROW(MSG_UNEXPECTED_DISCARDED, "discarding unexpected %s"),
  ROW(MSG_UNEXPECTED_AS_END_TAG, "replacing unexpected %s by </%s>"),
  ROW(MSG_NOT_ALLOWED_INSIDE, "%s isn't allowed in <%s> elements"),
  ROW(MSG_START_TAG_MISSING, "missing <%s>"),
  ROW(MSG_STRAY_END_TAG, "unexpected </%s>"),
  ROW(MSG_BR_SUBSTITUTED, "using <br> in place of %s"),
  ROW(MSG_IMPLICIT_TAG_INSERTED, "inserting implicit <%s>"),
  ROW(MSG_TITLE_INSERTED, "inserting missing 'title' element"),
  ROW(MSG_NESTING_FORBIDDEN, "%s can't be nested"),
  ROW(MSG_NOT_STANDARD_ELEMENT, "%s is not approved by W3C"),
  ROW(MSG_EMPTY_TRIMMED, "trimming empty %s"),
  ROW(MSG_START_AS_END_TAG, "<%s> is probably intended as </%s>"),
  ROW(MSG_NESTING_DISCOURAGED, "%s shouldn't be nested"),
  ROW(MSG_OUTSIDE_NOFRAMES, "%s not inside 'noframes' element"),
  ROW(MSG_TEXT_AFTER_BODY_END, "content occurs after end of body"),
  ROW(MSG_COMMENT_HYPHENS, "adjacent hyphens within comment"),
  ROW(MSG_END_TAG_IN_SCRIPT, "'<' + '/' + letter not allowed here"),
  ROW(MSG_DOCTYPE_TOO_LATE, "<!DOCTYPE> isn't allowed after elements"),
  ROW(MSG_DOCTYPE_DISCARDED, "discarding malformed <!DOCTYPE>"),
  ROW(MSG_EOF_UNEXPECTED, "unexpected end of file %s"),
  ROW(MSG_REPEATED_ELEMENT, "too many %s elements"),
  ROW(MSG_NOT_EMPTY_OR_UNCLOSED, "%s element not empty or not closed"),
  ROW(MSG_NO_DOCTYPE, "missing <!DOCTYPE> declaration"),
  ROW(MSG_XML_DECL_SPACE_REMOVED, "removing whitespace preceding XML Declaration"),
  ROW(MSG_REPEATED_ELEMENT_IN, "too many %s elements in <%s>"),
  ROW(MSG_UNEXPECTED_REPLACED, "replacing unexpected %s by %s"),
  // report_tag_error (MSG_STRAY_END_TAG is the row above)
  ROW(MSG_ATTR_QUOTE_MISSING, "missing quote mark for attribute value"),
  ROW(MSG_FRAMESET_REPEATED, "repeated FRAMESET element"),
  ROW(MSG_ELEMENT_UNRECOGNIZED, "%s is not recognized!"),
  ROW(MSG_STRAY_END_TAG_IN, "unexpected </%s> in <%s>"),
  // report_notice
  ROW(MSG_EMPHASIS_NESTED, "nested emphasis %s"),
  ROW(MSG_OBSOLETE_REPLACED, "replacing obsolete element %s by %s"),
  ROW(MSG_Q_NESTED, "nested q elements, possible typo."),
  ROW(MSG_START_AS_END_TAG_NOTE, "<%s> is probably intended as </%s>"),
  // report_replacement (MSG_EMPTY_TRIMMED is the row above)
  ROW(MSG_SUBSTITUTED_ELEMENT, "replacing %s by %s"),
  // report_attr_problem
  ROW(MSG_ATTR_INSERTED, "%s inserting \"%s\" attribute"),
  ROW(MSG_ATTR_NO_VALUE, "%s attribute \"%s\" lacks value"),
  ROW(MSG_ATTR_VALUE_BAD, "%s attribute \"%s\" has invalid value \"%s\""),
  ROW(MSG_TAG_GT_MISSING, "%s missing '>' for end of tag"),
  ROW(MSG_ATTR_NOT_STANDARD, "%s proprietary attribute \"%s\""),
  ROW(MSG_ATTR_VALUE_NOT_STANDARD, "%s proprietary attribute value \"%s\""),
  ROW(MSG_ATTR_REPEATED_DROPPED, "%s dropping value \"%s\" for repeated attribute \"%s\""),
  ROW(MSG_QUOTE_UNEXPECTED, "%s unexpected or duplicate quote mark"),
  ROW(MSG_QUOTE_TRAILING_MISSING, "%s attribute with missing trailing quote mark"),
  ROW(MSG_ID_NAME_DIFFER, "%s id and name attribute value mismatch"),
  ROW(MSG_URI_BACKSLASH, "%s URI reference contains backslash. Typo?"),
  ROW(MSG_URI_BACKSLASH_FIXED, "%s converting backslash in URI to slash"),
  ROW(MSG_URI_BADLY_ESCAPED, "%s improperly escaped URI reference"),
  ROW(MSG_URI_ESCAPED, "%s escaping malformed URI reference"),
  ROW(MSG_URI_NEWLINE, "%s discarding newline in URI reference"),
  ROW(MSG_ANCHOR_DUPLICATE, "%s anchor \"%s\" already defined"),
  ROW(MSG_ATTR_REPEATED_JOINED, "%s joining values of repeated attribute \"%s\""),
  ROW(MSG_EQUALS_UNEXPECTED, "%s unexpected '=', expected attribute name"),
  ROW(MSG_ATTR_VALUE_UPPERCASE, "%s attribute value \"%s\" must be lower case for XHTML"),
  ROW(MSG_ID_XML_SYNTAX, "%s ID \"%s\" uses XML ID syntax"),
  ROW(MSG_ATTR_NAME_INVALID, "%s attribute name \"%s\" (value=\"%s\") is invalid"),
  ROW(MSG_ATTR_VALUE_REPLACED, "%s attribute \"%s\" had invalid value \"%s\" and has been replaced"),
  ROW(MSG_ID_FROM_NAME_FAILED, "%s cannot copy name attribute to id"),
  ROW(MSG_EOF_IN_ATTRIBUTES, "%s end of file while parsing attributes"),
  // report_missing_attr
  ROW(MSG_ATTR_REQUIRED_MISSING, "%s lacks \"%s\" attribute"),
  // report_not_reopened
  ROW(MSG_FORMATTING_NOT_REOPENED, "too much inline formatting left open: not re-opening <%s> in new blocks"),
  // report_parse_error
  ROW(MSG_PARSE_ERROR, "%s"),
  // report_tag_warning, HTML5 documents
  ROW(MSG_TITLE_MISSING, "missing 'title' element"),
  ROW(MSG_ELEMENT_UNKNOWN_KEPT, "%s is not recognized, kept as it is"),
  // report_attr_problem, HTML5 documents
  ROW(MSG_ATTR_UNKNOWN, "%s unknown attribute \"%s\""),
  // report_obsolete
  ROW(MSG_ELEMENT_OBSOLETE, "%s is obsolete; %s"),
  ROW(MSG_ATTR_OBSOLETE, "%s attribute \"%s\" is obsolete; %s"),
  // report_access
  ROW(ACC_1_1_1_1, "[1.1.1.1]: <img> missing 'alt' text."),
  ROW(ACC_1_1_1_2, "[1.1.1.2]: suspicious 'alt' text (filename)."),
  ROW(ACC_1_1_1_3, "[1.1.1.3]: suspicious 'alt' text (file size)."),
  ROW(ACC_1_1_1_4, "[1.1.1.4]: suspicious 'alt' text (placeholder)."),
  ROW(ACC_1_1_1_10, "[1.1.1.10]: suspicious 'alt' text (too long)."),
  ROW(ACC_1_1_2_1, "[1.1.2.1]: <img> missing 'longdesc' and d-link."),
  ROW(ACC_1_1_2_2, "[1.1.2.2]: <img> missing d-link."),
  ROW(ACC_1_1_2_3, "[1.1.2.3]: <img> missing 'longdesc'."),
  ROW(ACC_1_1_3_1, "[1.1.3.1]: <img> (button) missing 'alt' text."),
  ROW(ACC_1_1_4_1, "[1.1.4.1]: <applet> missing alternate content."),
  ROW(ACC_1_1_5_1, "[1.1.5.1]: <object> missing alternate content."),
  ROW(ACC_1_1_6_1, "[1.1.6.1]: audio missing text transcript (wav)."),
  ROW(ACC_1_1_6_2, "[1.1.6.2]: audio missing text transcript (au)."),
  ROW(ACC_1_1_6_3, "[1.1.6.3]: audio missing text transcript (aiff)."),
  ROW(ACC_1_1_6_4, "[1.1.6.4]: audio missing text transcript (snd)."),
  ROW(ACC_1_1_6_5, "[1.1.6.5]: audio missing text transcript (ra)."),
  ROW(ACC_1_1_6_6, "[1.1.6.6]: audio missing text transcript (rm)."),
  ROW(ACC_1_1_8_1, "[1.1.8.1]: <frame> may require 'longdesc'."),
  ROW(ACC_1_1_9_1, "[1.1.9.1]: <area> missing 'alt' text."),
  ROW(ACC_1_1_10_1, "[1.1.10.1]: <script> missing <noscript> section."),
  ROW(ACC_1_1_12_1, "[1.1.12.1]: ascii art requires description."),
  ROW(ACC_1_2_1_1, "[1.2.1.1]: image map (server-side) requires text links."),
  ROW(ACC_1_4_1_1, "[1.4.1.1]: multimedia requires synchronized text equivalents."),
  ROW(ACC_1_4_1_2, "[1.4.1.2]: <video> missing captions <track>."),
  ROW(ACC_1_4_1_3, "[1.4.1.3]: <audio> missing captions <track>."),
  ROW(ACC_1_5_1_1, "[1.5.1.1]: image map (client-side) missing text links."),
  ROW(ACC_2_1_1_1, "[2.1.1.1]: ensure information not conveyed through color alone (image)."),
  ROW(ACC_2_1_1_2, "[2.1.1.2]: ensure information not conveyed through color alone (applet)."),
  ROW(ACC_2_1_1_3, "[2.1.1.3]: ensure information not conveyed through color alone (object)."),
  ROW(ACC_2_1_1_4, "[2.1.1.4]: ensure information not conveyed through color alone (script)."),
  ROW(ACC_2_1_1_5, "[2.1.1.5]: ensure information not conveyed through color alone (input)."),
  ROW(ACC_2_2_1_1, "[2.2.1.1]: poor color contrast (text)."),
  ROW(ACC_2_2_1_2, "[2.2.1.2]: poor color contrast (link)."),
  ROW(ACC_2_2_1_3, "[2.2.1.3]: poor color contrast (active link)."),
  ROW(ACC_2_2_1_4, "[2.2.1.4]: poor color contrast (visited link)."),
  ROW(ACC_3_2_1_1, "[3.2.1.1]: <doctype> missing."),
  ROW(ACC_3_3_1_1, "[3.3.1.1]: use style sheets to control presentation."),
  ROW(ACC_3_5_1_1, "[3.5.1.1]: headers improperly nested."),
  ROW(ACC_3_5_2_1, "[3.5.2.1]: potential header (bold)."),
  ROW(ACC_3_5_2_2, "[3.5.2.2]: potential header (italics)."),
  ROW(ACC_3_5_2_3, "[3.5.2.3]: potential header (underline)."),
  ROW(ACC_3_5_3_1, "[3.5.3.1]: header used to format text."),
  ROW(ACC_3_6_1_1, "[3.6.1.1]: list usage invalid <ul>."),
  ROW(ACC_3_6_1_2, "[3.6.1.2]: list usage invalid <ol>."),
  ROW(ACC_3_6_1_4, "[3.6.1.4]: list usage invalid <li>."),
  ROW(ACC_4_3_1_1, "[4.3.1.1]: language not identified."),
  ROW(ACC_4_3_1_2, "[4.3.1.2]: language attribute invalid."),
  ROW(ACC_5_1_2_1, "[5.1.2.1]: data <table> missing row/column headers (all)."),
  ROW(ACC_5_1_2_2, "[5.1.2.2]: data <table> missing row/column headers (1 col)."),
  ROW(ACC_5_1_2_3, "[5.1.2.3]: data <table> missing row/column headers (1 row)."),
  ROW(ACC_5_1_2_4, "[5.1.2.4]: <th> missing 'scope' (row and column headers)."),
  ROW(ACC_5_2_1_1, "[5.2.1.1]: data <table> may require markup (column headers)."),
  ROW(ACC_5_2_1_2, "[5.2.1.2]: data <table> may require markup (row headers)."),
  ROW(ACC_5_3_1_1, "[5.3.1.1]: verify layout tables linearize properly."),
  ROW(ACC_5_4_1_1, "[5.4.1.1]: invalid markup used in layout <table>."),
  ROW(ACC_5_5_1_1, "[5.5.1.1]: <table> missing summary."),
  ROW(ACC_5_5_1_2, "[5.5.1.2]: <table> summary invalid (null)."),
  ROW(ACC_5_5_1_3, "[5.5.1.3]: <table> summary invalid (spaces)."),
  ROW(ACC_5_5_1_6, "[5.5.1.6]: <table> summary invalid (placeholder text)."),
  ROW(ACC_5_5_2_1, "[5.5.2.1]: <table> missing <caption>."),
  ROW(ACC_5_6_1_1, "[5.6.1.1]: <table> may require header abbreviations."),
  ROW(ACC_5_6_1_2, "[5.6.1.2]: <table> header abbreviations invalid (null)."),
  ROW(ACC_5_6_1_3, "[5.6.1.3]: <table> header abbreviations invalid (spaces)."),
  ROW(ACC_6_1_1_1, "[6.1.1.1]: style sheets require testing (link)."),
  ROW(ACC_6_1_1_2, "[6.1.1.2]: style sheets require testing (style element)."),
  ROW(ACC_6_1_1_3, "[6.1.1.3]: style sheets require testing (style attribute)."),
  ROW(ACC_6_2_1_1, "[6.2.1.1]: <frame> source invalid."),
  ROW(ACC_6_2_2_1, "[6.2.2.1]: text equivalents require updating (applet)."),
  ROW(ACC_6_2_2_2, "[6.2.2.2]: text equivalents require updating (script)."),
  ROW(ACC_6_2_2_3, "[6.2.2.3]: text equivalents require updating (object)."),
  ROW(ACC_6_3_1_1, "[6.3.1.1]: programmatic objects require testing (script)."),
  ROW(ACC_6_3_1_2, "[6.3.1.2]: programmatic objects require testing (object)."),
  ROW(ACC_6_3_1_3, "[6.3.1.3]: programmatic objects require testing (embed)."),
  ROW(ACC_6_3_1_4, "[6.3.1.4]: programmatic objects require testing (applet)."),
  ROW(ACC_6_5_1_1, "[6.5.1.1]: <frameset> missing <noframes> section."),
  ROW(ACC_6_5_1_2, "[6.5.1.2]: <noframes> section invalid (no value)."),
  ROW(ACC_6_5_1_3, "[6.5.1.3]: <noframes> section invalid (content)."),
  ROW(ACC_6_5_1_4, "[6.5.1.4]: <noframes> section invalid (link)."),
  ROW(ACC_7_1_1_1, "[7.1.1.1]: remove flicker (script)."),
  ROW(ACC_7_1_1_2, "[7.1.1.2]: remove flicker (object)."),
  ROW(ACC_7_1_1_3, "[7.1.1.3]: remove flicker (embed)."),
  ROW(ACC_7_1_1_4, "[7.1.1.4]: remove flicker (applet)."),
  ROW(ACC_7_1_1_5, "[7.1.1.5]: remove flicker (animated gif)."),
  ROW(ACC_7_2_1_1, "[7.2.1.1]: remove blink/marquee."),
  ROW(ACC_7_4_1_1, "[7.4.1.1]: remove auto-refresh."),
  ROW(ACC_7_5_1_1, "[7.5.1.1]: remove auto-redirect."),
  ROW(ACC_8_1_1_1, "[8.1.1.1]: ensure programmatic objects are accessible (script)."),
  ROW(ACC_8_1_1_2, "[8.1.1.2]: ensure programmatic objects are accessible (object)."),
  ROW(ACC_8_1_1_3, "[8.1.1.3]: ensure programmatic objects are accessible (applet)."),
  ROW(ACC_8_1_1_4, "[8.1.1.4]: ensure programmatic objects are accessible (embed)."),
  ROW(ACC_9_1_1_1, "[9.1.1.1]: image map (server-side) requires conversion."),
  ROW(ACC_9_3_1_1, "[9.3.1.1]: <script> not keyboard accessible (onMouseDown)."),
  ROW(ACC_9_3_1_2, "[9.3.1.2]: <script> not keyboard accessible (onMouseUp)."),
  ROW(ACC_9_3_1_3, "[9.3.1.3]: <script> not keyboard accessible (onClick)."),
  ROW(ACC_9_3_1_4, "[9.3.1.4]: <script> not keyboard accessible (onMouseOver)."),
  ROW(ACC_9_3_1_5, "[9.3.1.5]: <script> not keyboard accessible (onMouseOut)."),
  ROW(ACC_9_3_1_6, "[9.3.1.6]: <script> not keyboard accessible (onMouseMove)."),
  ROW(ACC_10_1_1_1, "[10.1.1.1]: new windows require warning (_new)."),
  ROW(ACC_10_1_1_2, "[10.1.1.2]: new windows require warning (_blank)."),
  ROW(ACC_11_2_1_1, "[11.2.1.1]: replace deprecated html <applet>."),
  ROW(ACC_11_2_1_2, "[11.2.1.2]: replace deprecated html <basefont>."),
  ROW(ACC_11_2_1_3, "[11.2.1.3]: replace deprecated html <center>."),
  ROW(ACC_11_2_1_4, "[11.2.1.4]: replace deprecated html <dir>."),
  ROW(ACC_11_2_1_5, "[11.2.1.5]: replace deprecated html <font>."),
  ROW(ACC_11_2_1_6, "[11.2.1.6]: replace deprecated html <isindex>."),
  ROW(ACC_11_2_1_7, "[11.2.1.7]: replace deprecated html <menu>."),
  ROW(ACC_11_2_1_8, "[11.2.1.8]: replace deprecated html <s>."),
  ROW(ACC_11_2_1_9, "[11.2.1.9]: replace deprecated html <strike>."),
  ROW(ACC_11_2_1_10, "[11.2.1.10]: replace deprecated html <u>."),
  ROW(ACC_12_1_1_1, "[12.1.1.1]: <frame> missing title."),
  ROW(ACC_12_1_1_2, "[12.1.1.2]: <frame> title invalid (null)."),
  ROW(ACC_12_1_1_3, "[12.1.1.3]: <frame> title invalid (spaces)."),
  ROW(ACC_12_1_1_4, "[12.1.1.4]: <iframe> missing title."),
  ROW(ACC_12_1_1_5, "[12.1.1.5]: <iframe> title invalid (spaces)."),
  ROW(ACC_12_3_1_1, "[12.3.1.1]: <main> landmark missing."),
  ROW(ACC_12_4_1_1, "[12.4.1.1]: associate labels explicitly with form controls."),
  ROW(ACC_12_4_1_2, "[12.4.1.2]: associate labels explicitly with form controls (for)."),
  ROW(ACC_12_4_1_3, "[12.4.1.3]: associate labels explicitly with form controls (id)."),
  ROW(ACC_12_4_1_4, "[12.4.1.4]: form control missing label."),
  ROW(ACC_13_1_1_1, "[13.1.1.1]: link text not meaningful."),
  ROW(ACC_13_1_1_2, "[13.1.1.2]: link text missing."),
  ROW(ACC_13_1_1_3, "[13.1.1.3]: link text too long."),
  ROW(ACC_13_1_1_4, "[13.1.1.4]: link text not meaningful (click here)."),
  ROW(ACC_13_2_1_1, "[13.2.1.1]: Metadata missing."),
  ROW(ACC_13_2_1_2, "[13.2.1.2]: Metadata missing (link element)."),
  ROW(ACC_13_2_1_3, "[13.2.1.3]: Metadata missing (redirect/auto-refresh)."),
  ROW(ACC_13_10_1_1, "[13.10.1.1]: skip over ascii art."),
  // emit_doctype_info
  ROW(MSG_DOCTYPE_GIVEN, "Doctype given is \"%s\""),
  ROW(MSG_CONTENT_LOOKS_LIKE, "Document content looks like %s"),
  ROW(MSG_NO_SYSTEM_IDENTIFIER, "No system identifier in emitted doctype"),
  // report_unknown_option, report_bad_option_value, report_cannot_open, report_file_problem
  ROW(MSG_UNKNOWN_OPTION, "unknown option: %s"),
  ROW(MSG_BAD_OPTION_VALUE, "missing or malformed argument for option: %s"),
  ROW(MSG_CANNOT_OPEN, "Can't open \"%s\"\n"),
  ROW(MSG_CANNOT_WRITE, "Can't write \"%s\"\n"),
  // report_unknown_switch_letter
  ROW(MSG_UNKNOWN_SWITCH_LETTER, "HTML Velk: unknown option: %c"),
  // report_file_problem
  ROW(MSG_CONFIG_NOT_REGULAR, "Can't read \"%s\": a configuration file must be a regular file\n"),
  ROW(MSG_CONFIG_TOO_LARGE, "Can't read \"%s\": a configuration file is at most 1 MB\n"),
  ROW(MSG_CONFIG_HOLDS_NUL, "Can't read \"%s\": a configuration file holds no NUL bytes\n"),
  ROW(MSG_ERROR_FILE_IS_READ, "Can't use \"%s\" as the error file: this run reads it\n"),
  ROW(MSG_OUTPUT_FILE_IS_READ, "Can't use \"%s\" as the output file: this run reads it\n"),
  ROW(MSG_NOT_WRITABLE, "Can't write back \"%s\": permission denied\n"),
  ROW(MSG_OWNER_NOT_KEPT, "Can't write back \"%s\": its owner and group cannot be kept\n"),
  // report_document_too_large
  ROW(MSG_DOCUMENT_TOO_LARGE, "Document too large: its text passes 4 GiB\n"),
};
// clang-format on

#undef ROW

// Ties the table to the row count published in the header, so adding or removing a row without
// changing kMessageRowCount stops the build. The array takes its length from its initializer, so
// nothing else would notice the difference. The check compares counts and nothing more: dropping
// one row while repeating another still gives 223 and compiles. That case is left to the unit
// test, which collects the codes in a set.
static_assert(std::size(kMessageTable) == kMessageRowCount);

// One more than the greatest code in the table, which makes it the length an array needs to be
// indexed directly by code: a greatest code of 1131 would need 1132 slots, 0 to 1131. The lambda
// is called on the spot and its result initializes a constexpr variable, so the compiler works it
// out and nothing runs at startup. Adding a row with a higher code raises the limit by itself;
// there is no separate number to keep in step.
constexpr int kCodeLimit = [] {
  int limit = 0;
  // The scan has to visit every row because the table is grouped by reporter and not sorted by
  // code. The last row, MSG_DOCUMENT_TOO_LARGE, has code 216, while the accessibility rows above
  // it have codes past 1000. Taking the limit from the last row would give 217 and leave those
  // accessibility codes outside the lookup array.
  for (const MessageDef& row : kMessageTable) {
    // Adding 1 turns the enumerator into an int, which std::max needs here because it deduces one
    // type from both of its arguments. The 1 is added before the comparison, so limit is at each
    // step one past the greatest code seen so far: after codes 1, 2 and 76 it is 77, and a
    // following code 6 leaves it there. Starting from 0 means that a negative code could not lower
    // it.
    limit = std::max(limit, row.code + 1);
  }
  return limit;
}();

// The row of each code, or -1. Every message is looked up, shown or not, and a large
// document counts hundreds of thousands of them: one step instead of a scan of the rows.
// Filled from the last row up, so a code with two rows finds the first.
constexpr auto kRowOfCode = [] {
  // Indexed by code, with a row index as the value. An int16_t holds indexes up to 32767, far
  // above the 222 of the last row, and keeps the array at two bytes for each possible code, which
  // matters because the codes have wide gaps and many slots stay unused. An int8_t would be too
  // narrow, as it ends at 127.
  std::array<int16_t, kCodeLimit> rows{};
  // This has to come before the rows are entered. The braces above set each slot to 0, and 0 is a
  // real row index, that of MSG_ENTITY_NO_SEMICOLON. Without the fill, a code that has no row
  // would be answered with that entity text instead of null. A negative value cannot be a row
  // index, so -1 marks the gaps.
  rows.fill(-1);
  // Counts down with an unsigned index. The condition compares i with 0 and then lowers it, so
  // with 223 rows the body sees 222 first and 0 last. When i is 0 at the test, the loop ends
  // before the body can use the wrapped value. A condition of i >= 0 would hold for every value of
  // an unsigned type and the loop would run off the table.
  for (size_t i = std::size(kMessageTable); i-- > 0;) {
    // A later write replaces an earlier one. If rows 40 and 11 had the same code, the slot would
    // receive 40 first and then 11, and 11 would stay. For the rows as they stand, the first row
    // has code 1, so slot 1 holds 0, and MSG_END_TAG_MISSING has code 6 in row 11, so slot 6 holds
    // 11. Because this is evaluated at compile time, a negative code, which would index outside
    // the array, is a build error and not a stray write.
    rows[kMessageTable[i].code] = static_cast<int16_t>(i);
  }
  return rows;
}();

}  // namespace

// Gives read access to the whole table for callers that go through all rows, as the unit tests do.
// The span owns nothing and copies nothing: it points at an array with static storage, so the
// span, the rows and the strings they point to stay valid for the whole run. The elements are
// const, so a caller cannot alter a format text for others. To find the text of one code,
// message_format needs a single step where a walk over this span would need a search.
std::span<const MessageDef> message_table() {
  // The array converts to a span that takes its length from the array's type, so the length
  // follows the table and no count is passed that could differ from it.
  return kMessageTable;
}

// Finds the text in two steps, from code to row index and from row index to format. The pointer
// refers to a string literal, so the caller must not free it and may keep it. The caller must test
// for null before handing the result to a printf-style function. It must also supply arguments
// that fit the text, which differ by code: MSG_UNKNOWN_SWITCH_LETTER takes a character through %c,
// MSG_ATTR_VALUE_BAD takes three strings, and MSG_NO_DOCTYPE takes none. The compiler cannot check
// this for a format chosen at run time.
const char* message_format(MessageCode code) {
  // The order of the tests matters: both range checks must come before the array is read, and ||
  // stops at the first one that is true. Code -1 ends at the first test and 100000 at the second.
  // Code 1006 is inside the range but has no row, so it reaches the third test and finds -1 there.
  // The upper check uses >= because the last valid index is kCodeLimit - 1.
  if (code < 0 || code >= kCodeLimit || kRowOfCode[code] < 0) {
    // A code outside the array and a code in a gap between rows get the same answer, so a caller
    // has one condition to handle. Null also stays distinct from a real text, as each row has a
    // format that is not null.
    return nullptr;
  }
  // The slot is known to hold a row index of 0 or more here, because the test above has already
  // turned away -1. For code 6 the slot holds 11, and row 11 supplies "missing </%s>".
  return kMessageTable[kRowOfCode[code]].format;
}

}  // namespace velk
