// The markup printer's entry points (bodies pending).
#include "lib/print/printer.h"

namespace velk {

void emit_node(DocContext*, PrintMode, int32_t, Node*) {}
void emit_xml_node(DocContext*, PrintMode, int32_t, Node*) {}
void emit_body_content(DocContext*) {}
void emit_start_tag(DocContext*, PrintMode, int32_t, Node*) {}
void emit_end_tag(DocContext*, PrintMode, int32_t, Node*) {}
void emit_attributes(DocContext*, int32_t, Node*) {}
void emit_attribute(DocContext*, int32_t, Node*, Attribute*) {}
void emit_attr_value(DocContext*, int32_t, const char*, int, bool, bool) {}
void emit_text(DocContext*, PrintMode, int32_t, Node*) {}
void emit_char(DocContext*, uint32_t, PrintMode) {}
void emit_comment(DocContext*, int32_t, Node*) {}
void emit_doctype(DocContext*, int32_t, Node*) {}
void emit_pi(DocContext*, int32_t, Node*) {}
void emit_xml_decl(DocContext*, int32_t, Node*) {}
void emit_asp(DocContext*, int32_t, Node*) {}
void emit_jste(DocContext*, int32_t, Node*) {}
void emit_php(DocContext*, int32_t, Node*) {}
void emit_cdata(DocContext*, int32_t, Node*) {}
void emit_section(DocContext*, int32_t, Node*) {}
void emit_script_or_style(DocContext*, PrintMode, int32_t, Node*) {}
bool indents_content(DocContext*, const Node*) { return false; }
bool break_allowed_after(const Node*) { return false; }
int32_t attribute_indent(DocContext*, const Node*) { return 0; }

}  // namespace velk
