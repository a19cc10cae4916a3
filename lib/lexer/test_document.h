// Test support shared by the lexer, parser and clean-up tests: a real context whose
// diagnostics are captured as text, reading a document from a string (or a file) through a
// new lexer.
#pragma once

#include <string>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/byte_buffer.h"
#include "lib/io/input_stream.h"
#include "lib/io/output_stream.h"
#include "lib/lexer/lexer.h"
#include "lib/pipeline/context_create.h"
#include "lib/platform/files.h"
#include "lib/report/stream_hooks.h"
#include "lib/tree/node.h"

namespace velk {

class TestDocument {
 public:
  TestDocument() : doc_(context_create()) {
    doc_->diagnostics_out = open_string_output(&diagnostics_, ENC_ASCII, NEWLINE_LF);
  }
  ~TestDocument() {
    close_input();
    OutputStream* stream = doc_->diagnostics_out;
    doc_->diagnostics_out = nullptr;
    release_output_stream(stream);
    context_release(doc_);
  }
  TestDocument(const TestDocument&) = delete;
  TestDocument& operator=(const TestDocument&) = delete;

  DocContext* doc() { return doc_; }
  const DocContext* doc() const { return doc_; }
  Lexer* lexer() { return doc_->lexer; }
  void set_option(OptionId id, int value) { option_set_int(doc_, id, value); }

  // Starts a new document reading `text` (as UTF-8 unless another encoding is given): the
  // previous tree and lexer are released, the tree is empty and a new lexer reads `text`.
  void open(const std::string& text, EncodingId encoding = ENC_UTF8) {
    close_input();
    release_nodes(doc_, &doc_->tree);
    doc_->tree = Node{};
    release_document(doc_);
    text_ = text;
    byte_buffer_init(&buffer_);
    byte_buffer_attach(&buffer_, text_.data(), static_cast<uint32_t>(text_.size()));
    doc_->input = open_buffer_input(stream_hooks(doc_), &buffer_, encoding);
    doc_->lexer = make_lexer(doc_);
    doc_->document = doc_->lexer;
  }

  // open() for the file at `path`, read through mapped windows as the program reads files.
  void open_file(const std::string& path, EncodingId encoding = ENC_UTF8) {
    close_input();
    release_nodes(doc_, &doc_->tree);
    doc_->tree = Node{};
    release_document(doc_);
    const int file_descriptor = open_file_for_reading(path.c_str());
    doc_->input = open_file_input(stream_hooks(doc_), file_descriptor, encoding);
    if (doc_->input == nullptr) {
      close_file(file_descriptor);
    }
    input_is_file_ = doc_->input != nullptr;
    doc_->lexer = make_lexer(doc_);
    doc_->document = doc_->lexer;
  }

  // The diagnostics written so far, which are then forgotten.
  std::string take_diagnostics() {
    std::string text;
    text.swap(diagnostics_);
    return text;
  }

  // The bytes of a node's text range.
  std::string text_of(const Node* node) const {
    return std::string(doc_->lexer->text_buf + node->text_start, node->text_end - node->text_start);
  }

 private:
  void close_input() {
    if (doc_->input != nullptr && input_is_file_) {
      close_input_stream(doc_->input, true);
    } else if (doc_->input != nullptr) {
      release_input_stream(doc_->input);
    }
    doc_->input = nullptr;
    input_is_file_ = false;
  }

  std::string diagnostics_;
  bool input_is_file_ = false;
  std::string text_;
  ByteBuffer buffer_{};

 protected:
  DocContext* doc_;
};

}  // namespace velk
