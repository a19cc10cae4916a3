#include "lib/html5/tree_dump.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/html5/parser.h"

namespace velk::html5 {
namespace {

std::string dump_fragment(std::string_view input, DumpForm form) {
  const auto document = parse_fragment(std::u32string(input.begin(), input.end()), "div", NS_HTML,
                                       ParseOptions(), nullptr);
  return dump_tree(*document, form);
}

// The suite's form cannot tell an attribute named " from a text "=" or a line break in a text
// from the next node; the escaped form keeps every node on one line and the two apart.
TEST(TreeDump, EscapedFormKeepsNodesOnOneLine) {
  struct Row {
    const char* input;
    const char* suite;
    const char* escaped;
  };
  const Row rows[] = {
      {"<a href=\"x\"\">=</a>", "| <a>\n|   \"=\"\"\n|   href=\"x\"\n|   \"=\"\n",
       "| <a>\n|   \\\"=\"\"\n|   href=\"x\"\n|   \"=\"\n"},
      {"a\nb\\c", "| \"a\nb\\c\"\n", "| \"a\\nb\\\\c\"\n"},
      {"<!--\"\n-->", "| <!-- \"\n -->\n", "| <!-- \\\"\\n -->\n"},
      {"<p title='say \"hi\"'>", "| <p>\n|   title=\"say \"hi\"\"\n",
       "| <p>\n|   title=\"say \\\"hi\\\"\"\n"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(dump_fragment(row.input, DUMP_SUITE), row.suite) << row.input;
    EXPECT_EQ(dump_fragment(row.input, DUMP_ESCAPED), row.escaped) << row.input;
  }
}

}  // namespace
}  // namespace velk::html5
