// The value checks of the attribute table: each checks one attribute value, reports what
// is wrong and repairs it where the options allow.
#include <initializer_list>
#include <string>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/attribute_table.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/io/strings.h"
#include "lib/io/utf8.h"
#include "lib/tree/char_classes.h"
#include "lib/tree/node.h"
#include "lib/report/reporter.h"

namespace velk {

namespace {

// clang-format off
// name, code
constexpr ColorName kColorTable[] = {
    {"black",   "#000000"},
    {"green",   "#008000"},
    {"silver",  "#C0C0C0"},
    {"lime",    "#00FF00"},
    {"gray",    "#808080"},
    {"olive",   "#808000"},
    {"white",   "#FFFFFF"},
    {"yellow",  "#FFFF00"},
    {"maroon",  "#800000"},
    {"navy",    "#000080"},
    {"red",     "#FF0000"},
    {"blue",    "#0000FF"},
    {"purple",  "#800080"},
    {"teal",    "#008080"},
    {"fuchsia", "#FF00FF"},
    {"aqua",    "#00FFFF"},
};
// clang-format on

using WordList = std::initializer_list<const char*>;

// The range tests do not depend on the locale, and a byte above 127 is neither letter nor digit,
// whether char is signed or not.
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

bool equals_nocase(const char* value, const char* word) {
  return cstr_compare_nocase(value, word) == 0;
}

bool in_list(const char* value, WordList words) {
  for (const char* word : words) {
    if (equals_nocase(value, word)) {
      return true;
    }
  }
  return false;
}

// An element without a definition gives TAG_UNKNOWN, so callers can compare ids without testing
// element_def themselves.
uint32_t element_id(const Node* node) {
  return node->element_def != nullptr ? node->element_def->id : TAG_UNKNOWN;
}

uint32_t attr_id(const Attribute* attr) {
  return attr->attr_def != nullptr ? attr->attr_def->id : ATTR_UNKNOWN;
}

// With no document state the answer is false, and values are then judged by the HTML rules.
bool xhtml_doctype_seen(const DocContext* doc) {
  return doc->document != nullptr && doc->document->xhtml_doctype_seen;
}

void report_lacks_value(DocContext* doc, Node* element, Attribute* attr) {
  report_attr_problem(doc, element, attr, MSG_ATTR_NO_VALUE);
}

void report_invalid(DocContext* doc, Node* element, Attribute* attr) {
  report_attr_problem(doc, element, attr, MSG_ATTR_VALUE_BAD);
}

// XHTML wants enumerated values in lower case; lower-literals asks for it in HTML too.
void enforce_value_case(DocContext* doc, Node* element, Attribute* attr) {
  // The value must not be null here; each caller tests that first.
  bool has_upper = false;
  for (const char* p = attr->attr_value; *p != '\0'; ++p) {
    has_upper = has_upper || (*p >= 'A' && *p <= 'Z');
  }
  if (!has_upper) {
    return;
  }
  bool xhtml = xhtml_doctype_seen(doc);
  if (xhtml) {
    report_attr_problem(doc, element, attr, MSG_ATTR_VALUE_UPPERCASE);
  }
  // In XHTML the value is both reported and lowered. In HTML the option lowers it without a
  // report, and without the option the capitals stay.
  if (xhtml || option_get_bool(doc, OPT_LOWER_LITERALS)) {
    cstr_to_lower(attr->attr_value);
  }
}

void validate_enumeration(DocContext* doc, Node* element, Attribute* attr, WordList words) {
  if (attr->attr_value == nullptr) {
    report_lacks_value(doc, element, attr);
    return;
  }
  enforce_value_case(doc, element, attr);
  // The match ignores case, so "POST" is valid for a method even when enforce_value_case left it
  // in capitals.
  if (!in_list(attr->attr_value, words)) {
    report_invalid(doc, element, attr);
  }
}

// Covers controls and the space (below 33), DEL and bytes of non-ASCII characters (above 126), and
// angle brackets. The percent sign is not included, so "a%20b" is not escaped a second time.
bool needs_uri_escape(unsigned char c) { return c < 33 || c > 126 || c == '<' || c == '>'; }

std::string escaped_uri(const char* value) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char* p = value; *p != '\0'; ++p) {
    // Unsigned, so that a byte such as 0xC3 counts as 195 and not as a negative number, which
    // would give a bad index into the hex digits.
    auto c = static_cast<unsigned char>(*p);
    if (needs_uri_escape(c)) {
      // The upper four bits give the first digit and the lower four the second: a space is 0x20
      // and becomes "%20".
      escaped += '%';
      escaped += kHexDigits[c >> 4];
      escaped += kHexDigits[c & 0xf];
    } else {
      escaped += static_cast<char>(c);
    }
  }
  return escaped;
}

}  // namespace

