// Start and end tags, attributes and attribute values, and the break decisions around them.
#include <cstring>

#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/dict/html5_attributes.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/strings.h"
#include "lib/print/line_buffer.h"
#include "lib/print/print_internal.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

// Attributes whose bare form means "on"; XML output writes them with their own name as value.
// clang-format off
constexpr const char* kBooleanAttributes[] = {
    "border", "checked", "compact", "declare", "defer", "disabled", "ismap", "multiple",
    "nohref", "noresize", "noshade", "nowrap", "readonly", "selected", "showgrid",
    "showgridx", "showgridy",
};
// clang-format on

bool is_boolean_name(const char* name) {
  for (const char* boolean : kBooleanAttributes) {
    if (cstr_compare(name, boolean) == 0) {
      return true;
    }
  }
  return false;
}

bool is_attr_id(const Attribute* attr, AttributeId id) {
  return attr->attr_def != nullptr && attr->attr_def->id == id;
}

bool is_wrappable(DocContext* doc, const Attribute* attr) {
  // A break inside a value changes the value: a title or a class list reads differently.
  if (xml_output(doc) || attr->attr_def == nullptr || doc->html5_document) {
    return false;
  }
  if (is_event_attribute(attr)) {
    return option_on(doc, OPT_WRAP_SCRIPT_LITERALS);
  }
  if (is_attr_id(attr, ATTR_CONTENT) || is_attr_id(attr, ATTR_VALUE) ||
      is_attr_id(attr, ATTR_ALT)) {
    return false;
  }
  return option_on(doc, OPT_WRAP_ATTRIBUTES);
}

// Values that begin with server code are written as they are.
bool is_server_code(const char* value) {
  return std::strncmp(value, "<?php", 5) == 0 ||
         (value[0] == '<' && (value[1] == '%' || value[1] == '@'));
}

// Whether the text of a previous sibling ends where a line may break.
bool text_ends_in_break(DocContext* doc, const Node* text) {
  NodeText bytes = node_text(doc, text);
  if (bytes.length == 0) {
    return false;
  }
  char last = bytes.bytes[bytes.length - 1];
  return last == ' ' || last == '\n';
}

// Whether a node's content starts with white space, where a line may break without adding any.
bool content_starts_with_break(DocContext* doc, const Node* node) {
  const Node* first = node->first_child;
  if (first == nullptr || first->node_type != NODE_TEXT) {
    return false;
  }
  NodeText bytes = node_text(doc, first);
  return bytes.length > 0 && (bytes.bytes[0] == ' ' || bytes.bytes[0] == '\n');
}

// Puts one byte (or UTF-8 sequence) of an attribute value, with the quote handling.
struct ValuePrinter {
  DocContext* doc;
  int32_t indent;
  int quote;
  bool wrappable;
  bool literals;  // an event handler with wrap-script-literals: track string literals
  PrintMode mode;
  int32_t value_start = -1;
  int32_t literal_mark = -1;
  bool space_marked = false;  // the break position is a space of this value

  bool line_full(const LineBuffer* buffer) const {
    return effective_indent(buffer) + buffer->columns >= option_number(doc->options, OPT_WRAP);
  }

  void put_quote_reference(int ch) {
    buffer_string(&doc->printer, ch == '"' ? "&quot;" : "&#39;");
  }

  // Printable ASCII that emit_char would put unchanged in this value, whatever the output
  // encoding; markup characters and the ampersand take the full path.
  bool is_plain(unsigned char c, bool punctuation) const {
    return !punctuation && c >= 0x20 && c < 0x7F && c != '<' && c != '>' && c != '&';
  }

