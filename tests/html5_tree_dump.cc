// Prints the tree the HTML5 parser builds for a file, in the conformance suite's "| <tag>"
// form, so that scripts can compare a page with what velk wrote for it. With --escaped,
// names, values and texts are escaped (\\, \" and \n), one line a node, so that a script can
// read the tree back without guessing.
//
//   html5_tree_dump [--escaped] FILE
//
// The bytes are read as UTF-8 when they are valid UTF-8 (after an optional byte-order mark)
// and as windows-1252 otherwise. Status 0, or 2 when the file cannot be read.
#include <cstdio>
#include <string>
#include <string_view>

#include "lib/html5/encoding_sniff.h"
#include "lib/html5/parser.h"
#include "lib/html5/tree_dump.h"
#include "lib/io/single_byte.h"
#include "lib/io/utf8.h"

namespace {

bool read_file(const char* path, std::string& out) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) {
    return false;
  }
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    out.append(buffer, n);
  }
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

std::u32string decode(std::string_view bytes) {
  size_t mark = 0;
  if (velk::html5::sniff_byte_order_mark(bytes, &mark) == "UTF-8") {
    bytes.remove_prefix(mark);
  }
  std::u32string out;
  out.reserve(bytes.size());
  if (velk::html5::is_valid_utf8(bytes)) {
    // The text is NUL-terminated by the std::string behind it, which utf8_read_char needs.
    const std::string text(bytes);
    for (size_t i = 0; i < text.size(); ++i) {
      int c = 0;
      i += static_cast<size_t>(velk::utf8_read_char(text.c_str() + i, &c));
      out += static_cast<char32_t>(c);
    }
    return out;
  }
  for (unsigned char b : bytes) {
    const int c = velk::decode_win1252(b);
    out += static_cast<char32_t>(c == 0 ? b : c);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bool escaped = argc == 3 && std::string_view(argv[1]) == "--escaped";
  if (argc != 2 && !escaped) {
    std::fprintf(stderr, "usage: html5_tree_dump [--escaped] FILE\n");
    return 2;
  }
  const char* path = argv[argc - 1];
  std::string bytes;
  if (!read_file(path, bytes)) {
    std::fprintf(stderr, "html5_tree_dump: cannot read %s\n", path);
    return 2;
  }
  const velk::html5::ParseOptions options;
  const auto document = velk::html5::parse_document(decode(bytes), options, nullptr);
  const std::string tree = velk::html5::dump_tree(
      *document, escaped ? velk::html5::DUMP_ESCAPED : velk::html5::DUMP_SUITE);
  std::fwrite(tree.data(), 1, tree.size(), stdout);
  return 0;
}
