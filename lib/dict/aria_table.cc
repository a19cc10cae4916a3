// The ARIA 1.2 states and properties with their value types, and the roles it defines
// that a page may use (the abstract roles are not among them).
#include "lib/dict/html5_attributes.h"

namespace velk {
namespace {

// Holds two constant tables, the aria- attributes and the role names, and hands them out as spans.
// An attribute row pairs a check function, picked through the short aliases here, with the words
// that check needs: KEY and LIST rows carry a string of keywords separated by bars, and the other
// rows carry null there. No value is checked in this code; it only describes what to check. Both
// tables are in alphabetical order.
constexpr Html5ValueCheck KEY = html5_keyword_value;
constexpr Html5ValueCheck INT = html5_integer_value;
// Used for aria-valuemax, aria-valuemin and aria-valuenow, whose values may be fractions such as
// 0.5; counts, positions, spans and levels use INT.
constexpr Html5ValueCheck NUM = html5_number_value;
// For an attribute that points to one element, such as aria-activedescendant. Where the value may
// name several elements, as in aria-labelledby, the row uses IDS.
constexpr Html5ValueCheck ID = html5_id_value;
constexpr Html5ValueCheck IDS = html5_id_list_value;
// For attributes that may hold several of the row's keywords at once: "additions text" is a valid
// aria-relevant value, although the row lists the two words separately.
constexpr Html5ValueCheck LIST = html5_keyword_list_value;
// Marks free text such as aria-label. The alias is a null pointer, so code that walks the table
// must test the check before calling it.
constexpr Html5ValueCheck ANY = nullptr;

// For states that are either on or off. The word "undefined" is not among the keywords, so an
// attribute that accepts it needs the next string instead.
constexpr const char* kTrueFalse = "true|false";
// Here "undefined" is a keyword that a page may write out. It says that the state does not apply,
// which differs from "false": aria-expanded="false" describes something that can be opened.
constexpr const char* kTrueFalseUndefined = "true|false|undefined";
// Shared by aria-checked and aria-pressed; "mixed" is for a control that stands for several
// others, of which only some are on.
constexpr const char* kTristate = "true|false|mixed|undefined";

// clang-format off
// element (always null), name, value check, keywords, advice for an obsolete one
constexpr Html5AttributeDef kAriaAttributes[] = {
    {nullptr, "aria-activedescendant", ID,   nullptr, nullptr},
    {nullptr, "aria-atomic",           KEY,  kTrueFalse, nullptr},
    {nullptr, "aria-autocomplete",     KEY,  "inline|list|both|none", nullptr},
    {nullptr, "aria-busy",             KEY,  kTrueFalse, nullptr},
    {nullptr, "aria-checked",          KEY,  kTristate, nullptr},
    {nullptr, "aria-colcount",         INT,  nullptr, nullptr},
    {nullptr, "aria-colindex",         INT,  nullptr, nullptr},
    {nullptr, "aria-colspan",          INT,  nullptr, nullptr},
    {nullptr, "aria-controls",         IDS,  nullptr, nullptr},
    {nullptr, "aria-current",          KEY,  "page|step|location|date|time|true|false", nullptr},
    {nullptr, "aria-describedby",      IDS,  nullptr, nullptr},
    {nullptr, "aria-details",          ID,   nullptr, nullptr},
    {nullptr, "aria-disabled",         KEY,  kTrueFalse, nullptr},
    {nullptr, "aria-dropeffect",       LIST, "copy|execute|link|move|none|popup", nullptr},
    {nullptr, "aria-errormessage",     ID,   nullptr, nullptr},
    {nullptr, "aria-expanded",         KEY,  kTrueFalseUndefined, nullptr},
    {nullptr, "aria-flowto",           IDS,  nullptr, nullptr},
    {nullptr, "aria-grabbed",          KEY,  kTrueFalseUndefined, nullptr},
    {nullptr, "aria-haspopup",         KEY,  "false|true|menu|listbox|tree|grid|dialog", nullptr},
    {nullptr, "aria-hidden",           KEY,  kTrueFalseUndefined, nullptr},
    {nullptr, "aria-invalid",          KEY,  "grammar|false|spelling|true", nullptr},
    {nullptr, "aria-keyshortcuts",     ANY,  nullptr, nullptr},
    {nullptr, "aria-label",            ANY,  nullptr, nullptr},
    {nullptr, "aria-labelledby",       IDS,  nullptr, nullptr},
    {nullptr, "aria-level",            INT,  nullptr, nullptr},
    {nullptr, "aria-live",             KEY,  "assertive|off|polite", nullptr},
    {nullptr, "aria-modal",            KEY,  kTrueFalse, nullptr},
    {nullptr, "aria-multiline",        KEY,  kTrueFalse, nullptr},
    {nullptr, "aria-multiselectable",  KEY,  kTrueFalse, nullptr},
    {nullptr, "aria-orientation",      KEY,  "horizontal|undefined|vertical", nullptr},
    {nullptr, "aria-owns",             IDS,  nullptr, nullptr},
    {nullptr, "aria-placeholder",      ANY,  nullptr, nullptr},
    {nullptr, "aria-posinset",         INT,  nullptr, nullptr},
    {nullptr, "aria-pressed",          KEY,  kTristate, nullptr},
    {nullptr, "aria-readonly",         KEY,  kTrueFalse, nullptr},
    {nullptr, "aria-relevant",         LIST, "additions|all|removals|text", nullptr},
    {nullptr, "aria-required",         KEY,  kTrueFalse, nullptr},
    {nullptr, "aria-roledescription",  ANY,  nullptr, nullptr},
    {nullptr, "aria-rowcount",         INT,  nullptr, nullptr},
    {nullptr, "aria-rowindex",         INT,  nullptr, nullptr},
    {nullptr, "aria-rowspan",          INT,  nullptr, nullptr},
    {nullptr, "aria-selected",         KEY,  kTrueFalseUndefined, nullptr},
    {nullptr, "aria-setsize",          INT,  nullptr, nullptr},
    {nullptr, "aria-sort",             KEY,  "ascending|descending|none|other", nullptr},
    {nullptr, "aria-valuemax",         NUM,  nullptr, nullptr},
    {nullptr, "aria-valuemin",         NUM,  nullptr, nullptr},
    {nullptr, "aria-valuenow",         NUM,  nullptr, nullptr},
    {nullptr, "aria-valuetext",        ANY,  nullptr, nullptr},
};

// role
constexpr const char* kAriaRoles[] = {
    "alert", "alertdialog", "application", "article", "banner", "blockquote", "button",
    "caption", "cell", "checkbox", "code", "columnheader", "combobox", "complementary",
    "contentinfo", "definition", "deletion", "dialog", "directory", "document", "emphasis",
    "feed", "figure", "form", "generic", "grid", "gridcell", "group", "heading", "img",
    "insertion", "link", "list", "listbox", "listitem", "log", "main", "marquee", "math",
    "menu", "menubar", "menuitem", "menuitemcheckbox", "menuitemradio", "meter", "navigation",
    "none", "note", "option", "paragraph", "presentation", "progressbar", "radio", "radiogroup",
    "region", "row", "rowgroup", "rowheader", "scrollbar", "search", "searchbox", "separator",
    "slider", "spinbutton", "status", "strong", "subscript", "superscript", "switch", "tab",
    "table", "tablist", "tabpanel", "term", "textbox", "time", "timer", "toolbar", "tooltip",
    "tree", "treegrid", "treeitem",
};
// clang-format on

}  // namespace

// The span refers to the constant array itself, so it stays valid for the whole run. It carries
// the length, and there is no end row to stop at.
std::span<const Html5AttributeDef> aria_attribute_table() { return kAriaAttributes; }
// Each entry is a single role name, so a role attribute with fallbacks, such as "switch checkbox",
// must be split into words before it can match.
std::span<const char* const> aria_role_table() { return kAriaRoles; }

}  // namespace velk