  void print(const char* value) {
    LineBuffer* buffer = &doc->printer;
    // Punctuation may mark break positions, so with it every character takes the full path.
    const bool punctuation = option_on(doc, OPT_PUNCTUATION_WRAP) &&
                             (mode & (PRINT_NO_WRAP | PRINT_VERBATIM)) == 0 &&
                             !doc->html5_document;
    value_start = begin_value(buffer);
    literal_mark = clear_literal(buffer);
    uint32_t end = static_cast<uint32_t>(std::strlen(value));
    for (uint32_t pos = 0; pos < end;) {
      unsigned char c = static_cast<unsigned char>(value[pos]);
      // A space is marked before the break is decided: a space on a line that no longer fits
      // breaks at the earlier position and does not become a break position itself, so the
      // value is broken once there and the space is kept. Between spaces only a space of this
      // value that is the break position may break the line.
      if (wrappable && (c == ' ' || space_marked)) {
        if (c == ' ') {
          space_marked = mark_value_break(doc, indent, value_start, literal_mark);
        }
        if (buffer->break_pos != 0 && line_full(buffer)) {
          break_inside_value(doc);
          space_marked = false;
        }
      }
      if (c == quote) {
        put_quote_reference(c);
        ++pos;
      } else if (c == '"' || c == '\'') {
        if (option_on(doc, OPT_QUOTE_MARKS)) {
          put_quote_reference(c);
        } else {
          buffer_char(buffer, c);
        }
        // The other quote inside a script value opens or closes a string literal.
        if (literals) {
          literal_mark = toggle_literal(buffer);
        }
        ++pos;
      } else if (is_plain(c, punctuation)) {
        buffer_char(buffer, c);
        ++pos;
      } else if (c > 127) {
        emit_char(doc, read_utf8(value, &pos, end), mode);
      } else if (c == '\n') {
        // In an HTML5 document the value keeps its lines as they were, without indentation.
        write_line_break(doc, literal_mark >= 0 || doc->html5_document ? 0 : indent);
        space_marked = false;
        ++pos;
      } else {
        emit_char(doc, c, mode);
        ++pos;
      }
    }
    // A space of this value that is still the break position must be broken as a value
    // space, which keeps it; a wrap after the closing quote would drop it.
    if (space_marked && buffer->break_pos != 0 && line_full(buffer)) {
      break_inside_value(doc);
    }
    end_value(buffer);
    clear_literal(buffer);
  }
};

// An empty boolean attribute of an HTML element in an HTML5 document: HTML output writes its
// name alone, which reads back as the same empty value; XML output, which has no bare
// attributes, its name as the value. SVG and MathML attributes, and elements bound to
// nameless definitions, are not HTML's.
bool is_empty_html5_boolean(const DocContext* doc, const Node* node, const Attribute* attribute) {
  if (!doc->html5_document || attribute->attr_value == nullptr ||
      attribute->attr_value[0] != '\0' || attribute_name(attribute) == nullptr ||
      node_name(node) == nullptr || node->element_def == nullptr ||
      node->element_def->name == nullptr || std::strcmp(node->element_def->name, node_name(node)) != 0) {
    return false;
  }
  const Html5AttributeDef* row = html5_attribute_for(node_name(node), attribute_name(attribute));
  return row != nullptr && row->check == html5_boolean_value;
}

// XML output of an HTML5 document is XHTML: its html element needs the namespace even when
// XHTML output, whose fix-ups add it to the tree, is off.
bool lacks_xhtml_namespace(const DocContext* doc, const Node* node) {
  return doc->html5_document && xml_output(doc) && element_id_of(node) == TAG_HTML &&
         node->node_type != NODE_END_TAG && find_attribute(node, "xmlns") == nullptr;
}

}  // namespace

uint32_t element_id_of(const Node* node) {
  return node != nullptr && node->element_def != nullptr ? node->element_def->id : TAG_UNKNOWN;
}