void validate_uri(DocContext* doc, Node* element, Attribute* attr) {
  if (attr->attr_value == nullptr) {
    report_lacks_value(doc, element, attr);
    return;
  }
  bool fix_backslash = option_get_bool(doc, OPT_FIX_BACKSLASH);
  bool fix_uri = option_get_bool(doc, OPT_FIX_URI);
  int backslashes = 0;
  int to_escape = 0;
  // Backslashes are counted apart from the characters to escape. Replacing one by a slash keeps
  // the length, so it can be done in place during the scan.
  for (char* p = attr->attr_value; *p != '\0'; ++p) {
    if (*p == '\\') {
      ++backslashes;
      if (fix_backslash) {
        *p = '/';
      }
    } else if (needs_uri_escape(static_cast<unsigned char>(*p))) {
      ++to_escape;
    }
  }
  // Escaping waits until the scan is over because it replaces the whole value: each escaped byte
  // grows from one character to three. Both repairs precede the reports, which therefore receive
  // the attribute with its new value.
  if (fix_uri && to_escape > 0) {
    replace_attribute_value(attr, escaped_uri(attr->attr_value).c_str());
  }
  if (backslashes > 0) {
    report_attr_problem(doc, element, attr,
                        fix_backslash ? MSG_URI_BACKSLASH_FIXED : MSG_URI_BACKSLASH);
  }
  if (to_escape > 0) {
    report_attr_problem(doc, element, attr, fix_uri ? MSG_URI_ESCAPED : MSG_URI_BADLY_ESCAPED);
    doc->char_help |= HELP_URI;
  }
}

void validate_action(DocContext* doc, Node* element, Attribute* attr) {
  // A form without a target URI submits to its own document, so no value is fine.
  if (attr->attr_value != nullptr) {
    validate_uri(doc, element, attr);
  }
}

void validate_script(DocContext*, Node*, Attribute*) {}

void validate_name(DocContext* doc, Node* element, Attribute* attr) {
  if (attr->attr_value == nullptr) {
    report_lacks_value(doc, element, attr);
    return;
  }
  // Elements that take no anchor leave here, so their names are neither registered nor compared
  // with those of other elements.
  if (!element_takes_anchor(element)) {
    return;
  }
  if (option_get_bool(doc, OPT_OUTPUT_XML) && !is_xml_name_text(attr->attr_value)) {
    report_invalid(doc, element, attr);
  }
  Node* owner = anchor_owner(doc, attr->attr_value);
  // The element may already own this anchor, for example through an id with the same text; that is
  // not a duplicate.
  if (owner == nullptr || owner == element) {
    register_anchor(doc, attr->attr_value, element);
  } else {
    report_attr_problem(doc, element, attr, MSG_ANCHOR_DUPLICATE);
  }
}

