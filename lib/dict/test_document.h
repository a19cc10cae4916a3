// Test support for the dictionary's tests: a real context with captured diagnostics and a
// lexer, and elements built the way the lexer builds them.
#pragma once

#include <string>
#include <vector>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/output_stream.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/pipeline/context_create.h"
#include "lib/tree/node.h"

namespace velk {

class TestDocument {
 public:
  TestDocument() {
    doc_ = context_create();
    stream_ = open_string_output(&out_, ENC_ASCII, NEWLINE_LF);
    doc_->diagnostics_out = stream_;
    // A lexer of our own keeps these tests apart from the tokenizer.
    lexer_.possible_versions = 0xFFFF;
    doc_->document = &lexer_;
  }
  ~TestDocument() {
    for (Node* node : nodes_) {
      release_nodes(doc_, node);
    }
    doc_->diagnostics_out = nullptr;
    doc_->document = nullptr;
    release_output_stream(stream_);
    context_release(doc_);
  }
  TestDocument(const TestDocument&) = delete;
  TestDocument& operator=(const TestDocument&) = delete;

  DocContext* doc() { return doc_; }
  DocumentState* lexer() { return &lexer_; }
  VersionSet possible_versions() const { return lexer_.possible_versions; }

  // A bound element at line 2 column 3, owned by this document.
  Node* element(const char* name) {
    Node* node = make_node(nullptr);
    node->node_type = NODE_START_TAG;
    adopt_tag_name(node, cstr_dup(name));
    node->src_line = 2;
    node->src_column = 3;
    bind_element_def(doc_, node);
    nodes_.push_back(node);
    return node;
  }

  // Returns the diagnostics written so far and starts afresh.
  std::string take() {
    std::string text = out_;
    out_.clear();
    return text;
  }

 private:
  DocContext* doc_ = nullptr;
  DocumentState lexer_;
  OutputStream* stream_ = nullptr;
  std::string out_;
  std::vector<Node*> nodes_;
};

}  // namespace velk
