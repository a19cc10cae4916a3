// Times the HTML5 tokenizer against the legacy lexer on the same file: the legacy lexer pulls
// every token in the mixed mode; the HTML5 side takes a copy of the UTF-8 bytes, as the load
// path hands them over, and pulls every token. Prints the best of several runs of each and
// their ratio. Not a test.
//
//   velk_tokenizer_bench FILE [RUNS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "lib/context/doc_context.h"
#include "lib/dict/tree_edits.h"
#include "lib/html5/tokenizer.h"
#include "lib/io/byte_buffer.h"
#include "lib/io/input_stream.h"
#include "lib/io/output_stream.h"
#include "lib/lexer/lexer.h"
#include "lib/pipeline/context_create.h"
#include "lib/report/stream_hooks.h"
#include "lib/tree/node.h"

namespace {

using Clock = std::chrono::steady_clock;

bool read_whole_file(const char* path, std::string& out) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) {
    return false;
  }
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    out.append(buffer, n);
  }
  std::fclose(f);
  return true;
}

// Seconds for the legacy lexer to read every token of `bytes`; `tokens` gets their count.
double time_legacy(std::string& bytes, long& tokens) {
  std::string diagnostics;
  velk::DocContext* doc = velk::context_create();
  doc->diagnostics_out = velk::open_string_output(&diagnostics, velk::ENC_ASCII, velk::NEWLINE_LF);
  velk::ByteBuffer buffer{};
  velk::byte_buffer_init(&buffer);
  velk::byte_buffer_attach(&buffer, bytes.data(), static_cast<uint32_t>(bytes.size()));
  Clock::time_point start = Clock::now();
  doc->input = velk::open_buffer_input(velk::stream_hooks(doc), &buffer, velk::ENC_UTF8);
  doc->lexer = velk::make_lexer(doc);
  doc->document = doc->lexer;
  tokens = 0;
  while (velk::Node* token = velk::next_token(doc, velk::TOKEN_MODE_MIXED)) {
    ++tokens;
    velk::release_nodes(doc, token);
  }
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  velk::release_input_stream(doc->input);
  doc->input = nullptr;
  velk::OutputStream* stream = doc->diagnostics_out;
  doc->diagnostics_out = nullptr;
  velk::release_output_stream(stream);
  velk::context_release(doc);
  return seconds;
}

class CountingSink : public velk::html5::ErrorSink {
 public:
  void parse_error(std::string_view, velk::html5::Position) override { ++count; }
  long count = 0;
};

// Seconds to take a copy of `bytes` (UTF-8, the form the load path hands the tokenizer) and
// read every HTML5 token; `tokens` gets their count.
double time_html5(const std::string& bytes, long& tokens, long& errors) {
  Clock::time_point start = Clock::now();
  std::string text = bytes;
  CountingSink sink;
  velk::html5::Tokenizer tokenizer(std::move(text), &sink);
  velk::html5::Token token;
  tokens = 0;
  for (tokenizer.next_token(token); token.kind != velk::html5::TOKEN_END_OF_FILE;
       tokenizer.next_token(token)) {
    ++tokens;
  }
  errors = sink.count;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [RUNS]\n", argv[0]);
    return 2;
  }
  std::string bytes;
  if (!read_whole_file(argv[1], bytes)) {
    std::fprintf(stderr, "%s: cannot read\n", argv[1]);
    return 2;
  }
  int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  double best_legacy = 1e9;
  double best_html5 = 1e9;
  long legacy_tokens = 0;
  long html5_tokens = 0;
  long html5_errors = 0;
  for (int i = 0; i < runs; ++i) {
    best_legacy = std::min(best_legacy, time_legacy(bytes, legacy_tokens));
    best_html5 = std::min(best_html5, time_html5(bytes, html5_tokens, html5_errors));
  }
  double mb = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
  std::printf("input            %.1f MB\n", mb);
  std::printf("legacy lexer     %.3f s  %.0f MB/s  %ld tokens\n", best_legacy, mb / best_legacy,
              legacy_tokens);
  std::printf("html5 tokenizer  %.3f s  %.0f MB/s  %ld tokens, %ld parse errors\n", best_html5,
              mb / best_html5, html5_tokens, html5_errors);
  std::printf("html5 / legacy   %.2f\n", best_html5 / best_legacy);
  return 0;
}
