// Test support for the tree builder: a real context reading a document from a string, the
// diagnostics captured as text, and the tree printed as indented lines.
#pragma once

#include <string>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/byte_buffer.h"
#include "lib/io/input_stream.h"
#include "lib/io/output_stream.h"
#include "lib/lexer/lexer.h"
#include "lib/lexer/node.h"
#include "lib/parser/parser.h"

namespace velk {

class ParseFixture {
 public:
  ParseFixture() : doc_(context_create()) {
    doc_->diagnostics_out = open_string_output(&diagnostics_, ENC_ASCII, NEWLINE_LF);
  }
  ~ParseFixture() {
    release_input();
    OutputStream* stream = doc_->diagnostics_out;
    doc_->diagnostics_out = nullptr;
    release_output_stream(stream);
    context_release(doc_);
  }
  ParseFixture(const ParseFixture&) = delete;
  ParseFixture& operator=(const ParseFixture&) = delete;

  DocContext* doc() { return doc_; }
  const DocContext* doc() const { return doc_; }
  void set_option(OptionId id, int value) { option_set_int(doc_, id, value); }

  // Gives the document a fresh lexer over `text` (UTF-8) and an empty tree.
  void open(const std::string& text) {
    release_input();
    release_nodes(doc_, &doc_->tree);
    doc_->tree = Node{};
    release_lexer(doc_);
    text_ = text;
    byte_buffer_init(&buffer_);
    byte_buffer_attach(&buffer_, text_.data(), static_cast<uint32_t>(text_.size()));
    doc_->input = open_buffer_input(doc_, &buffer_, ENC_UTF8);
    doc_->lexer = make_lexer(doc_);
  }

  // Parses `text` as an HTML document.
  void parse(const std::string& text) {
    open(text);
    build_document(doc_);
  }

  std::string take_diagnostics() {
    std::string text;
    text.swap(diagnostics_);
    return text;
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

  std::string text_of(const Node* node) const {
    return std::string(doc_->lexer->text_buf + node->text_start,
                       node->text_end - node->text_start);
  }

 private:
  std::string describe(const Node* node) const {
    switch (node->node_type) {
      case NODE_TEXT:
        return "\"" + text_of(node) + "\"";
      case NODE_COMMENT:
        return "<!--" + text_of(node) + "-->";
      case NODE_DOCTYPE:
        return std::string("<!DOCTYPE ") + (node->tag_name ? node->tag_name : "") + ">";
      case NODE_START_TAG:
      case NODE_SELF_CLOSING: {
        std::string line = node->inferred ? "[" : "<";
        line += node->tag_name ? node->tag_name : "?";
        for (const Attribute* attr = node->attr_list; attr; attr = attr->next_attr) {
          line += " ";
          line += attr->attr_name ? attr->attr_name : "?";
          if (attr->attr_value) {
            line += "=\"" + std::string(attr->attr_value) + "\"";
          }
        }
        line += node->node_type == NODE_SELF_CLOSING ? "/" : "";
        line += node->inferred ? "]" : ">";
        return line;
      }
      case NODE_END_TAG:
        return std::string("</") + (node->tag_name ? node->tag_name : "?") + "> (end tag!)";
      default:
        return "node " + std::to_string(node->node_type) + " \"" + text_of(node) + "\"";
    }
  }

  void release_input() {
    if (doc_->input) {
      release_input_stream(doc_->input);
      doc_->input = nullptr;
    }
  }

  std::string diagnostics_;
  std::string text_;
  ByteBuffer buffer_{};
  DocContext* doc_;
};

}  // namespace velk