void validate_id(DocContext* doc, Node* element, Attribute* attr) {
  if (attr->attr_value == nullptr) {
    report_lacks_value(doc, element, attr);
    return;
  }
  // HTML syntax is tried first. An id such as "_x" fails it for lack of a leading letter, but is a
  // valid XML name, so an XHTML document gets the more exact message. A badly formed id is still
  // compared and registered below.
  if (!is_html_id(attr->attr_value)) {
    if (xhtml_doctype_seen(doc) && is_xml_id(attr->attr_value)) {
      report_attr_problem(doc, element, attr, MSG_ID_XML_SYNTAX);
    } else {
      report_invalid(doc, element, attr);
    }
  }
  Node* owner = anchor_owner(doc, attr->attr_value);
  if (owner != nullptr && owner != element) {
    report_attr_problem(doc, element, attr, MSG_ANCHOR_DUPLICATE);
  } else {
    register_anchor(doc, attr->attr_value, element);
  }
}

// A missing value is fine, as in a bare "checked". A value that is present is not compared with
// any word; only its case is settled.
void validate_boolean(DocContext* doc, Node* element, Attribute* attr) {
  if (attr->attr_value != nullptr) {
    enforce_value_case(doc, element, attr);
  }
}

void validate_align(DocContext* doc, Node* element, Attribute* attr) {
  // Images and objects align like text on a line.
  if (has_content_flag(element, CONTENT_IMAGE_LIKE)) {
    validate_valign(doc, element, attr);
    return;
  }
  if (attr->attr_value == nullptr) {
    report_lacks_value(doc, element, attr);
    return;
  }
  enforce_value_case(doc, element, attr);
  if (element_id(element) == TAG_CAPTION) {
    return;  // the caption's own check judges its placement values
  }
  const char* value = attr->attr_value;
  if (in_list(value, {"left", "right", "center", "justify"})) {
    return;
  }
  // "char" is accepted only on table parts and cells; on other elements it falls through to the
  // report.
  if (equals_nocase(value, "char") && has_content_flag(element, CONTENT_TABLE_PART | CONTENT_CELL)) {
    return;
  }
  report_invalid(doc, element, attr);
}

void validate_valign(DocContext* doc, Node* element, Attribute* attr) {
  if (attr->attr_value == nullptr) {
    report_lacks_value(doc, element, attr);
    return;
  }
  enforce_value_case(doc, element, attr);
  const char* value = attr->attr_value;
  if (in_list(value, {"top", "middle", "bottom", "baseline"})) {
    return;
  }
  // Valid only for image-like elements, whose align attribute arrives here through validate_align.
  if (in_list(value, {"left", "right"})) {
    if (!has_content_flag(element, CONTENT_IMAGE_LIKE)) {
      report_invalid(doc, element, attr);
    }
    return;
  }
  if (in_list(value, {"texttop", "absmiddle", "absbottom", "textbottom"})) {
    // These four values are browser extensions, so they narrow the document's versions to the
    // proprietary ones and get a message of their own.
    restrict_versions(doc, DT_ALL_PROPRIETARY);
    report_attr_problem(doc, element, attr, MSG_ATTR_VALUE_NOT_STANDARD);
    return;
  }
  report_invalid(doc, element, attr);
}

void validate_length(DocContext* doc, Node* element, Attribute* attr) {
  if (attr->attr_value == nullptr) {
    report_lacks_value(doc, element, attr);
    return;
  }
  // Column widths may also be relative ("2*"), so they are left alone.
  uint32_t id = element_id(element);
  if (attr_id(attr) == ATTR_WIDTH && (id == TAG_COL || id == TAG_COLGROUP)) {
    return;
  }
  const char* value = attr->attr_value;
  // Requiring a digit first also refuses an empty value, whose first character is the terminator.
  // "50" and "50%" pass, while "%50", "-5" and "5.5" are reported.
  bool valid = is_ascii_digit(value[0]);
  for (const char* p = value; valid && *p != '\0'; ++p) {
    valid = is_ascii_digit(*p) || (p != value && *p == '%');
  }
  if (!valid) {
    report_invalid(doc, element, attr);
  }
}