bool break_allowed_after(DocContext* doc, const Node* node) {
  if (!prints_inline(doc, node)) {
    return true;
  }
  // After an img or an input the text goes on at once; only a br ends the line.
  if (doc->html5_document && prints_void(doc, node)) {
    return element_id_of(node) == TAG_BR;
  }
  // A break after the start tag of an inline element with no content would fall between its
  // start and end tags, where the source had no white space.
  if (node->first_child == nullptr && !prints_void(doc, node) && element_id_of(node) != TAG_BR) {
    return false;
  }
  // A page parsed as a browser parses it keeps its rendering: inside inline content a line
  // breaks only where white space already is.
  if (doc->html5_document && !prints_void(doc, node) && element_id_of(node) != TAG_BR) {
    return content_starts_with_break(doc, node);
  }
  // Find the nearest previous sibling of the node or of its inline ancestors.
  const Node* at = node;
  while (prev_sibling(at) == nullptr) {
    const Node* parent = at->parent_node;
    if (parent == nullptr || !is_inline_element(parent)) {
      return !prints_void(doc, node);
    }
    at = parent;
  }
  const Node* previous = prev_sibling(at);
  if (previous->node_type == NODE_TEXT && previous->text_end > previous->text_start) {
    return text_ends_in_break(doc, previous);
  }
  return element_id_of(previous) == TAG_BR;
}

int32_t attribute_indent(DocContext* doc, const Node* node) {
  int32_t spaces = option_get(doc, OPT_INDENT_SPACES);
  if (node_name(node) == nullptr) {
    return spaces;
  }
  const Node* holder = node->parent_node != nullptr ? node->parent_node : node;
  if (is_inline_element(node) && indents_content(doc, holder)) {
    const Node* block = nearest_block_ancestor(node);
    if (block == nullptr || node_name(block) == nullptr) {
      return spaces;
    }
    return static_cast<int32_t>(std::strlen(node_name(block))) + 2;
  }
  return static_cast<int32_t>(std::strlen(node_name(node))) + 2;
}

void emit_attr_value(DocContext* doc, int32_t indent, const char* value, int quote, bool wrappable,
                     bool event_handler) {
  PrintMode mode = PRINT_IN_VALUE | (wrappable ? 0 : PRINT_NO_WRAP);
  if (value != nullptr && is_server_code(value)) {
    mode |= PRINT_VERBATIM;
  }
  if (quote == 0) {
    quote = '"';
  }
  buffer_char(&doc->printer, '=');
  if (!pure_xml_output(doc)) {
    // A long value may start on the next line after "=".
    mark_break(doc, indent);
    wrap_if_full(doc, indent);
  }
  buffer_char(&doc->printer, static_cast<uint32_t>(quote));
  if (value != nullptr) {
    bool literals = event_handler && option_on(doc, OPT_WRAP_SCRIPT_LITERALS);
    ValuePrinter printer{doc, indent, quote, wrappable, literals, mode};
    printer.print(value);
  }
  buffer_char(&doc->printer, static_cast<uint32_t>(quote));
}

void emit_attribute(DocContext* doc, int32_t indent, Node* node, Attribute* attribute) {
  LineBuffer* buffer = &doc->printer;
  int32_t offset = 0;
  bool first = attribute == node->attr_list;
  if (option_on(doc, OPT_INDENT_ATTRIBUTES)) {
    // Only asked for here: it may look through the siblings and ancestors.
    offset = attribute_indent(doc, node);
    if (is_element_node(node) && !first) {
      indent += offset;
      close_line(doc, indent);
    }
  }
  wrap_if_full(doc, indent);
  bool wrappable = is_wrappable(doc, attribute);
  if (first) {
    if (buffer->length > 0) {
      buffer_char(buffer, ' ');
    }
  } else if (mark_break(doc, indent)) {
    if (buffer->length > 0) {
      buffer_char(buffer, ' ');
    }
  } else {
    write_line_break(doc, indent + offset);
  }
  put_markup_name(doc, attribute_name(attribute), option_on(doc, OPT_UPPERCASE_ATTRIBUTES));
  wrap_if_full(doc, indent);
  if (is_empty_html5_boolean(doc, node, attribute)) {
    if (xml_output(doc)) {
      emit_attr_value(doc, indent, attribute_name(attribute), attribute->quote_char, false, false);
    } else {
      mark_break(doc, indent);
    }
    return;
  }
  if (attribute->attr_value != nullptr) {
    emit_attr_value(doc, indent, attribute->attr_value, attribute->quote_char, wrappable,
                    is_event_attribute(attribute));
    return;
  }
  bool boolean = is_boolean_name(attribute_name(attribute));
  if (xml_output(doc)) {
    emit_attr_value(doc, indent, boolean ? attribute_name(attribute) : "", attribute->quote_char,
                    false, false);
  } else if (!boolean && node->element_def != nullptr &&
             (node->element_def->content_flags & CONTENT_USER_DECLARED) == 0) {
    emit_attr_value(doc, indent, "", attribute->quote_char, wrappable, false);
  } else {
    mark_break(doc, indent);
  }
}

