// velk_gen_docs: writes the manual page of velk (its hand-written template with the options
// section filled in from the option table) and the bash completion, at build time.
//   velk_gen_docs man <velk.1.in> <velk.1>
//   velk_gen_docs completion <velk.bash>
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/context/doc_context.h"
#include "lib/io/output_stream.h"
#include "lib/pipeline/context_create.h"
#include "tools/completion.h"
#include "tools/man_page.h"

namespace velk {
namespace {

bool read_file(const char* path, std::string* text) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    return false;
  }
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
    text->append(buffer, count);
  }
  bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

bool write_file(const char* path, const std::string& text) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

// A fresh context whose diagnostics go to a string: trying values must not print.
class QuietContext {
 public:
  QuietContext() : doc_(context_create()) {
    doc_->diagnostics_out = open_string_output(&diagnostics_, ENC_ASCII, NEWLINE_LF);
  }
  ~QuietContext() {
    OutputStream* stream = doc_->diagnostics_out;
    doc_->diagnostics_out = nullptr;
    release_output_stream(stream);
    context_release(doc_);
  }
  QuietContext(const QuietContext&) = delete;
  QuietContext& operator=(const QuietContext&) = delete;
  DocContext* doc() { return doc_; }

 private:
  std::string diagnostics_;
  DocContext* doc_;
};

int usage() {
  std::fputs(
      "usage: velk_gen_docs man <template> <output>\n"
      "       velk_gen_docs completion <output>\n",
      stdout);
  return 2;
}

int fail(const char* what, const char* path) {
  std::fprintf(stdout, "velk_gen_docs: cannot %s %s\n", what, path);
  return 1;
}

int run(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "man") == 0) {
    std::string page;
    if (!read_file(argv[2], &page)) {
      return fail("read", argv[2]);
    }
    QuietContext context;
    std::string text =
        fill_man_page(page, man_options_section(context.doc()), man_messages_section());
    return write_file(argv[3], text) ? 0 : fail("write", argv[3]);
  }
  if (argc == 3 && std::strcmp(argv[1], "completion") == 0) {
    QuietContext context;
    std::string text = bash_completion_script(context.doc());
    return write_file(argv[2], text) ? 0 : fail("write", argv[2]);
  }
  return usage();
}

}  // namespace
}  // namespace velk

int main(int argc, char** argv) {
  return velk::run(argc, argv);
}