void validate_target(DocContext* doc, Node* element, Attribute* attr) {
  if (attr->attr_value == nullptr) {
    report_lacks_value(doc, element, attr);
    return;
  }
  const char* value = attr->attr_value;
  // A frame name has to begin with a letter; one that begins with an underscore must be a reserved
  // word, so "_new" is reported.
  if (is_ascii_letter(value[0]) || in_list(value, {"_blank", "_self", "_parent", "_top"})) {
    return;
  }
  report_invalid(doc, element, attr);
}

void validate_method(DocContext* doc, Node* element, Attribute* attr) {
  validate_enumeration(doc, element, attr, {"get", "post"});
}

void validate_clear(DocContext* doc, Node* element, Attribute* attr) {
  if (attr->attr_value == nullptr) {
    report_lacks_value(doc, element, attr);
    // The missing value is filled in after the report, so that the report still sees the attribute
    // without one.
    replace_attribute_value(attr, "none");
    return;
  }
  enforce_value_case(doc, element, attr);
  if (!in_list(attr->attr_value, {"none", "left", "right", "all"})) {
    report_invalid(doc, element, attr);
  }
}

void validate_shape(DocContext* doc, Node* element, Attribute* attr) {
  validate_enumeration(doc, element, attr, {"rect", "default", "circle", "poly"});
}

void validate_scope(DocContext* doc, Node* element, Attribute* attr) {
  validate_enumeration(doc, element, attr, {"row", "rowgroup", "col", "colgroup"});
}

void validate_number(DocContext* doc, Node* element, Attribute* attr) {
  if (attr->attr_value == nullptr) {
    report_lacks_value(doc, element, attr);
    return;
  }
  // Frameset rows and cols are lists of lengths, not numbers.
  uint32_t id = attr_id(attr);
  if ((id == ATTR_ROWS || id == ATTR_COLS) && element_id(element) == TAG_FRAMESET) {
    return;
  }
  const char* p = attr->attr_value;
  // Font sizes may be relative to the base font size.
  if (element_id(element) == TAG_FONT && (*p == '+' || *p == '-')) {
    ++p;
  }
  // A size of "+1" passes on a font element because its sign was skipped above; on another element
  // the sign itself is reported.
  for (; *p != '\0'; ++p) {
    if (!is_ascii_digit(*p)) {
      report_invalid(doc, element, attr);
      return;
    }
  }
}

void validate_color(DocContext* doc, Node* element, Attribute* attr) {
  if (attr->attr_value == nullptr) {
    report_lacks_value(doc, element, attr);
    return;
  }
  const char* value = attr->attr_value;
  bool hex = value[0] == '#' && is_hex_color(value + 1);
  // Six hex digits without the hash, as in "ff0000", are repaired whatever the options say.
  if (!hex && is_hex_color(value)) {
    // The report names the value as written, before the repair.
    report_attr_problem(doc, element, attr, MSG_ATTR_VALUE_REPLACED);
    replace_attribute_value(attr, (std::string("#") + value).c_str());
    // Skips the name search below. `value` points to the text from before the replacement, so from
    // here on only attr_value may be read.
    hex = true;
  }
  if (!hex) {
    bool named = false;
    for (const ColorName& color : kColorTable) {
      named = named || equals_nocase(value, color.name);
    }
    if (!named) {
      report_invalid(doc, element, attr);
      return;
    }
  }
  // With the option on, "#ff0000" matches the table's "#FF0000" and becomes "red"; a code that is
  // not in the table stays.
  if (hex && option_get_bool(doc, OPT_REPLACE_COLOR)) {
    for (const ColorName& color : kColorTable) {
      if (equals_nocase(attr->attr_value, color.code)) {
        replace_attribute_value(attr, color.name);
        break;
      }
    }
  }
  // Here the value is either a code with its hash or a name from the table. Codes end up in upper
  // case and names in lower case, whatever enforce_value_case would do.
  if (attr->attr_value[0] == '#') {
    cstr_to_upper(attr->attr_value);
  } else {
    cstr_to_lower(attr->attr_value);
  }
}

