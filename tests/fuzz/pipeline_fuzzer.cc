// libFuzzer target over the whole velk pipeline: load, repair, diagnose and save, with the
// first bytes of each input choosing the options and the rest being the document (the
// layout is described in fuzz_pipeline.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "lib/context/doc_context.h"
#include "lib/io/output_stream.h"
#include "lib/pipeline/context_create.h"
#include "tests/fuzz/fuzz_pipeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  using namespace velk::fuzz;
  uint8_t header[kHeaderSize] = {};
  const size_t header_size = size < kHeaderSize ? size : kHeaderSize;
  for (size_t i = 0; i < header_size; ++i) {
    header[i] = data[i];
  }
  const uint8_t* document = data + header_size;
  const size_t document_size = size - header_size;

  std::string diagnostics;
  DocContext* doc = context_create();
  doc->diagnostics_out = open_string_output(&diagnostics, ENC_ASCII, NEWLINE_LF);
  apply_header(doc, header);
  run_document(doc, document, document_size);
  if (header[15] & 1) {
    run_document(doc, document, document_size);
  }
  context_release(doc);
  return 0;
}
