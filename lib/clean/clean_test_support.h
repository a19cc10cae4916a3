// Test support for the clean folder: a real context that parses a document from a string
// with captured diagnostics, and the tree written as compact markup for comparison.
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

class CleanFixture {
 public:
  CleanFixture() : doc_(context_create()) {
    doc_->diagnostics_out = open_string_output(&diagnostics_, ENC_ASCII, NEWLINE_LF);
  }
  ~CleanFixture() {
    release_input();
    OutputStream* stream = doc_->diagnostics_out;
    doc_->diagnostics_out = nullptr;
    release_output_stream(stream);
    context_release(doc_);
  }
  CleanFixture(const CleanFixture&) = delete;
  CleanFixture& operator=(const CleanFixture&) = delete;

  DocContext* doc() { return doc_; }
  void set_option(OptionId id, int value) { option_set_int(doc_, id, value); }

  // Parses `text` (UTF-8) as an HTML document into a fresh tree.
  void parse(const std::string& text) {
    release_input();
    release_nodes(doc_, &doc_->tree);
    doc_->tree = Node{};
    release_lexer(doc_);
    text_ = text;
    byte_buffer_init(&buffer_);
    byte_buffer_attach(&buffer_, text_.data(), static_cast<uint32_t>(text_.size()));
    doc_->input = open_buffer_input(doc_, &buffer_, ENC_UTF8);
    doc_->lexer = make_lexer(doc_);
    options_adjust(doc_);
    build_document(doc_);
    diagnostics_.clear();
  }

  std::string take_diagnostics() {
    std::string text;
    text.swap(diagnostics_);
    return text;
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
  std::string body() const {
    const Node* found = locate_body(doc_);
    return markup(found != nullptr ? found : &doc_->tree);
  }
  std::string head() const {
    const Node* found = locate_head(doc_);
    return found != nullptr ? markup(found) : "";
  }

  // Only the text of the whole document, in order.
  std::string text_content() const {
    std::string out;
    for (const Node* at = doc_->tree.first_child; at != nullptr;) {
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
  std::string text_of(const Node* node) const {
    return std::string(doc_->lexer->text_buf + node->text_start, node->text_end - node->text_start);
  }

  std::string open_text(const Node* node) const {
    switch (node->node_type) {
      case NODE_TEXT: return text_of(node);
      case NODE_COMMENT: return "<!--" + text_of(node) + "-->";
      case NODE_SECTION: return "<![" + text_of(node) + "]>";
      case NODE_START_TAG:
      case NODE_SELF_CLOSING: {
        std::string line = node->inferred ? "<[" : "<";
        line += node->tag_name != nullptr ? node->tag_name : "?";
        line += node->inferred ? "]" : "";
        for (const Attribute* attr = node->attr_list; attr; attr = attr->next_attr) {
          line += " ";
          line += attr->attr_name != nullptr ? attr->attr_name : "?";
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
    return std::string("</") + (node->tag_name != nullptr ? node->tag_name : "?") + ">";
  }

  void release_input() {
    if (doc_->input != nullptr) {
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