void validate_valuetype(DocContext* doc, Node* element, Attribute* attr) {
  validate_enumeration(doc, element, attr, {"data", "object", "ref"});
}

void validate_scrolling(DocContext* doc, Node* element, Attribute* attr) {
  validate_enumeration(doc, element, attr, {"no", "auto", "yes"});
}

void validate_dir(DocContext* doc, Node* element, Attribute* attr) {
  validate_enumeration(doc, element, attr, {"rtl", "ltr"});
}

// A value that is present is not judged, and a missing one on xml:lang gives no report.
void validate_lang(DocContext* doc, Node* element, Attribute* attr) {
  // The accessibility checker reports a missing language in its own terms.
  if (attr->attr_value == nullptr && attr_id(attr) != ATTR_XML_LANG &&
      option_get(doc, OPT_ACCESSIBILITY_CHECK) == 0) {
    report_lacks_value(doc, element, attr);
  }
}

void validate_type(DocContext* doc, Node* element, Attribute* attr) {
  switch (element_id(element)) {
    case TAG_INPUT:
      validate_enumeration(doc, element, attr,
                           {"text", "password", "checkbox", "radio", "submit", "reset", "file",
                            "hidden", "image", "button"});
      return;
    case TAG_BUTTON: validate_enumeration(doc, element, attr, {"button", "submit", "reset"}); return;
    case TAG_UL: validate_enumeration(doc, element, attr, {"disc", "square", "circle"}); return;
    default: break;
  }
  uint32_t id = element_id(element);
  // On other elements the type is not one of a few fixed words, so it is left alone.
  if (id != TAG_OL && id != TAG_LI) {
    return;
  }
  if (attr->attr_value == nullptr) {
    report_lacks_value(doc, element, attr);
    return;
  }
  // Numbering styles differ by case ("a" and "A"), so their case is kept.
  if (id == TAG_LI && in_list(attr->attr_value, {"disc", "square", "circle"})) {
    enforce_value_case(doc, element, attr);
  } else if (!in_list(attr->attr_value, {"1", "a", "i"})) {
    // in_list ignores case, so three words cover the styles 1, a, A, i and I. A bullet word such
    // as "disc" is reported here on an ol.
    report_invalid(doc, element, attr);
  }
}

bool is_html_id(const char* value) {
  // Also refuses an empty value. The value must not be null.
  if (!is_ascii_letter(value[0])) {
    return false;
  }
  for (const char* p = value + 1; *p != '\0'; ++p) {
    char c = *p;
    if (!is_ascii_letter(c) && !is_ascii_digit(c) && c != '.' && c != '-' && c != '_' &&
        c != ':') {
      return false;
    }
  }
  return true;
}

bool is_xml_id(const char* value) { return is_xml_name(value); }

// The first character has no rule of its own, so "1a" passes here although is_html_id refuses it.
bool is_xml_name_text(const char* value) {
  for (const char* p = value; *p != '\0'; ++p) {
    int ch = 0;
    // The loop's own ++p moves one byte further, so this step fits a result that counts only the
    // bytes after the first.
    p += utf8_read_char(p, &ch);
    if (!xml_name_char(ch)) {
      return false;
    }
  }
  return true;
}

bool is_hex_color(const char* value) {
  int count = 0;
  for (const char* p = value; *p != '\0'; ++p, ++count) {
    char c = *p;
    bool hex = is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    // Stops at a seventh character, while the test after the loop refuses fewer than six, so the
    // short form "fff" is not accepted.
    if (!hex || count == 6) {
      return false;
    }
  }
  return count == 6;
}

// The span refers to the constant table and stays valid for the whole run.
std::span<const ColorName> color_table() { return kColorTable; }

}  // namespace velk
