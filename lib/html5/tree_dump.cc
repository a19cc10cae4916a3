// Writes the HTML5 tree in the conformance suite's indented form.
#include "lib/html5/tree_dump.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace velk::html5 {
namespace {

// Appends `text` as it stands, or escaped in DUMP_ESCAPED.
void append(std::string& out, std::string_view text, DumpForm form) {
  // The suite form copies bytes untouched, so a newline inside a text really breaks the output
  // line.
  if (form == DUMP_SUITE) {
    out += text;
    return;
  }
  // The backslash is escaped too, so the result reads back one way only: a newline becomes \n,
  // while a literal backslash followed by n becomes \\n.
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      default: out += c; break;
    }
  }
}

// Two spaces per level follow the bar: depth 0 gives "| " and depth 1 gives "|   ".
void indent(std::string& out, int depth) {
  out += "| ";
  out.append(static_cast<size_t>(depth) * 2, ' ');
}

std::string attribute_name(const Document& document, const Attribute& attribute) {
  const std::string name(document.name(attribute));
  switch (attribute.ns) {
    case ATTR_NS_XLINK: return "xlink " + name;
    case ATTR_NS_XML: return "xml " + name;
    case ATTR_NS_XMLNS: return "xmlns " + name;
    case ATTR_NS_NONE: break;
  }
  return name;
}

// Declared ahead because the three dump functions recurse through one another.
void dump_children(const Document& document, const Node* parent, int depth, DumpForm form,
                   std::string& out);

void dump_element(const Document& document, const Node* node, int depth, DumpForm form,
                  std::string& out) {
  indent(out, depth);
  out += '<';
  if (node->ns == NS_SVG) {
    out += "svg ";
  } else if (node->ns == NS_MATHML) {
    out += "math ";
  }
  append(out, document.name(node), form);
  out += ">\n";
  // Names are owned strings because a prefix may be built in; values stay views into the
  // document's text.
  std::vector<std::pair<std::string, std::string_view>> attributes;
  const Attribute* list = document.attributes(node);
  for (uint32_t i = 0; i < node->attribute_count; ++i) {
    attributes.emplace_back(attribute_name(document, list[i]), document.text(list[i].value));
  }
  // Sorts the prefixed, still unescaped names, so both forms list attributes in the same order,
  // and "xlink href" sorts under x, not h.
  std::sort(attributes.begin(), attributes.end());
  for (const auto& [name, value] : attributes) {
    indent(out, depth + 1);
    append(out, name, form);
    out += "=\"";
    append(out, value, form);
    out += "\"\n";
  }
  // Template contents hang apart from the ordinary children. For a template at depth 0 the
  // "content" line sits at depth 1 and the contents at depth 2; ordinary children follow at depth
  // 1.
  if (const Node* contents = document.template_contents(node)) {
    indent(out, depth + 1);
    out += "content\n";
    dump_children(document, contents, depth + 2, form, out);
  }
  dump_children(document, node, depth + 1, form, out);
}

void dump_node(const Document& document, const Node* node, int depth, DumpForm form,
               std::string& out) {
  switch (node->kind) {
    case NODE_ELEMENT: dump_element(document, node, depth, form, out); return;
    case NODE_TEXT:
      indent(out, depth);
      out += '"';
      append(out, document.text(node->text), form);
      out += "\"\n";
      return;
    case NODE_COMMENT:
      indent(out, depth);
      out += "<!-- ";
      append(out, document.text(node->text), form);
      out += " -->\n";
      return;
    case NODE_DOCTYPE:
      indent(out, depth);
      out += "<!DOCTYPE ";
      append(out, document.name(node), form);
      // One id is enough to write both quoted strings, public first, so a system id alone keeps
      // the second place and cannot read as a public one.
      if (node->has_public_id || node->has_system_id) {
        out += " \"";
        append(out, document.text(node->text), form);
        out += "\" \"";
        append(out, document.text(document.system_id(node)), form);
        out += '"';
      }
      out += ">\n";
      return;
    // These kinds write no line of their own, so their children keep the depth passed in.
    case NODE_DOCUMENT:
    case NODE_FRAGMENT: dump_children(document, node, depth, form, out); return;
  }
}

void dump_children(const Document& document, const Node* parent, int depth, DumpForm form,
                   std::string& out) {
  for (const Node* child = parent->first_child; child; child = child->next_sibling) {
    dump_node(document, child, depth, form, out);
  }
}

}  // namespace

// Starts at the root's children, so a root without children gives an empty string.
std::string dump_tree(const Document& document, DumpForm form) {
  std::string out;
  dump_children(document, document.root(), 0, form, out);
  return out;
}

}  // namespace velk::html5
