// Test support for the accessibility checks: a real context with captured diagnostics, and
// trees written in a small notation instead of parsed markup, so the checks are tested apart
// from the parser.
//
// Notation: `name[attr=value attr='two words' bare]{children}` is an element (a bare
// attribute has no value, `attr=` an empty one); "text" is a text node (\n is a line feed);
// `!comment` ... `!` is a comment; `<!DOCTYPE text>` is a DOCTYPE whose text is `text`. The
// k-th node written (counting from 0) sits at line k + 2, column 1, so that the root alone
// is at line 1.
#pragma once

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/access/access.h"
#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/output_stream.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/pipeline/context_create.h"
#include "lib/tree/node.h"

namespace velk {

class AccessDocument {
 public:
  AccessDocument() {
    doc_ = context_create();
    stream_ = open_string_output(&out_, ENC_ASCII, NEWLINE_LF);
    doc_->diagnostics_out = stream_;
    doc_->lexer = make_lexer(doc_);
    doc_->document = doc_->lexer;
    doc_->tree.src_line = 1;
    doc_->tree.src_column = 1;
  }
  ~AccessDocument() {
    doc_->diagnostics_out = nullptr;
    release_output_stream(stream_);
    context_release(doc_);
  }
  AccessDocument(const AccessDocument&) = delete;
  AccessDocument& operator=(const AccessDocument&) = delete;

  DocContext* doc() { return doc_; }

  // Builds the tree of `notation` under the root; false when the notation is malformed.
  bool build(const std::string& notation) {
    text_ = notation;
    at_ = 0;
    std::vector<Node*> parents = {&doc_->tree};
    while (true) {
      skip_space();
      if (at_ >= text_.size()) {
        return parents.size() == 1;
      }
      const char c = text_[at_];
      if (c == '}') {
        ++at_;
        if (parents.size() == 1) {
          return false;
        }
        parents.pop_back();
        continue;
      }
      Node* node = nullptr;
      if (c == '"') {
        node = read_text();
      } else if (c == '!') {
        node = read_comment();
      } else if (text_.compare(at_, 10, "<!DOCTYPE ") == 0) {
        node = read_doctype();
      } else if (std::isalpha(static_cast<unsigned char>(c))) {
        node = read_element();
      }
      if (node == nullptr) {
        return false;
      }
      node->src_line = static_cast<int>(++count_) + 1;
      node->src_column = 1;
      append_child(parents.back(), node);
      skip_space();
      if (is_element_node(node) && at_ < text_.size() && text_[at_] == '{') {
        ++at_;
        parents.push_back(node);
      }
    }
  }

  // What `emit` prints to the diagnostics stream.
  std::string printed(void (*emit)(DocContext*)) {
    out_.clear();
    emit(doc_);
    std::string text = out_;
    out_.clear();
    return text;
  }

  // Runs the checks at `level` and returns what they printed after the heading.
  std::string check(int level) {
    option_set_int(doc_, OPT_ACCESSIBILITY_CHECK, level);
    out_.clear();
    run_access_checks(doc_);
    const std::string heading = "\nAccessibility Checks: Version 0.1\n\n";
    EXPECT_EQ(out_.substr(0, heading.size()), heading);
    return out_.size() >= heading.size() ? out_.substr(heading.size()) : out_;
  }

