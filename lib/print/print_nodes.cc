// The node kinds other than elements and text: comments, the doctype, processing
// instructions, the XML declaration, CDATA, marked sections and server blocks.
#include <cstring>

#include "lib/dict/elements.h"
#include "lib/print/line_buffer.h"
#include "lib/print/print_internal.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

const char* attribute_value(const Node* node, const char* name) {
  const Attribute* attr = find_attribute(node, name);
  return attr != nullptr ? attr->attr_value : nullptr;
}

int attribute_quote(const Node* node, const char* name) {
  const Attribute* attr = find_attribute(node, name);
  return attr != nullptr && attr->quote_char != 0 ? attr->quote_char : '"';
}

void put_quoted(DocContext* doc, int quote, const char* value) {
  buffer_char(&doc->printer, static_cast<uint32_t>(quote));
  put_name(doc, value, false);
  buffer_char(&doc->printer, static_cast<uint32_t>(quote));
}

// Indentation of a system identifier on its own line: its closing quote falls one column
// before the end of the public identifier line, unless that indents it too far.
int32_t system_id_indent(DocContext* doc, size_t system_length) {
  int64_t n = static_cast<int64_t>(doc->printer.columns) - static_cast<int64_t>(system_length) - 3;
  int64_t spaces = option_get(doc, OPT_INDENT_SPACES);
  int64_t limit = 2 * (spaces == 0 ? 2 : spaces);
  uint64_t wrap = option_get_uint(doc, OPT_WRAP);
  if (n <= 0 || static_cast<uint64_t>(n) + system_length + 2 >= wrap || n > limit) {
    return 0;
  }
  return static_cast<int32_t>(n);
}

