// A context for option tests, with its diagnostics captured in a string.
#pragma once

#include <string>

#include "lib/context/doc_context.h"
#include "lib/io/output_stream.h"
#include "lib/pipeline/context_create.h"

namespace velk {

class CapturedContext {
 public:
  CapturedContext() : doc_(context_create()) {
    doc_->diagnostics_out = open_string_output(&diagnostics_, ENC_ASCII, NEWLINE_LF);
  }
  ~CapturedContext() {
    OutputStream* stream = doc_->diagnostics_out;
    doc_->diagnostics_out = nullptr;
    release_output_stream(stream);
    context_release(doc_);
  }
  CapturedContext(const CapturedContext&) = delete;
  CapturedContext& operator=(const CapturedContext&) = delete;

  DocContext* doc() { return doc_; }
  // The diagnostics written so far, which are then forgotten.
  std::string take_diagnostics() {
    std::string text;
    text.swap(diagnostics_);
    return text;
  }

 private:
  std::string diagnostics_;
  DocContext* doc_;
};

}  // namespace velk