 private:
  void skip_space() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
      ++at_;
    }
  }

  // Appends bytes to the lexer's buffer and returns a node of `type` over them.
  Node* text_node(NodeType type, const std::string& bytes) {
    Lexer* lexer = doc_->lexer;
    const uint32_t start = lexer->text_length;
    for (char c : bytes) {
      text_append_byte(lexer, static_cast<uint8_t>(c));
    }
    Node* node = make_node(doc_->lexer);
    node->node_type = type;
    node->text_start = start;
    node->text_end = lexer->text_length;
    return node;
  }

  Node* read_text() {
    std::string bytes;
    for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
      if (text_[at_] == '\\' && at_ + 1 < text_.size()) {
        ++at_;
        bytes += text_[at_] == 'n' ? '\n' : text_[at_];
      } else {
        bytes += text_[at_];
      }
    }
    if (at_ >= text_.size()) {
      return nullptr;
    }
    ++at_;
    return text_node(NODE_TEXT, bytes);
  }

  Node* read_comment() {
    const size_t end = text_.find('!', at_ + 1);
    if (end == std::string::npos) {
      return nullptr;
    }
    Node* node = text_node(NODE_COMMENT, text_.substr(at_ + 1, end - at_ - 1));
    at_ = end + 1;
    return node;
  }

  Node* read_doctype() {
    const size_t end = text_.find('>', at_);
    if (end == std::string::npos) {
      return nullptr;
    }
    Node* node = text_node(NODE_DOCTYPE, text_.substr(at_ + 10, end - at_ - 10));
    adopt_tag_name(node, cstr_dup("html"));
    at_ = end + 1;
    return node;
  }

  std::string read_name() {
    const size_t start = at_;
    while (at_ < text_.size() &&
           (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-')) {
      ++at_;
    }
    return text_.substr(start, at_ - start);
  }

  Node* read_element() {
    Node* node = make_node(doc_->lexer);
    node->node_type = NODE_START_TAG;
    adopt_tag_name(node, cstr_dup(read_name().c_str()));
    bind_element_def(doc_, node);
    if (at_ < text_.size() && text_[at_] == '[') {
      ++at_;
      if (!read_attributes(node)) {
        release_nodes(doc_, node);
        return nullptr;
      }
    }
    return node;
  }

  bool read_attributes(Node* node) {
    while (true) {
      skip_space();
      if (at_ >= text_.size()) {
        return false;
      }
      if (text_[at_] == ']') {
        ++at_;
        return true;
      }
      const std::string name = read_name();
      if (name.empty()) {
        return false;
      }
      if (at_ >= text_.size() || text_[at_] != '=') {
        add_attribute(doc_, node, name.c_str(), nullptr);
        continue;
      }
      ++at_;
      std::string value;
      if (at_ < text_.size() && text_[at_] == '\'') {
        const size_t end = text_.find('\'', at_ + 1);
        if (end == std::string::npos) {
          return false;
        }
        value = text_.substr(at_ + 1, end - at_ - 1);
        at_ = end + 1;
      } else {
        while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])) &&
               text_[at_] != ']') {
          value += text_[at_++];
        }
      }
      add_attribute(doc_, node, name.c_str(), value.c_str());
    }
  }

  DocContext* doc_ = nullptr;
  OutputStream* stream_ = nullptr;
  std::string out_;
  std::string text_;
  size_t at_ = 0;
  unsigned count_ = 0;
};

}  // namespace velk

namespace velk {

// A DOCTYPE the checks accept and an element with a colour attribute, so that a case hears
// neither the missing-DOCTYPE nor the missing-style-sheet finding. They take lines 2 and 3;
// a case's own nodes start at line 4.
inline constexpr char kQuietStart[] = "<!DOCTYPE HTML PUBLIC \"x\"> div[text=1] ";

// One Access line at `line`, column 1.
inline std::string at(int line, const std::string& text) {
  return "line " + std::to_string(line) + " column 1 - Access: " + text + "\n";
}

struct AccessCase {
  std::string tree;  // in the notation above, after kQuietStart unless `bare`
  int level;
  std::string expected;
  bool bare = false;
};

inline void expect_access_cases(const std::vector<AccessCase>& cases) {
  for (const AccessCase& c : cases) {
    SCOPED_TRACE(c.tree + " at level " + std::to_string(c.level));
    AccessDocument document;
    ASSERT_TRUE(document.build(c.bare ? c.tree : kQuietStart + c.tree));
    EXPECT_EQ(document.check(c.level), c.expected);
  }
}

}  // namespace velk