void emit_attributes(DocContext* doc, int32_t indent, Node* node) {
  if (xml_output(doc) && option_on(doc, OPT_ADD_XML_SPACE) &&
      find_attribute(node, "xml:space") == nullptr && xml_preserves_space(doc, node)) {
    add_attribute(doc, node, "xml:space", "preserve");
  }
  if (lacks_xhtml_namespace(doc, node)) {
    buffer_string(&doc->printer, " xmlns=\"http://www.w3.org/1999/xhtml\"");
  }
  for (Attribute* attr = node->attr_list; attr != nullptr; attr = attr->next_attr) {
    if (attribute_name(attr) != nullptr) {
      emit_attribute(doc, indent, node, attr);
    } else if (asp_node(attr) != nullptr) {
      buffer_char(&doc->printer, ' ');
      emit_asp(doc, indent, asp_node(attr));
    } else if (php_node(attr) != nullptr) {
      buffer_char(&doc->printer, ' ');
      emit_php(doc, indent, php_node(attr));
    }
  }
}

void emit_start_tag(DocContext* doc, PrintMode mode, int32_t indent, Node* node) {
  LineBuffer* buffer = &doc->printer;
  bool upper = option_on(doc, OPT_UPPERCASE_TAGS);
  bool self_closing = node->node_type == NODE_SELF_CLOSING;
  buffer_char(buffer, '<');
  if (node->node_type == NODE_END_TAG) {
    buffer_char(buffer, '/');
  }
  put_markup_name(doc, node_name(node), upper);
  emit_attributes(doc, indent, node);
  if ((xml_output(doc) && (self_closing || prints_void(doc, node))) ||
      is_empty_foreign_element(doc, node)) {
    buffer_string(buffer, " /");
  }
  buffer_char(buffer, '>');

  if ((self_closing && !option_on(doc, OPT_OUTPUT_XHTML)) || (mode & PRINT_NO_WRAP) != 0) {
    return;
  }
  wrap_if_full(doc, indent);
  bool is_br = element_id_of(node) == TAG_BR;
  if (buffer->columns + static_cast<uint32_t>(indent) < option_get_uint(doc, OPT_WRAP)) {
    if ((mode & PRINT_HARD_SPACES) != 0 || (prints_inline(doc, node) && !is_br)) {
      return;
    }
    if (break_allowed_after(doc, node)) {
      buffer->break_pos = buffer->length;
    }
    return;
  }
  // The line is full: end it here rather than let the next text run on.
  if ((mode & PRINT_HARD_SPACES) != 0 || is_br || break_allowed_after(doc, node)) {
    close_line(doc, indent);
  }
}

void emit_end_tag(DocContext* doc, PrintMode /*mode*/, int32_t /*indent*/, Node* node) {
  buffer_string(&doc->printer, "</");
  put_markup_name(doc, node_name(node), option_on(doc, OPT_UPPERCASE_TAGS));
  buffer_char(&doc->printer, '>');
}

}  // namespace velk
