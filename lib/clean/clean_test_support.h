// Test support for the clean folder: the tree builder's fixture (a real context with
// captured diagnostics) with the tree written as compact markup for comparison.
#pragma once

#include <string>

#include "lib/context/landmarks.h"
#include "lib/context/option_store.h"
#include "lib/parser/parse_fixture.h"
#include "lib/parser/parser.h"
#include "lib/pipeline/option_setting.h"
#include "lib/tree/node.h"

namespace velk {

class CleanFixture : public ParseFixture {
 public:
  // Parses `text` (UTF-8) as an HTML document into a fresh tree, with the option
  // dependencies applied; the parse's own messages are dropped.
  void parse(const std::string& text) {
    open(text);
    options_adjust(doc());
    build_document(doc());
    take_diagnostics();
  }

  // The children of `node` as compact markup: `<b>` for elements as written, `<[b]>` for
  // inferred ones, attributes as ` name="value"`, text as it is, `<!--...-->`, `<![...]>`.
  std::string markup(const Node* node) const {
    std::string out;
    const Node* at = node->first_child;
    while (at != nullptr) {
      out += open_text(at);
      if (at->first_child != nullptr) {
        at = at->first_child;
        continue;
      }
      while (at != nullptr && at != node) {
        out += close_text(at);
        if (at->next_sibling != nullptr) {
          at = at->next_sibling;
          break;
        }
        at = at->parent_node;
      }
      if (at == node) {
        break;
      }
    }
    return out;
  }

  // The body's content (the whole document when there is no body).
  std::string body() {
    const Node* found = locate_body(doc());
    return markup(found != nullptr ? found : &doc()->tree);
  }
  std::string head() {
    const Node* found = locate_head(doc());
    return found != nullptr ? markup(found) : "";
  }

  // Only the text of the whole document, in order.
  std::string text_content() const {
    std::string out;
    for (const Node* at = doc()->tree.first_child; at != nullptr;) {
      if (at->node_type == NODE_TEXT) {
        out += text_of(at);
      }
      if (at->first_child != nullptr) {
        at = at->first_child;
        continue;
      }
      while (at != nullptr && at->next_sibling == nullptr) {
        at = at->parent_node;
      }
      at = at != nullptr ? at->next_sibling : nullptr;
    }
    return out;
  }

 private:
  std::string open_text(const Node* node) const {
    switch (node->node_type) {
      case NODE_TEXT: return text_of(node);
      case NODE_COMMENT: return "<!--" + text_of(node) + "-->";
      case NODE_SECTION: return "<![" + text_of(node) + "]>";
      case NODE_START_TAG:
      case NODE_SELF_CLOSING: {
        std::string line = node->inferred ? "<[" : "<";
        line += node_name(node) != nullptr ? node_name(node) : "?";
        line += node->inferred ? "]" : "";
        for (const Attribute* attr = node->attr_list; attr; attr = attr->next_attr) {
          line += " ";
          line += attribute_name(attr) != nullptr ? attribute_name(attr) : "?";
          if (attr->attr_value != nullptr) {
            line += "=\"" + std::string(attr->attr_value) + "\"";
          }
        }
        return line + ">";
      }
      default: return "<?" + std::to_string(node->node_type) + ">";
    }
  }

  static std::string close_text(const Node* node) {
    if (node->node_type != NODE_START_TAG || node->first_child == nullptr) {
      return "";
    }
    return std::string("</") + (node_name(node) != nullptr ? node_name(node) : "?") + ">";
  }
};

}  // namespace velk
