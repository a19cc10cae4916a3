// The attribute dictionary: attribute ids and definitions, the per-context lookup, the
// attribute pass entry points, repeated attributes and the document's anchors.
#pragma once

#include <cstdint>
#include <span>

#include "lib/velk.h"

namespace velk {

struct AttributeTable;

// The fixed number of each known attribute; row i of the attribute table has id i.
enum AttributeId : uint32_t {
  ATTR_UNKNOWN = 0,
  ATTR_ABBR = 1,
  ATTR_ACCEPT = 2,
  ATTR_ACCEPT_CHARSET = 3,
  ATTR_ACCESSKEY = 4,
  ATTR_ACTION = 5,
  ATTR_ADD_DATE = 6,
  ATTR_ALIGN = 7,
  ATTR_ALINK = 8,
  ATTR_ALT = 9,
  ATTR_ARCHIVE = 10,
  ATTR_AXIS = 11,
  ATTR_BACKGROUND = 12,
  ATTR_BGCOLOR = 13,
  ATTR_BGPROPERTIES = 14,
  ATTR_BORDER = 15,
  ATTR_BORDERCOLOR = 16,
  ATTR_BOTTOMMARGIN = 17,
  ATTR_CELLPADDING = 18,
  ATTR_CELLSPACING = 19,
  ATTR_CHAR = 20,
  ATTR_CHAROFF = 21,
  ATTR_CHARSET = 22,
  ATTR_CHECKED = 23,
  ATTR_CITE = 24,
  ATTR_CLASS = 25,
  ATTR_CLASSID = 26,
  ATTR_CLEAR = 27,
  ATTR_CODE = 28,
  ATTR_CODEBASE = 29,
  ATTR_CODETYPE = 30,
  ATTR_COLOR = 31,
  ATTR_COLS = 32,
  ATTR_COLSPAN = 33,
  ATTR_COMPACT = 34,
  ATTR_CONTENT = 35,
  ATTR_COORDS = 36,
  ATTR_DATA = 37,
  ATTR_DATAFLD = 38,
  ATTR_DATAFORMATAS = 39,
  ATTR_DATAPAGESIZE = 40,
  ATTR_DATASRC = 41,
  ATTR_DATETIME = 42,
  ATTR_DECLARE = 43,
  ATTR_DEFER = 44,
  ATTR_DIR = 45,
  ATTR_DISABLED = 46,
  ATTR_ENCODING = 47,
  ATTR_ENCTYPE = 48,
  ATTR_FACE = 49,
  ATTR_FOR = 50,
  ATTR_FRAME = 51,
  ATTR_FRAMEBORDER = 52,
  ATTR_FRAMESPACING = 53,
  ATTR_GRIDX = 54,
  ATTR_GRIDY = 55,
  ATTR_HEADERS = 56,
  ATTR_HEIGHT = 57,
  ATTR_HREF = 58,
  ATTR_HREFLANG = 59,
  ATTR_HSPACE = 60,
  ATTR_HTTP_EQUIV = 61,
  ATTR_ID = 62,
  ATTR_ISMAP = 63,
  ATTR_LABEL = 64,
  ATTR_LANG = 65,
  ATTR_LANGUAGE = 66,
  ATTR_LAST_MODIFIED = 67,
  ATTR_LAST_VISIT = 68,
  ATTR_LEFTMARGIN = 69,
  ATTR_LINK = 70,
  ATTR_LONGDESC = 71,
  ATTR_LOWSRC = 72,
  ATTR_MARGINHEIGHT = 73,
  ATTR_MARGINWIDTH = 74,
  ATTR_MAXLENGTH = 75,
  ATTR_MEDIA = 76,
  ATTR_METHOD = 77,
  ATTR_MULTIPLE = 78,
  ATTR_NAME = 79,
  ATTR_NOHREF = 80,
  ATTR_NORESIZE = 81,
  ATTR_NOSHADE = 82,
  ATTR_NOWRAP = 83,
  ATTR_OBJECT = 84,
  ATTR_ONAFTERUPDATE = 85,
  ATTR_ONBEFOREUNLOAD = 86,
  ATTR_ONBEFOREUPDATE = 87,
  ATTR_ONBLUR = 88,
  ATTR_ONCHANGE = 89,
  ATTR_ONCLICK = 90,
  ATTR_ONDATAAVAILABLE = 91,
  ATTR_ONDATASETCHANGED = 92,
  ATTR_ONDATASETCOMPLETE = 93,
  ATTR_ONDBLCLICK = 94,
  ATTR_ONERRORUPDATE = 95,
  ATTR_ONFOCUS = 96,
  ATTR_ONKEYDOWN = 97,
  ATTR_ONKEYPRESS = 98,
  ATTR_ONKEYUP = 99,
  ATTR_ONLOAD = 100,
  ATTR_ONMOUSEDOWN = 101,
  ATTR_ONMOUSEMOVE = 102,
  ATTR_ONMOUSEOUT = 103,
  ATTR_ONMOUSEOVER = 104,
  ATTR_ONMOUSEUP = 105,
  ATTR_ONRESET = 106,
  ATTR_ONROWENTER = 107,
  ATTR_ONROWEXIT = 108,
  ATTR_ONSELECT = 109,
  ATTR_ONSUBMIT = 110,
  ATTR_ONUNLOAD = 111,
  ATTR_PROFILE = 112,
  ATTR_PROMPT = 113,
  ATTR_RBSPAN = 114,
  ATTR_READONLY = 115,
  ATTR_REL = 116,
  ATTR_REV = 117,
  ATTR_RIGHTMARGIN = 118,
  ATTR_ROWS = 119,
  ATTR_ROWSPAN = 120,
  ATTR_RULES = 121,
  ATTR_SCHEME = 122,
  ATTR_SCOPE = 123,
  ATTR_SCROLLING = 124,
  ATTR_SELECTED = 125,
  ATTR_SHAPE = 126,
  ATTR_SHOWGRID = 127,
  ATTR_SHOWGRIDX = 128,
  ATTR_SHOWGRIDY = 129,
  ATTR_SIZE = 130,
  ATTR_SPAN = 131,
  ATTR_SRC = 132,
  ATTR_STANDBY = 133,
  ATTR_START = 134,
  ATTR_STYLE = 135,
  ATTR_SUMMARY = 136,
  ATTR_TABINDEX = 137,
  ATTR_TARGET = 138,
  ATTR_TEXT = 139,
  ATTR_TITLE = 140,
  ATTR_TOPMARGIN = 141,
  ATTR_TYPE = 142,
  ATTR_USEMAP = 143,
  ATTR_VALIGN = 144,
  ATTR_VALUE = 145,
  ATTR_VALUETYPE = 146,
  ATTR_VERSION = 147,
  ATTR_VLINK = 148,
  ATTR_VSPACE = 149,
  ATTR_WIDTH = 150,
  ATTR_WRAP = 151,
  ATTR_XML_LANG = 152,
  ATTR_XML_SPACE = 153,
  ATTR_XMLNS = 154,
  ATTR_EVENT = 155,
  ATTR_METHODS = 156,
  ATTR_N = 157,
  ATTR_SDAFORM = 158,
  ATTR_SDAPREF = 159,
  ATTR_SDASUFF = 160,
  ATTR_URN = 161,
};
inline constexpr int kAttributeCount = 162;

// Checks and repairs one attribute value of an element, reporting what it finds.
using ValueCheck = void (*)(DocContext* doc, Node* element, Attribute* attr);

struct AttributeDef {
  AttributeId id = ATTR_UNKNOWN;
  const char* name = nullptr;
  VersionSet versions = 0;
  ValueCheck value_check = nullptr;
};

// The 162 rows of the attribute table, ids 0 to 161 in order (without the end row).
std::span<const AttributeDef> attribute_table_rows();

// The row with exactly this (case-sensitive) name, or none, from the context's index of the
// rows that init_attribute_table fills.
const AttributeDef* attribute_def_by_name(AttributeTable* attribute_table, const char* name);
// attribute_def_by_name for the attribute's attr_name.
const AttributeDef* attribute_def_of(DocContext* doc, const Attribute* attr);

// First attribute of the node whose definition has this id, or none.
Attribute* node_attribute_by_id(const Node* node, uint32_t id);
// First attribute of the node with exactly this name, or none.
Attribute* node_attribute_by_name(const Node* node, const char* name);

// Appends a new attribute (quote 34, copies of name and value, value may be none) whose
// definition is looked up by name; returns it.
Attribute* add_named_attribute(DocContext* doc, Node* node, const char* name, const char* value);
// Replaces the value of node_attribute_by_name (freeing the old one), or adds the attribute.
Attribute* set_named_attribute(DocContext* doc, Node* node, const char* name, const char* value);

// Replaces an attribute's value by a copy of `value` (none clears it), freeing the old one.
void replace_attribute_value(Attribute* attr, const char* value);

bool is_uri_attribute(const Attribute* attr);     // its check is validate_uri
bool is_script_attribute(const Attribute* attr);  // its check is validate_script
bool is_boolean_attribute(const Attribute* attr); // its check is validate_boolean
bool is_event_attribute(const Attribute* attr);   // one of the on... attributes, ids 85 to 111
// The element is a, applet, form, frame, iframe, img or map.
bool element_takes_anchor(const Node* node);

// Narrows the possible versions by the attribute, runs its value check and reports (and
// with drop-proprietary-attributes removes) an attribute no HTML version allows here.
void examine_attribute(DocContext* doc, Node* node, Attribute* attr);
// examine_attribute for every attribute of the node, in list order.
void examine_node_attributes(DocContext* doc, Node* node);

// The versions that allow this attribute on this element.
VersionSet versions_for_attribute(const Node* node, const Attribute* attr);
// True when the element belongs to some HTML version but no HTML version allows the
// attribute on it.
bool attribute_is_vendor_only(const Node* node, const Attribute* attr);

// Resolves repeated attributes of a start tag: joins class / style values when the options
// ask for it, else keeps the first or last occurrence, reporting each one removed.
void merge_repeated_attributes(DocContext* doc, Node* node);

// Anchors: the values of id and name attributes, compared ignoring ASCII case.
void register_anchor(DocContext* doc, const char* name, Node* node);
// The node of the first anchor with this name, or none.
Node* anchor_owner(DocContext* doc, const char* name);
// Removes the first anchor entry of the node, if any.
void drop_node_anchor(DocContext* doc, const Node* node);
void drop_all_anchors(DocContext* doc);

void init_attribute_table(DocContext* doc);
void release_attribute_table(DocContext* doc);

// The value checks of the attribute table.
void validate_uri(DocContext* doc, Node* element, Attribute* attr);
void validate_action(DocContext* doc, Node* element, Attribute* attr);
void validate_script(DocContext* doc, Node* element, Attribute* attr);
void validate_name(DocContext* doc, Node* element, Attribute* attr);
void validate_id(DocContext* doc, Node* element, Attribute* attr);
void validate_boolean(DocContext* doc, Node* element, Attribute* attr);
void validate_align(DocContext* doc, Node* element, Attribute* attr);
void validate_valign(DocContext* doc, Node* element, Attribute* attr);
void validate_length(DocContext* doc, Node* element, Attribute* attr);
void validate_target(DocContext* doc, Node* element, Attribute* attr);
void validate_method(DocContext* doc, Node* element, Attribute* attr);
void validate_clear(DocContext* doc, Node* element, Attribute* attr);
void validate_shape(DocContext* doc, Node* element, Attribute* attr);
void validate_scope(DocContext* doc, Node* element, Attribute* attr);
void validate_number(DocContext* doc, Node* element, Attribute* attr);
void validate_color(DocContext* doc, Node* element, Attribute* attr);
void validate_valuetype(DocContext* doc, Node* element, Attribute* attr);
void validate_scrolling(DocContext* doc, Node* element, Attribute* attr);
void validate_dir(DocContext* doc, Node* element, Attribute* attr);
void validate_lang(DocContext* doc, Node* element, Attribute* attr);
void validate_type(DocContext* doc, Node* element, Attribute* attr);

// Character classes of attribute values.
bool is_html_id(const char* value);
bool is_xml_id(const char* value);
bool is_xml_name_text(const char* value);
bool is_hex_color(const char* value);

// The 16 colour names with their codes, in the order of COLOR_TABLE.
struct ColorName {
  const char* name;
  const char* code;
};
std::span<const ColorName> color_table();

}  // namespace velk