bool is_white(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

// Whether inline content touches the node on one side, with no white space between: the
// nearest sibling on that side, of the node or of its inline ancestors, is an inline element
// (other than br) or text that does not begin or end there with white space. Comments and
// empty texts in between are looked through; the edge of a block touches nothing.
bool touches_inline_content(DocContext* doc, const Node* node, bool before) {
  const Node* at = node;
  for (;;) {
    const Node* sibling = before ? prev_sibling(at) : at->next_sibling;
    if (sibling == nullptr) {
      const Node* parent = at->parent_node;
      if (parent == nullptr || !prints_inline(doc, parent)) {
        return false;
      }
      at = parent;
      continue;
    }
    if (sibling->node_type == NODE_TEXT) {
      NodeText text = node_text(doc, sibling);
      if (text.length > 0) {
        return !is_white(before ? text.bytes[text.length - 1] : text.bytes[0]);
      }
    } else if (sibling->node_type != NODE_COMMENT) {
      return prints_inline(doc, sibling) && element_id_of(sibling) != TAG_BR;
    }
    at = sibling;
  }
}

// Whether the node lies inside preformatted content, where a break would add a line.
bool inside_preformatted(const Node* node) {
  for (const Node* at = node->parent_node; at != nullptr; at = at->parent_node) {
    if (element_id_of(at) == TAG_TEXTAREA ||
        (at->element_def != nullptr && at->element_def->content_routine == ROUTINE_PREFORMATTED)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void emit_delimited_block(DocContext* doc, int32_t indent, Node* node, const char* open,
                          const char* close, OptionId wrap_option) {
  bool suspend = !option_on(doc, wrap_option);
  uint32_t old_wrap = suspend ? suspend_wrap(doc) : 0;
  buffer_string(&doc->printer, open);
  // Verbatim so that the block's own lines are re-indented, not escaped.
  emit_text(doc, PRINT_VERBATIM, indent, node);
  buffer_string(&doc->printer, close);
  if (suspend) {
    restore_wrap(doc, old_wrap);
  }
}

void emit_comment(DocContext* doc, int32_t indent, Node* node) {
  // A line break after inline content that touches the comment would show as a space
  // between it and inline content after the comment, or be read again as a space of its own.
  if (!touches_inline_content(doc, node, true) &&
      !(doc->html5_document && inside_preformatted(node))) {
    mark_break(doc, indent);
  }
  buffer_string(&doc->printer, "<!--");
  if (emit_xml_comment_text(doc, node)) {
    // written as XML allows
  } else if (doc->html5_document) {
    // A comment is part of an HTML5 page's tree: its text stays as it was, blanks and all.
    emit_raw_text(doc, node, false);
  } else {
    emit_text(doc, PRINT_VERBATIM, 0, node);
  }
  buffer_string(&doc->printer, "--");
  buffer_string(&doc->printer, ">");
  if (node->newline_after && node->next_sibling != nullptr) {
    write_line_break(doc, indent);
  }
}

void emit_doctype(DocContext* doc, int32_t indent, Node* node) {
  const char* public_id = attribute_value(node, "PUBLIC");
  const char* system_id = attribute_value(node, "SYSTEM");
  mark_break(doc, indent);
  close_line(doc, indent);
  buffer_string(&doc->printer, "<!DOCTYPE ");
  mark_break(doc, indent);
  if (node_name(node) != nullptr) {
    buffer_string(&doc->printer, node_name(node));
  }
  if (public_id != nullptr) {
    buffer_string(&doc->printer, " PUBLIC ");
    put_quoted(doc, attribute_quote(node, "PUBLIC"), public_id);
    if (system_id != nullptr) {
      close_line(doc, system_id_indent(doc, std::strlen(system_id)));
      put_quoted(doc, attribute_quote(node, "SYSTEM"), system_id);
    }
  } else if (system_id != nullptr) {
    buffer_string(&doc->printer, " SYSTEM ");
    put_quoted(doc, attribute_quote(node, "SYSTEM"), system_id);
  }
  if (node->first_child != nullptr) {
    close_line(doc, indent);
    buffer_string(&doc->printer, "[");
    emit_text(doc, PRINT_VERBATIM, 0, node->first_child);
    buffer_string(&doc->printer, "]");
  }
  mark_break(doc, 0);
  buffer_string(&doc->printer, ">");
  close_line(doc, indent);
}

void emit_pi(DocContext* doc, int32_t indent, Node* node) {
  mark_break(doc, indent);
  buffer_string(&doc->printer, "<?");
  put_name(doc, node_name(node), false);
  emit_text(doc, PRINT_VERBATIM, indent, node);
  if (xml_output(doc) || node->explicit_end) {
    buffer_string(&doc->printer, "?");
  }
  buffer_string(&doc->printer, ">");
  close_line(doc, indent);
}

void emit_xml_decl(DocContext* doc, int32_t indent, Node* node) {
  mark_break(doc, indent);
  uint32_t old_wrap = suspend_wrap(doc);
  int old_uppercase = option_get(doc, OPT_UPPERCASE_ATTRIBUTES);
  option_set_int(doc, OPT_UPPERCASE_ATTRIBUTES, 0);
  buffer_string(&doc->printer, "<?xml");
  // Only these three, in this order, whatever else the declaration held.
  for (const char* name : {"version", "encoding", "standalone"}) {
    if (Attribute* attr = find_attribute(node, name); attr != nullptr) {
      emit_attribute(doc, indent, node, attr);
    }
  }
  option_set_int(doc, OPT_UPPERCASE_ATTRIBUTES, old_uppercase);
  NodeText text = node_text(doc, node);
  if (text.length == 0 || text.bytes[text.length - 1] != '?') {
    buffer_string(&doc->printer, "?");
  }
  buffer_string(&doc->printer, ">");
  restore_wrap(doc, old_wrap);
  write_line_break(doc, indent);
}

void emit_cdata(DocContext* doc, int32_t indent, Node* node) {
  int32_t cdata_indent = option_on(doc, OPT_INDENT_CDATA) ? indent : 0;
  close_line(doc, cdata_indent);
  uint32_t old_wrap = suspend_wrap(doc);
  buffer_string(&doc->printer, "<![CDATA[");
  emit_text(doc, PRINT_VERBATIM, cdata_indent, node);
  buffer_string(&doc->printer, "]]>");
  close_line(doc, cdata_indent);
  restore_wrap(doc, old_wrap);
}

void emit_section(DocContext* doc, int32_t indent, Node* node) {
  emit_delimited_block(doc, indent, node, "<![", "]>", OPT_WRAP_SECTIONS);
}

void emit_asp(DocContext* doc, int32_t indent, Node* node) {
  emit_delimited_block(doc, indent, node, "<%", "%>", OPT_WRAP_ASP);
}

void emit_jste(DocContext* doc, int32_t indent, Node* node) {
  emit_delimited_block(doc, indent, node, "<#", "#>", OPT_WRAP_JSTE);
}

void emit_php(DocContext* doc, int32_t indent, Node* node) {
  emit_delimited_block(doc, indent, node, "<?", "?>", OPT_WRAP_PHP);
}

}  // namespace velk
