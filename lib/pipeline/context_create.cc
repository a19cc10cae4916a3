// Creation and release of the run's context.
#include "lib/pipeline/context_create.h"

#include "lib/access/access_state.h"
#include "lib/clean/style_rules.h"
#include "lib/context/doc_context.h"
#include "lib/dict/attribute_table.h"
#include "lib/dict/tag_table.h"
#include "lib/parser/inline_stack.h"
#include "lib/pipeline/read_files.h"
#include "lib/report/structured_report.h"

#include "lib/context/option_store.h"
#include "lib/dict/attributes.h"
#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/mem.h"
#include "lib/io/output_stream.h"
#include "lib/lexer/lexer.h"
#include "lib/pipeline/option_setting.h"
#include "lib/pipeline/pipeline.h"
#include "lib/print/line_buffer.h"

namespace velk {

// The layers' states that the context's header only names.
struct ContextParts {
  TagTable tag_table;
  AttributeTable attribute_table;
  AccessState access_state;
  LineBuffer printer;
  InlineStack inline_stack;
  StyleRules style_rules;
  StructuredReport structured;
  ReadFiles read_files;
};

DocContext::DocContext()
    : parts(std::make_unique<ContextParts>()),
      tree(*make_root_node()),
      tag_table(parts->tag_table),
      attribute_table(parts->attribute_table),
      access_state(parts->access_state),
      printer(parts->printer),
      inline_stack(parts->inline_stack),
      style_rules(parts->style_rules),
      structured(parts->structured),
      read_files(parts->read_files) {}

DocContext::~DocContext() {
  mem_release(&tree);
}

DocContext* context_create() {
  // The one owner of a context is the caller of context_create, which pairs it with
  // context_release; the members clean up after themselves.
  DocContext* doc = new DocContext();
  init_tag_table(doc);
  init_attribute_table(doc);
  options_init(doc);
  line_buffer_init(&doc->printer);
  doc->diagnostics_out = standard_error_stream();
  return doc;
}

namespace {

void close_diagnostics(DocContext* doc) {
  if (doc->diagnostics_out != standard_error_stream()) {
    release_output_stream(doc->diagnostics_out);
  }
  doc->diagnostics_out = nullptr;
}

}  // namespace

void context_release(DocContext* doc) {
  if (doc == nullptr) {
    return;
  }
  close_diagnostics(doc);
  line_buffer_release(&doc->printer);
  release_document(doc);
  mem_release(doc->input_doctype_fpi);
  doc->input_doctype_fpi = nullptr;
  // The options go before the tag table: their release drops the declared tags.
  options_release(doc);
  release_attribute_table(doc);
  release_tag_table(doc);
  delete doc;
}

void context_finish(DocContext* doc) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  context_release(doc);
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(leak_sanitizer)
  context_release(doc);
#else
  close_diagnostics(doc);
#endif
#else
  close_diagnostics(doc);
#endif
}

int document_status(const DocContext* doc) {
  if (doc->error_count > 0) {
    return 2;
  }
  if (doc->warning_count > 0 || doc->access_count > 0) {
    return 1;
  }
  return 0;
}

uint32_t error_count(const DocContext* doc) { return doc->error_count; }
uint32_t warning_count(const DocContext* doc) { return doc->warning_count; }
uint32_t access_count(const DocContext* doc) { return doc->access_count; }

void release_document(DocContext* doc) {
  // The tree's parts live in the arena of the lexer's document state and go with it in one
  // step; what refers to them from outside the tree goes first.
  drop_all_anchors(doc);
  doc->tree = Node{};
  // The generated style rules and the open inline elements belong to the document, and go
  // with its lexer and text.
  release_style_rules(doc);
  clear_inline_stack(doc);
  release_lexer(doc);
}

}  // namespace velk
