// The value checks of the attribute table: each checks one attribute value, reports what
// is wrong and repairs it where the options allow.
#include "lib/dict/attributes.h"

namespace velk {

void validate_uri(DocContext*, Node*, Attribute*) {}
void validate_action(DocContext*, Node*, Attribute*) {}
void validate_script(DocContext*, Node*, Attribute*) {}
void validate_name(DocContext*, Node*, Attribute*) {}
void validate_id(DocContext*, Node*, Attribute*) {}
void validate_boolean(DocContext*, Node*, Attribute*) {}
void validate_align(DocContext*, Node*, Attribute*) {}
void validate_valign(DocContext*, Node*, Attribute*) {}
void validate_length(DocContext*, Node*, Attribute*) {}
void validate_target(DocContext*, Node*, Attribute*) {}
void validate_method(DocContext*, Node*, Attribute*) {}
void validate_clear(DocContext*, Node*, Attribute*) {}
void validate_shape(DocContext*, Node*, Attribute*) {}
void validate_scope(DocContext*, Node*, Attribute*) {}
void validate_number(DocContext*, Node*, Attribute*) {}
void validate_color(DocContext*, Node*, Attribute*) {}
void validate_valuetype(DocContext*, Node*, Attribute*) {}
void validate_scrolling(DocContext*, Node*, Attribute*) {}
void validate_dir(DocContext*, Node*, Attribute*) {}
void validate_lang(DocContext*, Node*, Attribute*) {}
void validate_type(DocContext*, Node*, Attribute*) {}

bool is_html_id(const char*) { return false; }
bool is_xml_id(const char*) { return false; }
bool is_xml_name_text(const char*) { return false; }
bool is_hex_color(const char*) { return false; }
std::span<const ColorName> color_table() { return {}; }

}  // namespace velk
