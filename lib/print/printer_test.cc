/*
 * Builds small document trees by hand, prints them into a string and compares the result with
 * literal expected markup. The fixture keeps one context per test, whose output stream fills that
 * string; options and nodes stay in the context between prints, so loops over several cases clear
 * or set again what the previous case could leave behind. Some tests stop below the tree walk and
 * look at the characters still pending in the line buffer, before a line is written. The two run
 * tests print the same text by the run routines and by a character loop, and require equal lines
 * and equal pending state.
 */
#include "lib/print/printer.h"

#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "lib/context/doc_context.h"
#include "lib/context/option_store.h"
#include "lib/dict/elements.h"
#include "lib/dict/tag_table.h"
#include "lib/dict/tree_edits.h"
#include "lib/io/mem.h"
#include "lib/io/output_stream.h"
#include "lib/io/strings.h"
#include "lib/lexer/lexer.h"
#include "lib/pipeline/context_create.h"
#include "lib/pipeline/option_setting.h"
#include "lib/print/line_buffer.h"
#include "lib/print/print_internal.h"
#include "lib/tree/node.h"

namespace velk {
namespace {

// Googletest makes a new fixture for each test, so nothing carries over between tests, only
// between the cases inside one. The members are public because lambdas in the case tables reach
// them through a PrinterTest pointer, which protected access would not allow from a derived test
// class.
class PrinterTest : public ::testing::Test {
 public:
  void SetUp() override {
    doc_ = context_create();
    doc_->lexer = make_lexer(doc_);
    doc_->document = doc_->lexer;
    // No input is parsed in these tests, so the output version is given by hand.
    doc_->lexer->output_version = DT_HTML401_TRANSITIONAL;
    // The stream writes into out_ itself, so out_ must stay alive until TearDown releases the
    // stream. The LF newline setting is what lets the expected strings use a bare \n.
    output_ = open_string_output(&out_, ENC_UTF8, NEWLINE_LF);
    doc_->output = output_;
  }
  void TearDown() override {
    // The pointer is cleared before the stream is released, so the context never holds a dangling
    // one while it is torn down itself.
    doc_->output = nullptr;
    release_output_stream(output_);
    context_release(doc_);
  }

  Node* root() { return &doc_->tree; }

  // The node becomes the last child of parent, so the order of the calls is the document order. In
  // text("T", element(TAG_TITLE, head)) the element is made and attached first, then its text.
  Node* element(ElementId id, Node* parent) {
    Node* node = make_inferred_element(doc_, id);
    append_child(parent, node);
    return node;
  }

  // A node refers to its text by offsets into the lexer's byte buffer. The start is therefore read
  // before the bytes are appended and the end after them: with 5 bytes already there, "one" gets 5
  // and 8, and an empty string gets two equal offsets. The input ends at its first NUL, so a zero
  // byte cannot be part of a test text.
  Node* node_with_text(NodeType type, const char* bytes, Node* parent) {
    uint32_t start = doc_->lexer->text_length;
    for (const char* p = bytes; *p != '\0'; ++p) {
      // Where char is signed, a byte such as 0xC3 is negative; the cast keeps it a byte value
      // instead of a huge unsigned number.
      text_append_byte(doc_->lexer, static_cast<uint8_t>(*p));
    }
    Node* node = make_node(doc_->lexer);
    node->node_type = type;
    node->text_start = start;
    node->text_end = doc_->lexer->text_length;
    append_child(parent, node);
    return node;
  }

  Node* text(const char* bytes, Node* parent) { return node_with_text(NODE_TEXT, bytes, parent); }

  void set(OptionId id, int value) { option_set_int(doc_, id, value); }

  // The tree, with the last pending line written out. (The save step ends with
  // write_line_break instead, which adds an empty line after a trailing block.)
  std::string print_html() {
    // Dropping earlier output first means the returned string holds this print alone, so a test
    // may print more than once.
    out_.clear();
    emit_node(doc_, 0, 0, root());
    close_line(doc_, 0);
    return out_;
  }
  // Ends like print_html, but the walk uses the generic XML layout as long as the context is not
  // marked as an HTML5 document.
  std::string print_xml() {
    out_.clear();
    emit_xml_node(doc_, 0, 0, root());
    close_line(doc_, 0);
    return out_;
  }

  // html > head > title "T"; body > p "Hello " b "world"
  Node* small_page() {
    Node* html = element(TAG_HTML, root());
    Node* head = element(TAG_HEAD, html);
    text("T", element(TAG_TITLE, head));
    Node* body = element(TAG_BODY, html);
    Node* p = element(TAG_P, body);
    // The blank at the end of this text is the place where the "wrap 10" page case breaks the
    // paragraph.
    text("Hello ", p);
    text("world", element(TAG_B, p));
    return body;
  }

