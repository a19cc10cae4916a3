// Test support for the tree builder: the test document (a real context reading a string,
// its diagnostics captured) with the tree printed as indented lines.
#pragma once

#include <string>

#include "lib/context/landmarks.h"
#include "lib/lexer/test_document.h"
#include "lib/parser/parser.h"
#include "lib/tree/node.h"

namespace velk {

class ParseFixture : public TestDocument {
 public:
  // Parses `text` as an HTML document.
  void parse(const std::string& text) {
    open(text);
    build_document(doc_);
  }

  // The subtree below `node` (not the node itself), one node a line, two spaces of indent
  // per level: `<b>` for an element as written, `[b]` for an inferred one, attributes as
  // ` name="value"`, `"..."` for text, `<!--...-->` for comments, `<!DOCTYPE name>`.
  std::string dump(const Node* node) const {
    std::string out;
    const Node* at = node->first_child;
    int depth = 0;
    while (at) {
      out.append(2 * depth, ' ');
      out += describe(at);
      out += '\n';
      if (at->first_child) {
        at = at->first_child;
        ++depth;
        continue;
      }
      while (at && !at->next_sibling) {
        at = at->parent_node;
        --depth;
        if (at == node) {
          return out;
        }
      }
      at = at ? at->next_sibling : nullptr;
    }
    return out;
  }

  // The body's content (or the whole document when there is no body).
  std::string dump_body() const {
    const Node* body = locate_body(doc_);
    return dump(body ? body : &doc_->tree);
  }

 private:
  std::string describe(const Node* node) const {
    switch (node->node_type) {
      case NODE_TEXT:
        return "\"" + text_of(node) + "\"";
      case NODE_COMMENT:
        return "<!--" + text_of(node) + "-->";
      case NODE_DOCTYPE:
        return std::string("<!DOCTYPE ") + (node_name(node) ? node_name(node) : "") + ">";
      case NODE_START_TAG:
      case NODE_SELF_CLOSING: {
        std::string line = node->inferred ? "[" : "<";
        line += node_name(node) ? node_name(node) : "?";
        for (const Attribute* attr = node->attr_list; attr; attr = attr->next_attr) {
          line += " ";
          line += attribute_name(attr) ? attribute_name(attr) : "?";
          if (attr->attr_value) {
            line += "=\"" + std::string(attr->attr_value) + "\"";
          }
        }
        line += node->node_type == NODE_SELF_CLOSING ? "/" : "";
        line += node->inferred ? "]" : ">";
        return line;
      }
      case NODE_END_TAG:
        return std::string("</") + (node_name(node) ? node_name(node) : "?") + "> (end tag!)";
      default:
        return "node " + std::to_string(node->node_type) + " \"" + text_of(node) + "\"";
    }
  }
};

}  // namespace velk
