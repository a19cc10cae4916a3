// Test fixture for the reporter's tests: a real context whose diagnostics stream writes
// into a string, so a test compares exactly what a user would see.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/io/mem.h"
#include "lib/io/output_stream.h"
#include "lib/lexer/lexer.h"
#include "lib/pipeline/context_create.h"

namespace velk {

class CapturedDiagnostics : public ::testing::Test {
 protected:
  void SetUp() override {
    doc_ = context_create();
    stream_ = open_string_output(&out_, ENC_ASCII, NEWLINE_LF);
    doc_->diagnostics_out = stream_;
  }
  void TearDown() override {
    doc_->diagnostics_out = nullptr;
    doc_->document = nullptr;  // the fixture's own, not the context's
    release_output_stream(stream_);
    context_release(doc_);
  }

  // Gives the document a lexer (the fixture's) whose current token began at line, column.
  void set_lexer_position(int line, int column) {
    doc_->document = &lexer_;
    doc_->document->token_line = line;
    doc_->document->token_column = column;
  }

  // Returns what was written so far and starts afresh.
  std::string take() {
    std::string text = out_;
    out_.clear();
    return text;
  }

  DocContext* doc_ = nullptr;
  DocumentState lexer_;
  OutputStream* stream_ = nullptr;
  std::string out_;
};

// A node of the given kind, name and position, for as long as this lives. It is a block
// of the process, as tree parts are, since their names are kept by block.
struct TestNode {
  TestNode(NodeType type, const char* name, int line, int column) {
    node.node_type = type;
    set_tag_name(&node, name);
    node.src_line = line;
    node.src_column = column;
  }
  ~TestNode() {
    release_tag_name(&node);
    mem_release(&node);
  }
  TestNode(const TestNode&) = delete;
  TestNode& operator=(const TestNode&) = delete;
  Node& node = *make_node(nullptr);
};

// An attribute with a name, for as long as this lives, made as TestNode's node is.
struct TestAttribute {
  explicit TestAttribute(const char* name) { set_attribute_name(&attr, name); }
  ~TestAttribute() {
    release_attribute_name(&attr);
    mem_release(&attr);
  }
  TestAttribute(const TestAttribute&) = delete;
  TestAttribute& operator=(const TestAttribute&) = delete;
  Attribute& attr = *make_attribute(nullptr);
};

}  // namespace velk
