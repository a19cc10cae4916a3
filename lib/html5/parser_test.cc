/*
 * Runs whole inputs through parse_document and parse_fragment and checks what comes out: repair
 * messages, document mode, node positions and the dumped tree. Most tests are tables of rows, with
 * SCOPED_TRACE naming the input of a failing row. The inputs go in as code points, so the parses
 * also pass through the UTF-8 encoding step. Where messages matter, a MessageLog serves as the
 * error sink; the other tests pass null.
 */
#include "lib/html5/parser.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/html5/tree_dump.h"

namespace velk::html5 {
namespace {

// Keeps the tree-construction messages (the tokenizer's codes contain no space).
class MessageLog : public ErrorSink {
 public:
  // A code such as eof-in-tag has no space and is dropped, so a row in the tests below does not
  // list tokenizer errors its input may cause. What is kept becomes one line of the form
  // line:column: message.
  void parse_error(std::string_view code, Position position) override {
    if (code.find(' ') == std::string_view::npos) {
      return;
    }
    text += std::to_string(position.line) + ":" + std::to_string(position.column) + ": ";
    text += code;
    text += '\n';
  }
  std::string text;
};

// Widens char by char, which is right for ASCII alone: each byte of a longer UTF-8 sequence would
// become a code point of its own.
std::u32string ascii(std::string_view text) { return std::u32string(text.begin(), text.end()); }

TEST(TreeConstruction, ReportsEachRepairAtItsToken) {
  struct Row {
    const char* input;
    const char* messages;
  };
  // The doctype fills columns 1 to 15, so what follows it starts at column 16. In the first row
  // <p>x takes 16 to 19, which puts </q> at 20. A repair made at the end of the file is placed
  // just past the last character, as 1:32 in the second row.
  const Row rows[] = {
      {"<!DOCTYPE html><p>x</q>", "1:20: discarding unexpected </q>\n"},
      {"<!DOCTYPE html><table><tr><td>x", "1:23: inserting implicit <tbody>\n"
                                          "1:32: closing <table> at the end of the file\n"},
      {"<!DOCTYPE html>\n<table>x</table>", "2:8: moving text out of the table\n"},
      {"<!DOCTYPE html></p>", "1:16: discarding unexpected </p>\n"},  // before <html>
      {"<!DOCTYPE html><body></p>", "1:22: inserting an empty <p> for a stray </p>\n"},
      {"<!DOCTYPE html><b><p>x</b>", "1:23: closing <b> across elements opened inside it\n"},
      {"<p>", "1:1: missing <!DOCTYPE html>: parsing in quirks mode\n"},
      {"<!DOCTYPE html><div/>", "1:16: ignoring the self-closing mark of <div>\n"
                                "1:22: closing <div> at the end of the file\n"},
      {"<!DOCTYPE html><svg><p>", "1:21: closing foreign elements before <p>\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    MessageLog log;
    parse_document(ascii(row.input), ParseOptions{}, &log);
    // The whole log is compared, so an extra message or a changed order fails the row too.
    EXPECT_EQ(log.text, row.messages);
  }
}

// Covers the path from the doctype's source text to the mode stored in the document, including the
// case of no doctype at all, which gives full quirks.
TEST(TreeConstruction, DoctypeSetsTheDocumentMode) {
  struct Row {
    const char* input;
    QuirksMode mode;
  };
  const Row rows[] = {
      {"<!DOCTYPE html><p>", QUIRKS_NONE},
      {"<p>", QUIRKS_FULL},
      {"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">", QUIRKS_FULL},
      {"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"x\">", QUIRKS_NONE},
      {"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" \"x\">", QUIRKS_LIMITED},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    EXPECT_EQ(parse_document(ascii(row.input), ParseOptions{}, nullptr)->quirks_mode(), row.mode);
  }
}

TEST(TreeConstruction, NodesKeepTheirTokenPositions) {
  auto document = parse_document(ascii("<!DOCTYPE html>\n<p id=a>\n  x<!--c-->"), ParseOptions{},
                                 nullptr);
  // The doctype is the root's first child, so <html> is the last one; in the same way the implied
  // <head> comes before <body>.
  const Node* html = document->root()->last_child;
  const Node* body = html->last_child;
  const Node* p = body->first_child;
  ASSERT_EQ(document->name(p), "p");
  EXPECT_EQ(p->position.line, 2);
  EXPECT_EQ(p->position.column, 1);
  // The attribute is placed at the first letter of its name: <, p and the space take columns 1 to
  // 3.
  EXPECT_EQ(document->attributes(p)[0].position.column, 4);
  EXPECT_EQ(p->first_child->position.line, 2);  // the text starts with the newline after <p>
  EXPECT_EQ(p->last_child->kind, NODE_COMMENT);
  EXPECT_EQ(p->last_child->position.line, 3);
  EXPECT_EQ(p->last_child->position.column, 4);
}

TEST(TreeConstruction, ScriptingFlagDecidesNoscriptContent) {
  const std::u32string input = ascii("<!DOCTYPE html><body><noscript><p>x</p></noscript>");
  ParseOptions on;
  // With the flag set, the same input must give a single text node that holds the <p> tags as
  // characters, not a <p> element.
  on.scripting = true;
  EXPECT_EQ(dump_tree(*parse_document(input, ParseOptions{}, nullptr)),
            "| <!DOCTYPE html>\n| <html>\n|   <head>\n|   <body>\n|     <noscript>\n"
            "|       <p>\n|         \"x\"\n");
  EXPECT_EQ(dump_tree(*parse_document(input, on, nullptr)),
            "| <!DOCTYPE html>\n| <html>\n|   <head>\n|   <body>\n|     <noscript>\n"
            "|       \"<p>x</p>\"\n");
}

TEST(TreeConstruction, DeepAndMisnestedInputStaysBounded) {
  // Nesting far beyond any real page, and formatting misnested thousands of times: the parse
  // must finish with a tree and without exhausting the call stack.
  const std::string shapes[] = {
      std::string(200000, '<'),
      [] {
        // Gives a tree 100000 elements deep, which would break a step that recurses once per
        // level.
        std::string s;
        for (int i = 0; i < 100000; ++i) s += "<div>";
        return s;
      }(),
      [] {
        std::string s;
        // Each round closes <a> while <b>, <i> and <p> are still open inside it, then puts text
        // directly in a table, so formatting repair and moving text out of tables pile up
        // together.
        for (int i = 0; i < 20000; ++i) s += "<a><b><i><p>x</a></b><table>y";
        return s;
      }(),
      [] {
        // With <selectedcontent> present, closing an option can trigger the copying into it. No
        // option is marked selected, so the first one counts as chosen.
        std::string s = "<select><button><selectedcontent></button>";
        for (int i = 0; i < 5000; ++i) s += "<option><b>x";
        return s;
      }(),
  };
  for (const std::string& shape : shapes) {
    auto document = parse_document(ascii(shape), ParseOptions{}, nullptr);
    ASSERT_NE(document->root()->last_child, nullptr);
    EXPECT_EQ(document->name(document->root()->last_child), "html");
  }
}

TEST(TreeConstruction, FragmentTakesItsContextElement) {
  struct Row {
    const char* context;
    Namespace ns;
    const char* input;
    const char* tree;
  };
  // The dump shows just the parsed nodes, not the context element. In the title row no start tag
  // has been read that </title> could match, so it stays text. In the svg row the tag name gets
  // its SVG spelling, foreignObject, and the <p> inside it is an HTML element again.
  const Row rows[] = {
      {"tr", NS_HTML, "<td>a<td>b", "| <td>\n|   \"a\"\n| <td>\n|   \"b\"\n"},
      {"title", NS_HTML, "<b>x</title>", "| \"<b>x</title>\"\n"},
      {"svg", NS_SVG, "<foreignobject><p>x", "| <svg foreignObject>\n|   <p>\n|     \"x\"\n"},
      {"template", NS_HTML, "<col>", "| <col>\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    auto document = parse_fragment(ascii(row.input), row.context, row.ns, ParseOptions{}, nullptr);
    EXPECT_EQ(document->root()->kind, NODE_FRAGMENT);
    EXPECT_EQ(dump_tree(*document), row.tree);
  }
}

}  // namespace
}  // namespace velk::html5
