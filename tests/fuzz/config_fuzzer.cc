// libFuzzer target over the configuration reader and the pipeline after it: the input is
// a two-byte length L (little-endian), L bytes of configuration text, then an option
// header and a document as the pipeline target reads them (fuzz_pipeline.h). The text goes
// through a regular file, since that is the only way the program reads a configuration.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "lib/context/doc_context.h"
#include "lib/io/output_stream.h"
#include "lib/pipeline/config_file.h"
#include "lib/pipeline/context_create.h"
#include "tests/fuzz/fuzz_pipeline.h"

namespace {

// One file per fuzzing process, rewritten for every input and removed at exit.
const std::string& config_path() {
  static const std::string path = [] {
    std::string name = "/tmp/velk-config-fuzz-XXXXXX";
    const int fd = mkstemp(name.data());
    if (fd >= 0) {
      close(fd);
    }
    std::atexit([] { std::remove(config_path().c_str()); });
    return name;
  }();
  return path;
}

bool write_config(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(config_path().c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  const bool written = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velk;
  using namespace velk::fuzz;
  if (size < 2) {
    return 0;
  }
  size_t config_size = data[0] | (size_t{data[1]} << 8);
  if (config_size > size - 2) {
    config_size = size - 2;
  }
  const uint8_t* config = data + 2;
  const uint8_t* rest = config + config_size;
  const size_t rest_size = size - 2 - config_size;
  if (!write_config(config, config_size)) {
    return 0;
  }

  uint8_t header[kHeaderSize] = {};
  const size_t header_size = rest_size < kHeaderSize ? rest_size : kHeaderSize;
  for (size_t i = 0; i < header_size; ++i) {
    header[i] = rest[i];
  }
  std::string diagnostics;
  DocContext* doc = context_create();
  doc->diagnostics_out = open_string_output(&diagnostics, ENC_ASCII, NEWLINE_LF);
  apply_header(doc, header);
  // As at start-up: the configuration comes after the defaults and before any document.
  load_config_file(doc, config_path().c_str());
  run_document(doc, rest + header_size, rest_size - header_size);
  if (header[15] & 1) {
    run_document(doc, rest + header_size, rest_size - header_size);
  }
  context_release(doc);
  return 0;
}
