/*
 * Checks how names and comment text are rewritten for XML by writing them into a context's line
 * buffer and comparing the bytes found there. Every test starts from a new context marked as HTML5
 * with XML output on, since the rewriting needs both. The cases of a test share one context, so
 * pending() must empty the buffer after each.
 */
#include <string>

#include <gtest/gtest.h>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/lexer/lexer.h"
#include "lib/pipeline/context_create.h"
#include "lib/print/line_buffer.h"
#include "lib/print/print_internal.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

class XmlCoercion : public ::testing::Test {
 public:
  void SetUp() override {
    doc_ = context_create();
    doc_->lexer = make_lexer(doc_);
    doc_->html5_document = true;
    option_set_int(doc_, OPT_OUTPUT_XML, 1);
  }
  void TearDown() override { context_release(doc_); }

  // What the line buffer holds: UTF-8, as the cases are ASCII.
  std::string pending() {
    std::string text(doc_->printer.bytes.data(), doc_->printer.length);
    doc_->printer.length = 0;
    doc_->printer.columns = 0;
    return text;
  }

  DocContext* doc_ = nullptr;
};

TEST_F(XmlCoercion, NamesXmlCannotHoldAreEscaped) {
  struct Case {
    const char* name;
    const char* written;
  };
  // A digit, '-' or '.' is refused only as the first character: "1st" turns '1' (0x31) into
  // U000031 and keeps "st".
  const Case cases[] = {
      {"href", "href"},
      {"xlink:href", "xlink:href"},
      {"data-x.y_z", "data-x.y_z"},
      {"\"", "U000022"},
      {"b\"c", "bU000022c"},
      {"1st", "U000031st"},
      {"@click", "U000040click"},
      {"-x", "U00002Dx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put_markup_name(doc_, c.name, false);
    EXPECT_EQ(pending(), c.written);
  }
}

TEST_F(XmlCoercion, HtmlOutputKeepsNamesAsTheyAre) {
  option_set_int(doc_, OPT_OUTPUT_XML, 0);
  put_markup_name(doc_, "b\"c", false);
  EXPECT_EQ(pending(), "b\"c");
}

TEST_F(XmlCoercion, CommentsLoseTheirDoubleHyphens) {
  struct Case {
    const char* text;
    const char* written;
  };
  // Four hyphens gain a space before the second, third and fourth, and one after the last.
  const Case cases[] = {
      {" plain ", " plain "},
      {" a -- b ", " a - - b "},
      {"----", "- - - - "},
      {"ends-", "ends- "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Lexer* lexer = doc_->lexer;
    Node* node = make_node(lexer);
    node->node_type = NODE_COMMENT;
    // The node holds a range of the lexer's text, so the start is taken before the bytes are
    // appended.
    node->text_start = lexer->text_length;
    for (const char* p = c.text; *p != '\0'; ++p) {
      text_append_byte(lexer, static_cast<uint8_t>(*p));
    }
    node->text_end = lexer->text_length;
    append_child(&doc_->tree, node);
    EXPECT_TRUE(emit_xml_comment_text(doc_, node));
    EXPECT_EQ(pending(), c.written);
  }
}

}  // namespace
}  // namespace velk
