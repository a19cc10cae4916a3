// Attribute lookups, attribute lists of nodes, the attribute examination, repeated
// attributes and the anchor list.
#include "lib/dict/attributes.h"

#include "lib/dict/attribute_table.h"

namespace velk {

const AttributeDef* attribute_def_by_name(AttributeTable*, const char*) { return nullptr; }
const AttributeDef* attribute_def_of(DocContext*, const Attribute*) { return nullptr; }
Attribute* node_attribute_by_id(const Node*, uint32_t) { return nullptr; }
Attribute* node_attribute_by_name(const Node*, const char*) { return nullptr; }
Attribute* add_named_attribute(DocContext*, Node*, const char*, const char*) { return nullptr; }
Attribute* set_named_attribute(DocContext*, Node*, const char*, const char*) { return nullptr; }
void replace_attribute_value(Attribute*, const char*) {}
bool is_uri_attribute(const Attribute*) { return false; }
bool is_script_attribute(const Attribute*) { return false; }
bool is_boolean_attribute(const Attribute*) { return false; }
bool is_event_attribute(const Attribute*) { return false; }
bool element_takes_anchor(const Node*) { return false; }
void examine_attribute(DocContext*, Node*, Attribute*) {}
void examine_node_attributes(DocContext*, Node*) {}
VersionSet versions_for_attribute(const Node*, const Attribute*) { return 0; }
bool attribute_is_vendor_only(const Node*, const Attribute*) { return false; }
void merge_repeated_attributes(DocContext*, Node*) {}
void register_anchor(DocContext*, const char*, Node*) {}
Node* anchor_owner(DocContext*, const char*) { return nullptr; }
void drop_node_anchor(DocContext*, const Node*) {}
void drop_all_anchors(DocContext*) {}
void init_attribute_table(DocContext*) {}
void release_attribute_table(DocContext*) {}

}  // namespace velk
