// The markup printer: writes the document tree as HTML, XHTML or XML through the context's
// LineBuffer to `doc->output`. Printing cannot fail.
#pragma once

#include <cstdint>

#include "lib/print/line_buffer.h"
#include "lib/velk.h"

namespace velk {

// Bits passed down the tree and to every character.
using PrintMode = uint32_t;
// clang-format off
inline constexpr PrintMode PRINT_NO_WRAP     = 0x1;  // preformatted: no break positions
inline constexpr PrintMode PRINT_VERBATIM    = 0x2;  // unescaped; blanks after LF re-indented
inline constexpr PrintMode PRINT_IN_VALUE    = 0x4;  // attribute value: spaces mark no breaks
inline constexpr PrintMode PRINT_HARD_SPACES = 0x8;  // spaces become non-breaking spaces
// clang-format on

// Entry points of the save step; each is called with mode 0 and indent 0, and the save step
// ends with write_line_break(doc, 0).
// HTML/XHTML printing of a node and its subtree.
void emit_node(DocContext* doc, PrintMode mode, int32_t indent, Node* node);
// XML printing of a node and its subtree.
void emit_xml_node(DocContext* doc, PrintMode mode, int32_t indent, Node* node);
// emit_node for each child of the body element; nothing when there is no body.
void emit_body_content(DocContext* doc);

// Printer routines, public for tests and for the node kinds' callers.
void emit_start_tag(DocContext* doc, PrintMode mode, int32_t indent, Node* node);
void emit_end_tag(DocContext* doc, PrintMode mode, int32_t indent, Node* node);
// May add xml:space="preserve" to the node (XML output with add-xml-space).
void emit_attributes(DocContext* doc, int32_t indent, Node* node);
void emit_attribute(DocContext* doc, int32_t indent, Node* node, Attribute* attribute);
void emit_attr_value(DocContext* doc, int32_t indent, const char* value, int quote, bool wrappable,
                     bool event_handler);
void emit_text(DocContext* doc, PrintMode mode, int32_t indent, Node* node);
// One character, escaped for the output encoding and options.
void emit_char(DocContext* doc, uint32_t ch, PrintMode mode);
void emit_comment(DocContext* doc, int32_t indent, Node* node);
void emit_doctype(DocContext* doc, int32_t indent, Node* node);
void emit_pi(DocContext* doc, int32_t indent, Node* node);
void emit_xml_decl(DocContext* doc, int32_t indent, Node* node);
void emit_asp(DocContext* doc, int32_t indent, Node* node);
void emit_jste(DocContext* doc, int32_t indent, Node* node);
void emit_php(DocContext* doc, int32_t indent, Node* node);
void emit_cdata(DocContext* doc, int32_t indent, Node* node);
void emit_section(DocContext* doc, int32_t indent, Node* node);
void emit_script_or_style(DocContext* doc, PrintMode mode, int32_t indent, Node* node);
// Whether an element's content goes on lines of its own, indented by indent-spaces.
bool indents_content(DocContext* doc, const Node* node);
// Whether a break position may follow the node's start tag (the document gives the text of
// the previous sibling).
bool break_allowed_after(DocContext* doc, const Node* node);
// Columns by which indent-attributes indents the attributes after the first.
int32_t attribute_indent(DocContext* doc, const Node* node);

}  // namespace velk
