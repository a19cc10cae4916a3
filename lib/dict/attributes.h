// The attribute dictionary: attribute ids and definitions, the per-context lookup, the
// attribute pass entry points, repeated attributes and the document's anchors.
#pragma once

#include <cstdint>
#include <span>

#include "lib/tree/attribute_def.h"
#include "lib/velk.h"

namespace velk {

struct AttributeTable;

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
