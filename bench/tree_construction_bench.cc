// Times HTML5 parsing (tokenizer and tree construction) of a file, or of a generated shape
// that stresses the tree builder's bounds. Prints the best of several runs. Not a test.
//
//   velk_tree_construction_bench FILE [RUNS]
//   velk_tree_construction_bench --shape NAME COUNT [RUNS]
//
// Shapes: deep-div, deep-b, misnested, table-text, nested-tables, many-attributes,
// unclosed-p, ruby-deep, stray-end-tags, adoption-deep, deep-select-option.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "lib/html5/parser.h"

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

std::string repeat(std::string_view piece, long count) {
  std::string out;
  for (long i = 0; i < count; ++i) {
    out += piece;
  }
  return out;
}

bool make_shape(std::string_view name, long count, std::string& out) {
  if (name == "deep-div") {
    out = repeat("<div>", count) + "x";
  } else if (name == "deep-b") {
    out = repeat("<b>", count) + "x";
  } else if (name == "misnested") {
    out = repeat("<a><b><i><u><p>x</a></b>", count);
  } else if (name == "table-text") {
    out = "<table>" + repeat("x<td>y</td>", count);
  } else if (name == "nested-tables") {
    out = repeat("<table><tr><td>", count);
  } else if (name == "many-attributes") {
    out = "<p";
    for (long i = 0; i < count; ++i) {
      out += " a" + std::to_string(i) + "=v";
    }
    out += ">";
  } else if (name == "unclosed-p") {
    out = repeat("<div><p>x", count);
  } else if (name == "ruby-deep") {
    out = "<ruby>" + repeat("<span>", count) + repeat("<rt>", count);
  } else if (name == "stray-end-tags") {
    out = "<div>" + repeat("<span>", count) + repeat("</x>", count);
  } else if (name == "adoption-deep") {
    out = repeat("<b>" + repeat("<span>", 1000) + "<div></b>", count / 1000);
  } else if (name == "deep-select-option") {
    out = "<select><button><selectedcontent></button>" + repeat("<option><b>x", count);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string bytes;
  int runs_arg = 2;
  std::string label;
  if (argc >= 4 && std::string_view(argv[1]) == "--shape") {
    long count = 0;
    std::string_view text = argv[3];
    std::from_chars(text.data(), text.data() + text.size(), count);
    if (!make_shape(argv[2], count, bytes)) {
      std::fprintf(stderr, "unknown shape %s\n", argv[2]);
      return 2;
    }
    runs_arg = 4;
    label = std::string(argv[2]) + " x" + argv[3];
  } else if (argc >= 2 && read_whole_file(argv[1], bytes)) {
    label = argv[1];
  } else {
    std::fprintf(stderr, "usage: velk_tree_construction_bench FILE [RUNS] | --shape NAME N [RUNS]\n");
    return 2;
  }
  int runs = 3;
  if (argc > runs_arg) {
    std::string_view text = argv[runs_arg];
    std::from_chars(text.data(), text.data() + text.size(), runs);
  }
  // The file is read as UTF-8, the form the load path hands a decoded document over in.
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    // The parser takes its input over; the copy for each run is made before the clock starts.
    std::string copy = bytes;
    Clock::time_point start = Clock::now();
    auto document =
        velk::html5::parse_document(std::move(copy), velk::html5::ParseOptions{}, nullptr);
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  double megabytes = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
  std::printf("%s: %.2f MB, best of %d: %.3f s (%.1f MB/s)\n", label.c_str(), megabytes, runs, best,
              megabytes / best);
  return 0;
}