  DocContext* doc_ = nullptr;
  OutputStream* output_ = nullptr;
  std::string out_;
};

// Each case sends a single character to an empty line buffer and reads it back before any line is
// written, so layout and wrapping have no part in the result.
TEST_F(PrinterTest, EmitCharEscapesByEncodingAndOptions) {
  struct Case {
    int encoding;
    OptionId option;  // OPT_UNKNOWN for none
    int value;
    uint32_t ch;
    PrintMode mode;
    std::u32string expected;
  };
  // The same character is repeated under different settings to show what decides its form: 0xE9 is
  // a named entity in ASCII, the number 233 with numeric entities or XML input, and itself in
  // Latin-1. The last case fixes a rule that preformatted elements rely on: with PRINT_NO_WRAP set
  // as well, PRINT_HARD_SPACES leaves a space plain.
  const Case cases[] = {
      {ENC_ASCII, OPT_UNKNOWN, 0, 0xE9, 0, U"&eacute;"},
      {ENC_ASCII, OPT_NUMERIC_ENTITIES, 1, 0xE9, 0, U"&#233;"},
      {ENC_ASCII, OPT_INPUT_XML, 1, 0xE9, 0, U"&#233;"},
      {ENC_ASCII, OPT_UNKNOWN, 0, '\t', 0, U"\t"},
      {ENC_ASCII, OPT_UNKNOWN, 0, 0x7F, 0, U"&#127;"},
      {ENC_LATIN1, OPT_UNKNOWN, 0, 0xE9, 0, U"\u00E9"},
      {ENC_LATIN1, OPT_UNKNOWN, 0, 0x20AC, 0, U"&euro;"},
      {ENC_LATIN1, OPT_NUMERIC_ENTITIES, 1, 0x20AC, 0, U"&#8364;"},
      {ENC_LATIN1, OPT_UNKNOWN, 0, 0x85, 0, U"&#133;"},
      {ENC_WIN1252, OPT_UNKNOWN, 0, 0x20AC, 0, U"\u20AC"},
      {ENC_UTF8, OPT_UNKNOWN, 0, 0x4E2D, 0, U"\u4E2D"},
      {ENC_UTF8, OPT_UNKNOWN, 0, 0xA0, 0, U"&nbsp;"},
      {ENC_UTF8, OPT_NUMERIC_ENTITIES, 1, 0xA0, 0, U"&#160;"},
      {ENC_UTF8, OPT_QUOTE_NBSP, 0, 0xA0, 0, U"\u00A0"},
      {ENC_UTF8, OPT_OUTPUT_XML, 1, 0xA0, 0, U"&#160;"},
      {ENC_ASCII, OPT_OUTPUT_XML, 1, ' ', PRINT_HARD_SPACES, U"&#160;"},
      {ENC_RAW, OPT_UNKNOWN, 0, 0xA0, 0, U"\u00A0"},
      {ENC_UTF8, OPT_UNKNOWN, 0, '&', 0, U"&amp;"},
      {ENC_UTF8, OPT_QUOTE_AMPERSAND, 0, '&', 0, U"&"},
      {ENC_UTF8, OPT_UNKNOWN, 0, '"', 0, U"\""},
      {ENC_UTF8, OPT_QUOTE_MARKS, 1, '"', 0, U"&quot;"},
      {ENC_UTF8, OPT_QUOTE_MARKS, 1, '\'', 0, U"&#39;"},
      {ENC_UTF8, OPT_UNKNOWN, 0, '<', 0, U"&lt;"},
      {ENC_UTF8, OPT_UNKNOWN, 0, '>', PRINT_IN_VALUE, U"&gt;"},
      {ENC_UTF8, OPT_UNKNOWN, 0, '<', PRINT_VERBATIM, U"<"},
      {ENC_UTF8, OPT_UNKNOWN, 0, ' ', PRINT_HARD_SPACES, U"&nbsp;"},
      {ENC_UTF8, OPT_INPUT_XML, 1, ' ', PRINT_HARD_SPACES, U"&#160;"},
      {ENC_UTF8, OPT_UNKNOWN, 0, ' ', PRINT_HARD_SPACES | PRINT_NO_WRAP, U" "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.encoding << " U+" << std::hex << c.ch);
    // The reset has to come before the encoding is set, or it would undo it. It also keeps the
    // option of one case away from the next.
    options_reset_all(doc_);
    set(OPT_OUTPUT_ENCODING, c.encoding);
    if (c.option != OPT_UNKNOWN) {
      set(c.option, c.value);
    }
    // Setting the length and column count to zero discards the previous case's pending characters
    // without writing them out.
    doc_->printer.length = 0;
    doc_->printer.columns = 0;
    emit_char(doc_, c.ch, c.mode);
    EXPECT_EQ(pending_chars(&doc_->printer), c.expected);
  }
}

TEST_F(PrinterTest, BreakPositionsFromSpacesAndPunctuation) {
  struct Case {
    bool punctuation_wrap;
    uint32_t ch;
    PrintMode mode;
    uint32_t expected_break;  // a byte position, with "abc" pending
  };
  // Zero stands for no break recorded. A space allows a break before itself, at 3. With
  // punctuation wrapping on, U+FF0C allows one after itself: it takes three bytes in UTF-8, so the
  // position is 3 + 3 = 6. The opening parenthesis U+FF08 allows one before itself, again at 3,
  // and U+2011, the non-breaking hyphen, allows none.
  const Case cases[] = {
      {false, ' ', 0, 3},          {false, ' ', PRINT_IN_VALUE, 0}, {false, ' ', PRINT_NO_WRAP, 0},
      {true, 0xFF0C, 0, 6},        {true, 0xFF08, 0, 3},            {true, 0x2011, 0, 0},
      {false, 0xFF0C, 0, 0},       {true, 0xFF0C, PRINT_NO_WRAP, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.ch << " mode " << c.mode);
    set(OPT_OUTPUT_ENCODING, ENC_UTF8);
    set(OPT_PUNCTUATION_WRAP, c.punctuation_wrap);
    doc_->printer.length = 0;
    doc_->printer.columns = 0;
    // A position left over from the previous case would make the cases that expect 0 fail.
    doc_->printer.break_pos = 0;
    buffer_string(&doc_->printer, "abc");
    emit_char(doc_, c.ch, c.mode);
    EXPECT_EQ(doc_->printer.break_pos, c.expected_break);
  }
}

// Texts for the run paths: plain runs with stops on and next to the edges of their groups.
const char* const kRunTexts[] = {
    "aaaa bbb cc d eeeee ffff  gg",
    "a&b \"q\" 'r' <t> x\ty z",
    "caf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC two  spaces",
    "\x01" "ctl\x7F \r end",
    // Longer than the groups the runs are tested in, with stops on and next to their edges.
    "abcdefghij<klm nopqrstuvwxy>0123456789ABCDEF&ghij klmnopqrstuvw\"xyz'abcdefghijklmn\x7F"
    " abcdefghijklmno\tpqrstuv end",
    // Characters above 0x7F: no break spaces, punctuation that may break, four-byte forms,
    // and sequences read_utf8 reads otherwise than their bytes (overlong, cut short, stray
    // continuation bytes, leads past 0xF7, surrogates, values past U+10FFFF).
    "\xC2\xA0x\xEF\xBC\x8C\xE4\xB8\xAD\xE6\x96\x87\xEF\xBC\x88y\xF0\x9F\x98\x80 "
    "\xC0\x80\xE0\x80\x80\xE2\x82 \x80\xBF\xF8\x88\x80\x80 \xF4\x90\x80\x80\xED\xA0\x80"
    "\xEF\xBF\xBE\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \xE2\x80\x9C"
    "\xC2\x85\xC3\xBF\xC4\x80 end\xF0\x9F",
};

// Text is put a run at a time where nothing needs escaping and no wrap can fall inside the
// run. Whatever the wrap column, mode, encoding and quoting, the lines and the pending state
// must be those of the character-by-character path.
TEST_F(PrinterTest, TextRunsPrintLikeSingleCharacters) {
  // The plain mode and each mode bit by itself; combinations of bits are not tried here.
  const PrintMode modes[] = {0, PRINT_NO_WRAP, PRINT_HARD_SPACES, PRINT_VERBATIM, PRINT_IN_VALUE};
  // The break position is compared along with the characters because a wrong one leaves the
  // pending text unchanged and shows only when a later wrap uses it.
  auto state = [&] {
    const LineBuffer& buffer = doc_->printer;
    return testing::PrintToString(pending_chars(&buffer)) + " break " +
           std::to_string(buffer.break_pos);
  };
  for (const char* bytes : kRunTexts) {
    Node* node = text(bytes, root());
    for (PrintMode mode : modes) {
      for (int encoding : {ENC_UTF8, ENC_ASCII, ENC_LATIN1, ENC_RAW, ENC_BIG5, ENC_WIN1252}) {
        // One flag drives four options: 1 turns on quote escaping, no-break space escaping and
        // punctuation wrapping and turns ampersand escaping off, and 0 does the reverse. Both
        // states of every option are thus covered with two rounds instead of sixteen.
        for (int quote : {0, 1}) {
          // Trying each column from 1 to 40 moves the wrap through the runs, so that it falls
          // before, on and after the characters at which a run has to stop. For one text this
          // makes 5 modes * 6 encodings * 2 * 40 = 2400 comparisons.
          for (int wrap = 1; wrap <= 40; ++wrap) {
            SCOPED_TRACE(testing::Message() << bytes << " mode " << mode << " encoding "
                                            << encoding << " quote " << quote << " wrap " << wrap);
            set(OPT_OUTPUT_ENCODING, encoding);
            set(OPT_QUOTE_MARKS, quote);
            set(OPT_QUOTE_AMPERSAND, !quote);
            set(OPT_QUOTE_NBSP, quote);
            set(OPT_PUNCTUATION_WRAP, quote);
            set(OPT_WRAP, wrap);
            std::string results[2];
            for (int path = 0; path < 2; ++path) {
              // Both paths must start from an empty buffer, since the pending state is part of the
              // result. The indent is set after the initialization, which would otherwise
              // overwrite it.
              line_buffer_init(&doc_->printer);
              doc_->printer.frames[0].indent = 1;
              out_.clear();
              if (path == 0) {
                emit_text(doc_, mode, 1, node);
              } else {
                uint32_t end = static_cast<uint32_t>(std::strlen(bytes));
                // The loop has no step of its own: read_utf8 moves pos past the sequence it has
                // read.
                for (uint32_t pos = 0; pos < end;) {
                  // The wrap check goes before every character, so a full line is broken before
                  // the next character is added. This is the order that the run path has to
                  // reproduce.
                  wrap_if_full(doc_, 1);
                  emit_char(doc_, read_utf8(bytes, &pos, end), mode);
                }
              }
              results[path] = out_ + " | " + state();
            }
            EXPECT_EQ(results[0], results[1]);
          }
        }
      }
    }
  }
}

// Raw text goes in a run at a time too; with line feeds between the texts, the lines and
// the pending characters are those of decoding it character by character.
TEST_F(PrinterTest, RawTextRunsPrintLikeSingleCharacters) {
  std::string all;
  for (const char* bytes : kRunTexts) {
    all += bytes;
    // The added line feed ends each text's line and also makes the last byte of the whole a line
    // feed, which is the one drop_final_line_feed is about.
    all += "\n";
  }
  Node* node = text(all.c_str(), root());
  for (bool drop_final_line_feed : {false, true}) {
    SCOPED_TRACE(drop_final_line_feed);
    std::string results[2];
    for (int path = 0; path < 2; ++path) {
      line_buffer_init(&doc_->printer);
      out_.clear();
      if (path == 0) {
        emit_raw_text(doc_, node, drop_final_line_feed);
      } else {
        // When the final line feed is to be dropped, the reference loop stops one byte early, so
        // the last text's characters stay pending instead of being written as a line.
        uint32_t end = static_cast<uint32_t>(all.size()) - (drop_final_line_feed ? 1 : 0);
        for (uint32_t pos = 0; pos < end;) {
          // A line feed ends the line instead of being buffered. As read_utf8 is not called for
          // it, pos has to be moved on by hand.
          if (all[pos] == '\n') {
            write_line_break(doc_, 0);
            ++pos;
          } else {
            buffer_char(&doc_->printer, read_utf8(all.data(), &pos, end));
          }
        }
      }
      // The column count is kept apart from the characters, so it could differ while the pending
      // text is equal; it is therefore compared too.
      results[path] = out_ + " | " + testing::PrintToString(pending_chars(&doc_->printer)) +
                      " " + std::to_string(doc_->printer.columns);
    }
    EXPECT_EQ(results[0], results[1]);
  }
}

TEST_F(PrinterTest, PagesByIndentAndEndTagOptions) {
  struct Case {
    const char* name;
    std::function<void(PrinterTest*)> configure;
    const char* expected;
  };
  // Indent 2 is auto: title and p keep their text on the line, and open_block puts an empty line
  // between head and body. Indent 1 moves the text of both to its own lines. With hide-endtags,
  // html, head and body vanish because they have no attributes, while title and b keep their end
  // tags. At wrap 10, "<title>T</title>" needs 16 columns and breaks after its start tag.
  const Case cases[] = {
      {"default", [](PrinterTest*) {},
       "<html>\n<head>\n<title>T</title>\n</head>\n<body>\n<p>Hello <b>world</b></p>\n"
       "</body>\n</html>\n"},
      {"indent auto", [](PrinterTest* t) { t->set(OPT_INDENT, 2); },
       "<html>\n<head>\n  <title>T</title>\n</head>\n\n<body>\n  <p>Hello <b>world</b></p>\n"
       "</body>\n</html>\n"},
      {"indent yes", [](PrinterTest* t) { t->set(OPT_INDENT, 1); },
       "<html>\n  <head>\n    <title>\n      T\n    </title>\n  </head>\n  <body>\n    <p>\n"
       "      Hello <b>world</b>\n    </p>\n  </body>\n</html>\n"},
      {"hide-endtags", [](PrinterTest* t) { t->set(OPT_HIDE_ENDTAGS, 1); },
       "<title>T</title>\n<p>Hello <b>world</b>\n"},
      {"uppercase-tags", [](PrinterTest* t) { t->set(OPT_UPPERCASE_TAGS, 1); },
       "<HTML>\n<HEAD>\n<TITLE>T</TITLE>\n</HEAD>\n<BODY>\n<P>Hello <B>world</B></P>\n"
       "</BODY>\n</HTML>\n"},
      {"wrap 10", [](PrinterTest* t) { t->set(OPT_WRAP, 10); },
       "<html>\n<head>\n<title>\nT</title>\n</head>\n<body>\n<p>Hello\n<b>world</b></p>\n"
       "</body>\n</html>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options_reset_all(doc_);
    // The root is part of the context and stays; only the tree below it is dropped, so that
    // small_page builds on an empty document.
    release_nodes(doc_, root());
    small_page();
    c.configure(this);
    EXPECT_EQ(print_html(), c.expected);
  }
}

// The first li holds only text and stays on one line; the second holds a block, so its content is
// indented. With two spaces a level, ul starts at column 2, li at 4 and p at 6. The empty lines
// come from open_block, which in auto mode adds one before a block that has a previous sibling.
TEST_F(PrinterTest, AutoIndentOfListsAndSiblingBlocks) {
  set(OPT_INDENT, 2);
  Node* body = element(TAG_BODY, root());
  Node* ul = element(TAG_UL, body);
  text("one", element(TAG_LI, ul));
  Node* li = element(TAG_LI, ul);
  text("two", element(TAG_P, li));
  Node* h1 = element(TAG_H1, body);
  text("Title", h1);
  EXPECT_EQ(print_html(),
            "<body>\n  <ul>\n    <li>one</li>\n\n    <li>\n      <p>two</p>\n    </li>\n  "
            "</ul>\n\n  <h1>Title</h1>\n</body>\n");
}

TEST_F(PrinterTest, EmptyElementsAndBreaks) {
  struct Case {
    const char* name;
    OptionId option;
    int value;
    const char* expected;
  };
  // With break-before-br, the first and second br move to a new line, but the third does not get
  // an extra break, because its previous sibling is a br already. The hr is the last node, so
  // emit_empty adds nothing after it; the final line feed comes from close_line in print_html.
  const Case cases[] = {
      {"default", OPT_UNKNOWN, 0, "<p>a<br>\nb<br>\n<br>\nc</p>\n<hr>\n"},
      {"break-before-br", OPT_BREAK_BEFORE_BR, 1, "<p>a\n<br>\nb\n<br>\n<br>\nc</p>\n<hr>\n"},
      {"xhtml", OPT_OUTPUT_XHTML, 1, "<p>a<br />\nb<br />\n<br />\nc</p>\n<hr />\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options_reset_all(doc_);
    release_nodes(doc_, root());
    if (c.option != OPT_UNKNOWN) {
      set(c.option, c.value);
    }
    // A case row has room for one option only, so the XML output option that goes with XHTML in
    // these tests is added here.
    if (c.option == OPT_OUTPUT_XHTML) {
      set(OPT_OUTPUT_XML, 1);
    }
    Node* p = element(TAG_P, root());
    text("a", p);
    element(TAG_BR, p);
    text("b", p);
    element(TAG_BR, p);
    element(TAG_BR, p);
    text("c", p);
    element(TAG_HR, root());
    EXPECT_EQ(print_html(), c.expected);
  }
}

TEST_F(PrinterTest, SelfClosingElementInXhtmlGetsAnEndTag) {
  set(OPT_OUTPUT_XHTML, 1);
  set(OPT_OUTPUT_XML, 1);
  Node* p = element(TAG_P, root());
  p->node_type = NODE_SELF_CLOSING;
  EXPECT_EQ(print_html(), "<p></p>\n");
  // open_element changes the node in the tree, not a copy, so the new type is still there after
  // printing.
  EXPECT_EQ(p->node_type, NODE_START_TAG);
}

TEST_F(PrinterTest, SelfClosingElementInHtmlIsClosedAtOnce) {
  Node* div = element(TAG_DIV, root());
  div->node_type = NODE_SELF_CLOSING;
  text("after", element(TAG_P, root()));
  EXPECT_EQ(print_html(), "<div></div>\n<p>after</p>\n");
  EXPECT_EQ(div->node_type, NODE_START_TAG);
}

TEST_F(PrinterTest, Attributes) {
  struct Case {
    const char* name;
    std::function<void(PrinterTest*)> configure;
    ElementId id;
    const char* attr_name;
    const char* attr_value;
    int quote;
    const char* expected;
  };
  auto none = [](PrinterTest*) {};
  auto xhtml = [](PrinterTest* t) {
    t->set(OPT_OUTPUT_XHTML, 1);
    t->set(OPT_OUTPUT_XML, 1);
  };
  // Escaping follows the quote in use: inside apostrophes the apostrophe becomes &#39; and the
  // double quote stays, inside double quotes it is the other way round, unless quote-marks is on.
  // A quote of 0 prints as a double quote. A missing value leaves checked bare in HTML, repeats
  // the name in XHTML, and gives title an empty value.
  const Case cases[] = {
      {"value", none, TAG_DIV, "class", "x", '"', "<div class=\"x\"></div>\n"},
      {"apostrophe quote", none, TAG_DIV, "title", "it's \"q\"", '\'',
       "<div title='it&#39;s \"q\"'></div>\n"},
      {"quote escaped", none, TAG_DIV, "title", "a\"b", '"', "<div title=\"a&quot;b\"></div>\n"},
      {"quote-marks", [](PrinterTest* t) { t->set(OPT_QUOTE_MARKS, 1); }, TAG_DIV, "title",
       "it's", '"', "<div title=\"it&#39;s\"></div>\n"},
      {"zero quote", none, TAG_DIV, "id", "a", 0, "<div id=\"a\"></div>\n"},
      {"lt and amp", none, TAG_DIV, "title", "a<b&c", '"', "<div title=\"a&lt;b&amp;c\"></div>\n"},
      {"server code", none, TAG_DIV, "title", "<%= a & b %>", '"',
       "<div title=\"<%= a & b %>\"></div>\n"},
      {"boolean bare", none, TAG_INPUT, "checked", nullptr, '"', "<input checked>\n"},
      {"boolean xhtml", xhtml, TAG_INPUT, "checked", nullptr, '"',
       "<input checked=\"checked\" />\n"},
      {"valueless", none, TAG_DIV, "title", nullptr, '"', "<div title=\"\"></div>\n"},
      {"uppercase", [](PrinterTest* t) { t->set(OPT_UPPERCASE_ATTRIBUTES, 1); }, TAG_DIV, "class",
       "x", '"', "<div CLASS=\"x\"></div>\n"},
      {"utf-8 value", [](PrinterTest* t) { t->set(OPT_OUTPUT_ENCODING, ENC_ASCII); }, TAG_DIV,
       "title", "caf\xC3\xA9", '"', "<div title=\"caf&eacute;\"></div>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options_reset_all(doc_);
    release_nodes(doc_, root());
    set(OPT_OUTPUT_ENCODING, ENC_UTF8);
    // The case runs after the default encoding has been set, so that it can replace it, as "utf-8
    // value" does with ASCII.
    c.configure(this);
    Node* node = element(c.id, root());
    // The quote is set on the attribute that add_attribute returns, since the call itself takes
    // only a name and a value.
    add_attribute(doc_, node, c.attr_name, c.attr_value)->quote_char = c.quote;
    EXPECT_EQ(print_html(), c.expected);
  }
}

// The later attributes line up under the first one, at column 5, the width of "<div ".
TEST_F(PrinterTest, AttributesAfterTheFirstWithIndentAttributes) {
  set(OPT_INDENT_ATTRIBUTES, 1);
  Node* div = element(TAG_DIV, root());
  add_attribute(doc_, div, "id", "a");
  add_attribute(doc_, div, "class", "b");
  add_attribute(doc_, div, "title", "c");
  EXPECT_EQ(print_html(), "<div id=\"a\"\n     class=\"b\"\n     title=\"c\"></div>\n");
}

// The text up to the end of the id is 14 columns wide, and " class=" would bring it to 21, past
// 20, so the line breaks before class. The second line reaches 19 with "title=", and the value no
// longer fits.
TEST_F(PrinterTest, LongAttributeListsWrapBetweenAttributes) {
  set(OPT_WRAP, 20);
  Node* div = element(TAG_DIV, root());
  add_attribute(doc_, div, "id", "aaaa");
  add_attribute(doc_, div, "class", "bbbb");
  add_attribute(doc_, div, "title", "cccc");
  // The last break position before the wrap column wins, here the one after "=".
  EXPECT_EQ(print_html(), "<div id=\"aaaa\"\nclass=\"bbbb\" title=\n\"cccc\"></div>\n");
}

TEST_F(PrinterTest, XmlSpaceIsAddedForPreformattedContent) {
  set(OPT_OUTPUT_XHTML, 1);
  set(OPT_OUTPUT_XML, 1);
  set(OPT_ADD_XML_SPACE, 1);
  Node* pre = element(TAG_PRE, root());
  text("a  b", pre);
  EXPECT_EQ(print_html(), "<pre xml:space=\"preserve\">\na  b\n</pre>\n");
}

// The pre tag is indented like any block, but its content and end tag start at column 0, because
// an indent there would become part of the text. The spaces stay plain although open_pre asks for
// hard spaces, since it sets PRINT_NO_WRAP too.
TEST_F(PrinterTest, PreformattedTextKeepsItsSpacesAndLines) {
  set(OPT_INDENT, 2);
  Node* div = element(TAG_DIV, root());
  Node* pre = element(TAG_PRE, div);
  text("a  b\n  c <d>", pre);
  EXPECT_EQ(print_html(), "<div>\n  <pre>\na  b\n  c &lt;d&gt;\n</pre>\n</div>\n");
}

// open_inline pushes a frame of children only, so neither nobr tag is written, and passes
// PRINT_HARD_SPACES without PRINT_NO_WRAP, which is the combination that turns the space into an
// entity.
TEST_F(PrinterTest, NobrWithCleanBecomesHardSpaces) {
  set(OPT_CLEAN, 1);
  Node* p = element(TAG_P, root());
  text("x y", element(TAG_NOBR, p));
  EXPECT_EQ(print_html(), "<p>x&nbsp;y</p>\n");
}

TEST_F(PrinterTest, ScriptsInXhtmlGetACdataWrapper) {
  struct Case {
    const char* type;
    const char* body;
    const char* expected;
  };
  // Outside HTML5 the wrapper follows the type attribute and not the element, hence the CSS
  // comment form on a script. The third text brings its own CDATA start, so no second wrapper is
  // added. The fourth has no final line feed; close_script ends the line itself, and the output is
  // the same as for the first.
  const Case cases[] = {
      {"text/javascript", "a = 1;\n",
       "<script type=\"text/javascript\">\n//<![CDATA[\na = 1;\n//]]>\n</script>\n"},
      {"text/css", "a = 1;\n",
       "<script type=\"text/css\">\n/*<![CDATA[*/\na = 1;\n/*]]>*/\n</script>\n"},
      {"text/javascript", "//<![CDATA[\na = 1;\n//]]>\n",
       "<script type=\"text/javascript\">\n//<![CDATA[\na = 1;\n//]]>\n</script>\n"},
      {"text/javascript", "a = 1;",
       "<script type=\"text/javascript\">\n//<![CDATA[\na = 1;\n//]]>\n</script>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    release_nodes(doc_, root());
    set(OPT_OUTPUT_XHTML, 1);
    set(OPT_OUTPUT_XML, 1);
    Node* script = element(TAG_SCRIPT, root());
    add_attribute(doc_, script, "type", c.type);
    text(c.body, script);
    EXPECT_EQ(print_html(), c.expected);
  }
}

TEST_F(PrinterTest, CommentsAndDeclarations) {
  struct Case {
    const char* name;
    std::function<void(PrinterTest*)> build;
    const char* expected;
  };
  // For most of these kinds the node text is what stands between the delimiters: "= x " gives <%=
  // x %>. A processing instruction is the exception, as its target comes from the tag name and
  // only the rest from the text.
  const Case cases[] = {
      {"comment continues the line",
       [](PrinterTest* t) {
         Node* p = t->element(TAG_P, t->root());
         t->text("a", p);
         t->node_with_text(NODE_COMMENT, " c ", p);
       },
       "<p>a<!-- c --></p>\n"},
      {"comment drops blanks before its end",
       [](PrinterTest* t) { t->node_with_text(NODE_COMMENT, "\n  x\n  ", t->root()); },
       "<!--\n  x\n-->\n"},
      {"processing instruction",
       [](PrinterTest* t) {
         Node* pi = t->node_with_text(NODE_PI, " a", t->root());
         adopt_tag_name(pi, cstr_dup("php"));
       },
       "<?php a>\n"},
      {"cdata", [](PrinterTest* t) { t->node_with_text(NODE_CDATA, "a < b", t->root()); },
       "<![CDATA[a < b]]>\n"},
      {"section", [](PrinterTest* t) { t->node_with_text(NODE_SECTION, "if IE", t->root()); },
       "<![if IE]>\n"},
      {"asp", [](PrinterTest* t) { t->node_with_text(NODE_ASP, "= x ", t->root()); },
       "<%= x %>\n"},
      {"jste", [](PrinterTest* t) { t->node_with_text(NODE_JSTE, " x ", t->root()); },
       "<# x #>\n"},
      {"php", [](PrinterTest* t) { t->node_with_text(NODE_PHP, "php echo 1; ", t->root()); },
       "<?php echo 1; ?>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    release_nodes(doc_, root());
    c.build(this);
    EXPECT_EQ(print_html(), c.expected);
  }
}

TEST_F(PrinterTest, XmlDeclarationWritesItsThreeAttributesInOrder) {
  // The attributes are added out of order and with one that does not belong, so the result shows
  // that the declaration picks its three by name and drops the others.
  Node* decl = node_with_text(NODE_XML_DECL, "", root());
  add_attribute(doc_, decl, "standalone", "yes");
  add_attribute(doc_, decl, "encoding", "utf-8");
  add_attribute(doc_, decl, "other", "x");
  add_attribute(doc_, decl, "version", "1.0");
  set(OPT_UPPERCASE_ATTRIBUTES, 1);
  set(OPT_OUTPUT_XML, 1);
  EXPECT_EQ(print_xml(), "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n");
  // The names came out in lower case although uppercase-attributes is on. These two checks make
  // sure that printing the declaration leaves both that option and the wrap column as they were.
  EXPECT_EQ(option_get(doc_, OPT_UPPERCASE_ATTRIBUTES), 1);
  EXPECT_EQ(option_get(doc_, OPT_WRAP), 68);
}

TEST_F(PrinterTest, DoctypeSystemIdentifierLinesUpUnderThePublicOne) {
  struct Case {
    int indent_spaces;
    const char* expected;
  };
  const Case cases[] = {
      {2,
       "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\n"
       "    \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"},
      {1,
       "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\n"
       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.indent_spaces);
    release_nodes(doc_, root());
    set(OPT_INDENT_SPACES, c.indent_spaces);
    // The doctype's name is the node's tag name, and its two identifiers are ordinary attributes
    // called PUBLIC and SYSTEM.
    Node* doctype = node_with_text(NODE_DOCTYPE, "", root());
    adopt_tag_name(doctype, cstr_dup("html"));
    add_attribute(doc_, doctype, "PUBLIC", "-//W3C//DTD XHTML 1.0 Strict//EN");
    add_attribute(doc_, doctype, "SYSTEM", "http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd");
    EXPECT_EQ(print_html(), c.expected);
  }
}

TEST_F(PrinterTest, XmlOutputIndentsElementOnlyContent) {
  set(OPT_OUTPUT_XML, 1);
  set(OPT_INPUT_XML, 1);
  Node* a = element(TAG_DIV, root());
  // The helper makes HTML elements, so each gets the XML definition instead, to keep HTML rules
  // for div and br out of the layout. The outer element has no text child and puts its children on
  // indented lines; the inner div has one, counts as mixed and stays on one line.
  set_element_def(a, &doc_->tag_table.xml_def);
  set_tag_name(a, "a");
  Node* b = element(TAG_DIV, a);
  set_element_def(b, a->element_def);
  text("x", b);
  Node* c = element(TAG_BR, a);
  c->node_type = NODE_SELF_CLOSING;
  set_element_def(c, a->element_def);
  EXPECT_EQ(print_xml(), "<a>\n  <div>x</div>\n  <br />\n</a>\n");
}

TEST_F(PrinterTest, Fragments) {
  struct Case {
    const char* name;
    std::function<void(PrinterTest*)> build;  // builds the tree and sets the options
    const char* expected;
  };
  // The hr is the last child on purpose: with no next sibling, emit_empty writes no break after
  // it, so whether </div> follows on the same line depends on the div's own closing rules.
  auto blocks = [](PrinterTest* t) {
    Node* div = t->element(TAG_DIV, t->root());
    t->text("a", t->element(TAG_P, div));
    t->text("b", t->element(TAG_P, div));
    t->element(TAG_HR, div);
  };
  auto cdata = [](PrinterTest* t) {
    t->set(OPT_INDENT, 2);
    t->node_with_text(NODE_CDATA, "x\ny", t->element(TAG_DIV, t->root()));
  };
  // Without indentation </div> directly follows the hr. Vertical-space puts it on a new line,
  // because close_block adds a break when the element has no text child. With indent-spaces 4
  // there is an empty line before the second p but not before the hr, since the empty line between
  // siblings belongs to open_block and the hr goes through emit_empty.
  const Case cases[] = {
      {"sibling blocks", blocks, "<div>\n<p>a</p>\n<p>b</p>\n<hr></div>\n"},
      {"vertical-space",
       [&](PrinterTest* t) {
         t->set(OPT_VERTICAL_SPACE, 1);
         blocks(t);
       },
       "<div>\n<p>a</p>\n\n<p>b</p>\n\n<hr>\n</div>\n"},
      {"indent-spaces 4",
       [&](PrinterTest* t) {
         t->set(OPT_INDENT, 2);
         t->set(OPT_INDENT_SPACES, 4);
         blocks(t);
       },
       "<div>\n    <p>a</p>\n\n    <p>b</p>\n    <hr>\n</div>\n"},
      {"cdata", cdata, "<div>\n  <![CDATA[x\ny]]>\n</div>\n"},
      {"indent-cdata",
       [&](PrinterTest* t) {
         t->set(OPT_INDENT_CDATA, 1);
         cdata(t);
       },
       // The CDATA section's last close_line sets the indent of the line that follows.
       "<div>\n  <![CDATA[x\n  y]]>\n  </div>\n"},
      {"wrap-attributes",
       [](PrinterTest* t) {
         t->set(OPT_WRAP, 20);
         t->set(OPT_WRAP_ATTRIBUTES, 1);
         add_attribute(t->doc_, t->element(TAG_DIV, t->root()), "title", "aaa bbb ccc");
       },
       "<div title=\"aaa bbb \n ccc\"></div>\n"},
      {"attributes not wrapped by default",
       [](PrinterTest* t) {
         t->set(OPT_WRAP, 20);
         add_attribute(t->doc_, t->element(TAG_DIV, t->root()), "title", "aaa bbb ccc");
       },
       // The value stays whole; the line may still break after "=" and after the tag.
       "<div title=\n\"aaa bbb ccc\">\n</div>\n"},
      {"wrap-script-literals",
       [](PrinterTest* t) {
         // The break falls inside a script string, so a backslash is written before it: a script
         // reads that as a continued string. The first line is 23 columns with the backslash, and
         // the blank that starts the next line is still part of the string.
         t->set(OPT_WRAP, 24);
         t->set(OPT_WRAP_SCRIPT_LITERALS, 1);
         add_attribute(t->doc_, t->element(TAG_DIV, t->root()), "onclick", "f('aa bb cc')");
       },
       "<div onclick=\"f('aa bb\\\n cc')\"></div>\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options_reset_all(doc_);
    release_nodes(doc_, root());
    c.build(this);
    EXPECT_EQ(print_html(), c.expected);
  }
}

TEST_F(PrinterTest, BodyContentOnly) {
  small_page();
  out_.clear();
  emit_body_content(doc_);
  // No close_line is needed here: with indentation off, close_block ends the line after the p, so
  // nothing is left pending.
  EXPECT_EQ(out_, "<p>Hello <b>world</b></p>\n");
}

// A walk that called itself for every level could exhaust the call stack at this depth; the
// explicit stack of frames only grows on the heap. Indentation is off, so the output grows in step
// with the depth.
TEST_F(PrinterTest, DeepNestingPrintsWithoutRecursion) {
  Node* parent = root();
  for (int i = 0; i < 100000; ++i) {
    parent = element(TAG_DIV, parent);
  }
  text("x", parent);
  std::string expected;
  // Both loops start at 1 because the innermost div shares a line with its text: 99,999 start
  // tags, one complete div, then 99,999 end tags.
  for (int i = 1; i < 100000; ++i) {
    expected += "<div>\n";
  }
  expected += "<div>x</div>\n";
  for (int i = 1; i < 100000; ++i) {
    expected += "</div>\n";
  }
  EXPECT_EQ(print_html(), expected);
}

}  // namespace
}  // namespace velk
