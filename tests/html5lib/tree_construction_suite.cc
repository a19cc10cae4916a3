// Runs the html5lib tree-construction cases: parses each #data (as a fragment when the case
// names a context element), prints the tree in the suite's "| <tag>" form and compares it
// with #document. Cases that name no scripting setting must give their tree in both.
//
//   html5_tree_construction [--verbose] [--min-pass N] DIR_OR_FILE...
//
// Prints the figures by file; the status is 0 when no case fails (or, with --min-pass, when
// at least N cases pass).
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lib/html5/parser.h"
#include "lib/html5/tree_dump.h"

namespace {

// Checks the HTML5 parser against expected trees kept in .dat files. The main function collects
// the files, read_cases cuts each one into records, and run_case parses one record's input under
// one scripting setting and dumps the tree for an exact string comparison. A record owns its
// strings, so it can outlive the file text it was cut from. The parser takes code points, so the
// input goes through decode_utf8 first.
struct Case {
  int line = 0;
  std::string data;
  std::string fragment_context;  // empty for a whole document
  bool has_fragment = false;
  int scripting = -1;  // -1: both settings, 0: off, 1: on
  std::string expected;
};

// Splits the text into lines, then walks them with section holding the last header seen, which
// decides where a line goes. Lines under #errors and #new-errors match no branch below and are
// dropped.
std::vector<Case> read_cases(const std::string& text) {
  std::vector<Case> cases;
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    lines.push_back(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
  std::string_view section;
  Case* current = nullptr;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    bool header = line == "#data" || line == "#errors" || line == "#new-errors" ||
                  line == "#document-fragment" || line == "#script-off" || line == "#script-on" ||
                  line == "#document";
    // Inside #data only #errors ends the section; inside #document only the next #data.
    if (section == "#data" && line != "#errors") {
      header = false;
    }
    if (section == "#document" && line != "#data") {
      header = false;
    }
    if (header) {
      section = line;
      if (line == "#data") {
        cases.emplace_back();
        // Taken afresh after each emplace_back, since growing the vector can move the records and
        // leave an older pointer dangling.
        current = &cases.back();
        current->line = static_cast<int>(i + 1);
      } else if (line == "#script-off") {
        current->scripting = 0;
      } else if (line == "#script-on") {
        current->scripting = 1;
      } else if (line == "#document-fragment") {
        current->has_fragment = true;
      }
      continue;
    }
    if (!current) {
      continue;
    }
    if (section == "#data") {
      current->data.append(line);
      current->data += '\n';
    } else if (section == "#document-fragment") {
      current->fragment_context = line;
      // Only the first line after the header names the context; clearing the section drops any
      // others up to the next header.
      section = "";
    } else if (section == "#document") {
      current->expected.append(line);
      current->expected += '\n';
    }
  }
  for (Case& c : cases) {
    if (!c.data.empty()) {
      c.data.pop_back();  // the newline before #errors is not data
    }
    // The blank line that separates cases is not part of the tree.
    while (c.expected.size() >= 2 && c.expected.compare(c.expected.size() - 2, 2, "\n\n") == 0) {
      c.expected.pop_back();
    }
  }
  return cases;
}

// Takes the sequence length from the lead byte and adds six bits per following byte: C3 A9 gives
// 3, then (3 << 6) | 0x29 = 0xE9. Nothing is validated, so the input has to be well-formed UTF-8;
// the bound on k only stops reads past a cut-off end.
std::u32string decode_utf8(std::string_view bytes) {
  std::u32string out;
  for (size_t i = 0; i < bytes.size();) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < length && i + k < bytes.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    }
    out += c;
    i += static_cast<size_t>(length);
  }
  return out;
}

std::string run_case(const Case& c, bool scripting) {
  using namespace velk::html5;
  ParseOptions options;
  options.scripting = scripting;
  std::u32string input = decode_utf8(c.data);
  std::unique_ptr<Document> document;
  if (c.has_fragment) {
    Namespace ns = NS_HTML;
    std::string_view name = c.fragment_context;
    // The suite writes a foreign context as a prefix and a name: "svg path" becomes NS_SVG with
    // "path", while a plain "td" stays in the HTML namespace.
    if (name.substr(0, 4) == "svg ") {
      ns = NS_SVG;
      name.remove_prefix(4);
    } else if (name.substr(0, 5) == "math ") {
      ns = NS_MATHML;
      name.remove_prefix(5);
    }
    document = parse_fragment(input, name, ns, options, nullptr);
  } else {
    document = parse_document(input, options, nullptr);
  }
  return dump_tree(*document);
}

}  // namespace

int main(int argc, char** argv) {
  bool verbose = false;
  long min_pass = -1;
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--verbose") {
      verbose = true;
    } else if (arg == "--min-pass" && i + 1 < argc) {
      std::string_view value = argv[++i];
      // A value that is not a number leaves min_pass at -1, so the usual rule of no failures
      // applies.
      std::from_chars(value.data(), value.data() + value.size(), min_pass);
    } else if (std::error_code ec; std::filesystem::is_directory(arg, ec)) {
      // Looks at one level only, so .dat files in subdirectories such as scripted/ are not picked
      // up.
      for (std::filesystem::directory_iterator it(arg, ec), end; !ec && it != end;
           it.increment(ec)) {
        if (it->path().extension() == ".dat") {
          files.push_back(it->path());
        }
      }
    } else {
      files.emplace_back(arg);
    }
  }
  // Directory order is unspecified; sorting keeps the printed figures in the same order from run
  // to run.
  std::sort(files.begin(), files.end());
  long passed = 0;
  long failed = 0;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    long file_passed = 0;
    long file_failed = 0;
    for (const Case& c : read_cases(text.str())) {
      bool ok = true;
      if (verbose) {
        // Printed before the parse, so that a crash or hang can be traced to its case.
        std::fprintf(stderr, "RUN %s:%d\n", path.filename().c_str(), c.line);
      }
      // A case counts once however many settings it runs under: it passes only if each setting
      // that applies gives the expected tree, and the first mismatch settles it.
      for (int scripting = 0; scripting <= 1; ++scripting) {
        if (c.scripting >= 0 && c.scripting != scripting) {
          continue;
        }
        std::string got = run_case(c, scripting == 1);
        if (got != c.expected) {
          ok = false;
          if (verbose) {
            std::printf("FAIL %s:%d (scripting %s)\n#data\n%s\n#expected\n%s#got\n%s\n",
                        path.filename().c_str(), c.line, scripting ? "on" : "off", c.data.c_str(),
                        c.expected.c_str(), got.c_str());
          }
          break;
        }
      }
      ++(ok ? file_passed : file_failed);
    }
    std::printf("%-50s %4ld passed %4ld failed\n", path.filename().c_str(), file_passed,
                file_failed);
    passed += file_passed;
    failed += file_failed;
  }
  std::printf("tree construction: %ld of %ld cases passed; scripted/ skipped (needs a script "
              "engine)\n",
              passed, passed + failed);
  // With a minimum given, failed cases no longer affect the status; only the number passed does.
  if (min_pass >= 0) {
    return passed >= min_pass ? 0 : 1;
  }
  return failed == 0 ? 0 : 1;
}
