// With `clean`: style attributes into generated classes, and the style element in the head
// that lists the body colours and every generated rule.
#include <string>

#include "lib/clean/attribute_edits.h"
#include "lib/clean/clean_rules.h"
#include "lib/clean/style_rules.h"
#include "lib/clean/tree_walk.h"
#include "lib/context/doc_context.h"
#include "lib/context/landmarks.h"
#include "lib/dict/attribute_table.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/dict/tag_table.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/report/reporter.h"
#include "lib/tree/document_arena.h"
#include "lib/tree/node.h"

namespace velk {

namespace {

// clang-format off
// body attribute, line written for its value (before, after)
struct BodyColor {
  const char* attribute;
  const char* before;
  const char* after;
};
constexpr BodyColor kBodyColors[] = {
    {"background", "  background-image: url(", ");\n"},
    {"bgcolor",    "  background-color: ",     ";\n"},
    {"text",       "  color: ",                ";\n"},
};
// link attribute, selector
struct LinkColor {
  const char* attribute;
  const char* selector;
};
constexpr LinkColor kLinkColors[] = {
    {"link",  " :link"},
    {"vlink", " :visited"},
    {"alink", " :active"},
};
// clang-format on

void append_text(Lexer* lexer, const std::string& text) {
  // Byte by byte: the declarations are UTF-8 already.
  for (char ch : text) {
    text_append_byte(lexer, static_cast<uint8_t>(ch));
  }
}

// Takes the attribute off the node; returns its value (the caller gives it back with
// part_release) or null.
char* take_attribute(DocContext* doc, Node* node, const char* name) {
  Attribute* attr = find_attribute(node, name);
  if (attr == nullptr) {
    return nullptr;
  }
  char* value = attr->attr_value;
  attr->attr_value = nullptr;
  remove_attribute(doc, node, attr);
  return value;
}

std::string write_body_rules(DocContext* doc, Node* body) {
  std::string text;
  if (body == nullptr) {
    return text;
  }
  std::string body_lines;
  for (const BodyColor& color : kBodyColors) {
    char* value = take_attribute(doc, body, color.attribute);
    if (value != nullptr) {
      body_lines += color.before;
      body_lines += value;
      body_lines += color.after;
      part_release(value);
    }
  }
  if (!body_lines.empty()) {
    text += " body {\n" + body_lines + " }\n";
  }
  for (const LinkColor& color : kLinkColors) {
    char* value = take_attribute(doc, body, color.attribute);
    if (value != nullptr) {
      text += std::string(color.selector) + " { color: " + value + " }\n";
      part_release(value);
    }
  }
  return text;
}

bool has_body_colors(const Node* body) {
  if (body == nullptr) {
    return false;
  }
  for (const char* name : {"background", "bgcolor", "text", "link", "vlink", "alink"}) {
    if (find_attribute(body, name) != nullptr) {
      return true;
    }
  }
  return false;
}

void style_to_class(DocContext* doc, Node* node, Attribute* style) {
  if (style->attr_value == nullptr) {
    remove_attribute(doc, node, style);
    return;
  }
  const char* name = class_for_rule(doc, node_name(node), style->attr_value);
  if (find_attribute(node, "class") != nullptr) {
    attach_class(doc, node, name);
    remove_attribute(doc, node, style);
    return;
  }
  // The style attribute itself becomes the class, keeping its place in the list.
  release_attribute_name(style);
  set_attribute_name(style, "class");
  style->attr_def = attribute_def_by_name(&doc->attribute_table, "class");
  take_attribute_value(style, part_string(style, name));
}

}  // namespace

void styles_to_classes(DocContext* doc, Node* root) {
  // Children first: the order decides the class numbers.
  for (Node* node = deepest_first(root); node != nullptr; node = next_postorder(node, root)) {
    Attribute* style = find_attribute(node, "style");
    if (style != nullptr) {
      style_to_class(doc, node, style);
    }
  }
}

void insert_style_element(DocContext* doc) {
  Lexer* lexer = doc->lexer;
  Node* body = locate_body(doc);
  if (doc->style_rules.head == nullptr) {
    if (!has_body_colors(body)) {
      return;
    }
    doc->layout_help |= HELP_BODY_COLORS;
  }
  Node* style = make_node(lexer);
  style->node_type = NODE_START_TAG;
  set_tag_name(style, "style");
  style->inferred = true;
  set_element_def(style, element_def_by_name(&doc->tag_table, "style"));
  // HTML5 makes CSS the default style language and calls the type obsolete.
  if (!doc->html5_document) {
    prepend_named_attribute(doc, style, "type", "text/css");
  }

  // An HTML5 page's style text is written as it stands, so the rules begin on a line of
  // their own here rather than in the printer.
  std::string text = doc->html5_document ? "\n" : "";
  text += write_body_rules(doc, body);
  for (const StyleRule* rule = doc->style_rules.head; rule != nullptr; rule = rule->next) {
    text += std::string(" ") + rule->selector_tag + "." + rule->class_name + " {" +
            rule->declarations + "}\n";
  }
  Node* content = make_node(lexer);
  content->text_start = lexer->text_length;
  append_text(lexer, text);
  content->text_end = lexer->text_length;
  append_child(style, content);

  Node* head = locate_head(doc);
  if (head == nullptr) {
    release_nodes(doc, style);
    return;
  }
  append_child(head, style);
}

}  // namespace velk
