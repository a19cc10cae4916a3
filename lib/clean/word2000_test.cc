/*
 * Checks Word detection, the removal of conditional sections and Word markup, and the no-break
 * space rewrite, on small inputs and on one whole page. Cases of the full cleanup go through
 * check_word_cleanup, which compares the body and the diagnostics and verifies the tree links.
 * clean_word2000_document returns at once unless looks_like_word_html accepts the document, so
 * each input meant to be cleaned has xmlns:o on html or a generator meta. body_words serves the
 * last test, which compares a page's words before and after the cleanup.
 */
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "lib/clean/clean_test_support.h"
#include "lib/clean/word2000.h"
#include "lib/context/landmarks.h"

namespace velk {
namespace {

struct WordCase {
  const char* name;
  const char* input;
  const char* expected_body;
  const char* expected_diagnostics;
};

// `bare` sets OPT_BARE, which lets the markup walk enter an html element that has no xmlns:o. With
// that attribute present, the walk enters html either way.
void check_word_cleanup(const WordCase& c, bool bare = false) {
  SCOPED_TRACE(c.name);
  CleanFixture fixture;
  fixture.set_option(OPT_WORD_2000, 1);
  fixture.set_option(OPT_BARE, bare ? 1 : 0);
  fixture.parse(c.input);
  clean_word2000_document(fixture.doc());
  EXPECT_EQ(fixture.body(), c.expected_body);
  EXPECT_EQ(fixture.take_diagnostics(), c.expected_diagnostics);
  EXPECT_TRUE(verify_tree_links(&fixture.doc()->tree));
}

TEST(WordDetection, NamespaceOrGeneratorMeta) {
  struct Case {
    const char* input;
    bool expected;
  };
  // Either sign is enough alone. The meta case differs in letter case from the strings searched
  // for, and the xmlns:w case shows that another namespace prefix does not count.
  const Case cases[] = {
      {"<html xmlns:o=\"urn:o\"><body><p>a</p></body></html>", true},
      {"<html><head><meta name=\"Generator\" content=\"microsoft Word 9\">"
       "<title>t</title></head></html>",
       true},
      {"<html><head><meta name=\"generator\" content=\"Other\"><title>t</title></head></html>",
       false},
      {"<html xmlns:w=\"urn:w\"><body><p>a</p></body></html>", false},
      {"<p>no html</p>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    CleanFixture fixture;
    fixture.parse(c.input);
    EXPECT_EQ(looks_like_word_html(fixture.doc()), c.expected);
  }
}

TEST(WordConditionals, BlocksGoExceptVml) {
  // In the first case the depth runs 1, 2, 1, 0, so the inner endif does not end the block and
  // both x and y go. The vml case loses just its two section nodes. In the last case each block
  // takes its own no-break space along; the one left in the cell is a new text node, inserted
  // before the section node is dropped.
  const WordCase cases[] = {
      {"nested block before endif goes completely",
       "<html xmlns:o=\"urn:o\"><body><p>a<![if gte mso 9]>x"
       "<![if !supportLists]>y<![endif]><![endif]>b</p></body></html>",
       "<p>ab</p>", ""},
      {"vml content stays, markers go",
       "<html xmlns:o=\"urn:o\"><body><p>a<![if !vml]>v<![endif]>b</p></body></html>", "<p>avb</p>",
       ""},
      {"empty paragraph marker leaves a no-break space in a cell only",
       "<html xmlns:o=\"urn:o\"><body><table><tr><td>"
       "<![if !supportEmptyParas]>&nbsp;<![endif]></td></tr></table>"
       "<p>x<![if !supportEmptyParas]>&nbsp;<![endif]></p></body></html>",
       "<table><tr><td>\xC2\xA0</td></tr></table><p>x</p>", ""},
  };
  for (const WordCase& c : cases) {
    check_word_cleanup(c);
  }
}

TEST(WordMarkup, ListParagraphsBecomeLists) {
  // One ul serves a, b and c because the walk remembers the list it made last; d needs an ol, so a
  // second list starts there. Each warning comes from retagging a paragraph as li and gives that
  // paragraph's place in the input, so a longer attribute early on shifts the later columns. The
  // two lists are inserted, not retagged, and add no warning.
  check_word_cleanup(
      {"three bullets then two numbers",
       "<html xmlns:o=\"urn:o\"><body><p class=MsoListBullet>a</p><p class=MsoListBullet>b</p>"
       "<p class=MsoListBullet style=\"mso-list: l0\">c</p><p class=MsoListNumber>d</p>"
       "<p class=MsoListNumber>e</p><p class=MsoNormal>f</p></body></html>",
       "<[ul]><[li]>a</li><[li]>b</li><[li]>c</li></ul><[ol]><[li]>d</li><[li]>e</li></ol><p>f</p>",
       "line 1 column 29 - Warning: replacing unexpected <p> by <li>\n"
       "line 1 column 57 - Warning: replacing unexpected <p> by <li>\n"
       "line 1 column 85 - Warning: replacing unexpected <p> by <li>\n"
       "line 1 column 134 - Warning: replacing unexpected <p> by <li>\n"
       "line 1 column 162 - Warning: replacing unexpected <p> by <li>\n"});
}

TEST(WordMarkup, WordAttributesAndElementsGo) {
  // A class goes when it starts with Mso, so Section1 and Other stay, while style and lang go
  // whatever they hold. Width and height go from cells and rows but not from the table. Each code
  // paragraph is moved into the pre and then replaced by its content plus a newline, which is why
  // the text ends with a line break; no paragraph is retagged, so there is no warning.
  const WordCase cases[] = {
      {"classes, styles, lang and o:p",
       "<html xmlns:o=\"urn:o\"><body lang=EN-US style=\"tab-interval:.5in\"><div class=Section1>"
       "<p class=MsoNormal style=\"color: red\" lang=FR>"
       "Hello <span style=\"mso-spacerun: yes\">big</span> world<o:p></o:p></p>"
       "<p class=Other id=k>x<o:p>y</o:p></p></div></body></html>",
       "<div class=\"Section1\"><p>Hello big world</p><p class=\"Other\" id=\"k\">xy</p></div>",
       ""},
      {"a paragraph of one no-break space is that space",
       "<html xmlns:o=\"urn:o\"><body><p>a</p><p>&nbsp;</p><p>b</p></body></html>",
       "<p>a</p>\xC2\xA0<p>b</p>", ""},
      {"code paragraphs join one pre with plain spaces",
       "<html xmlns:o=\"urn:o\"><body><p class=Code>a&nbsp;=&nbsp;1;</p>"
       "<p class=code>b();</p><p>t</p></body></html>",
       "<[pre]>a = 1;\nb();\n</pre><p>t</p>", ""},
      {"cell sizes and x: attributes",
       "<html xmlns:o=\"urn:o\"><body><table width=5><tr height=3>"
       "<td width=2 x:num=\"1\">1</td></tr></table></body></html>",
       "<table width=\"5\"><tr><td>1</td></tr></table>", ""},
  };
  for (const WordCase& c : cases) {
    check_word_cleanup(c);
  }
}

TEST(WordMarkup, MarginlessParagraphsBecomeOnePre) {
  // The first paragraph itself is retagged as pre, hence the single warning; the second joins it
  // after a newline, so unlike the code case no line break follows the last line. Both margins
  // must be present, matched without regard to case, and "0in" passes because the test looks for
  // "margin-top: 0" inside the style. The third paragraph has no style and ends the run.
  check_word_cleanup(
      {"lines of a listing",
       "<html xmlns:o=\"urn:o\"><body><p style=\"margin-top: 0in; margin-bottom: 0in\">one</p>"
       "<p style=\"MARGIN-TOP: 0; margin-bottom: 0\">two <span>2</span></p>"
       "<p>three</p></body></html>",
       "<[pre]>one\ntwo 2</pre><p>three</p>",
       "line 1 column 29 - Warning: replacing unexpected <p> by <pre>\n"});
}

// The markup walk starts at the top-level chain, so it drops the comment before it reaches html.
// There it finds neither xmlns:o nor OPT_BARE and ends the chain without entering the content.
TEST(WordMarkup, GeneratorOnlyDocumentStopsAtHtml) {
  CleanFixture fixture;
  fixture.set_option(OPT_WORD_2000, 1);
  fixture.parse(
      "<!-- before --><html><head><meta name=generator content=\"Microsoft Word\">"
      "<title>t</title></head><body><p class=MsoNormal>a</p></body></html>");
  clean_word2000_document(fixture.doc());
  // The comment before html goes; html's content stays as it was.
  EXPECT_EQ(fixture.doc()->tree.first_child, locate_html(fixture.doc()));
  // The surviving Mso class shows that the walk did not go below html.
  EXPECT_EQ(fixture.body(), "<p class=\"MsoNormal\">a</p>");
}

TEST(WordMarkup, BareCleansAGeneratorOnlyDocument) {
  check_word_cleanup({"html passes with bare",
                      "<html><head><meta name=generator content=\"Microsoft Word\">"
                      "<title>t</title></head><body><p class=MsoNormal>a</p></body></html>",
                      "<p>a</p>", ""},
                     true);
}

TEST(NoBreakSpaces, BareEverywhereOtherwiseOnlyPreformatted) {
  struct Case {
    bool bare;
    const char* expected;
  };
  // The split literal is needed: b is a hex digit, so written directly after \xA0 it would become
  // part of the escape.
  const Case cases[] = {
      {true, "<p>a b</p><pre>c d</pre>"},
      {false,
       "<p>a\xC2\xA0"
       "b</p><pre>c d</pre>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bare);
    CleanFixture fixture;
    fixture.parse("<p>a&nbsp;b</p><pre>c&nbsp;d</pre>");
    if (c.bare) {
      // Both functions are called directly, so this input needs no sign of Word to be changed.
      nbsp_to_plain_space(fixture.doc()->lexer, fixture.doc()->tree.first_child);
    } else {
      plain_spaces_in_preformatted(fixture.doc(), &fixture.doc()->tree);
    }
    EXPECT_EQ(fixture.body(), c.expected);
  }
}

// The words of the body's text, with element boundaries other than inline ones as breaks
// and no-break spaces as spaces. With `skip_conditionals`, what lies between an "if"
// section (other than "if !vml") and its "endif" is left out: Word writes it for older
// browsers only.
std::string body_words(const DocContext* doc, bool skip_conditionals) {
  // The walk collects raw text with extra spaces at boundaries; the second loop then reduces it to
  // single-spaced words. The document must have a body, since the result of locate_body is used
  // without a null test.
  std::string text;
  const Node* body = locate_body(const_cast<DocContext*>(doc));
  const Lexer* lexer = doc->lexer;
  auto starts = [lexer](const Node* node, const char* prefix) {
    // The length test comes first so that memcmp stays within the node's own text.
    const size_t length = std::strlen(prefix);
    return node->text_end - node->text_start >= length &&
           std::memcmp(lexer->text_buf + node->text_start, prefix, length) == 0;
  };
  const Node* at = body->first_child;
  while (at != nullptr) {
    if (skip_conditionals && at->node_type == NODE_SECTION && starts(at, "if") &&
        !starts(at, "if !vml")) {
      int depth = 0;
      // Moves along the siblings to the matching endif, counting every nested "if" section, "if
      // !vml" included. The break leaves `at` on that endif, whose text is not collected, and the
      // steps below move on from it.
      for (; at != nullptr; at = at->next_sibling) {
        if (at->node_type == NODE_SECTION && starts(at, "if")) {
          ++depth;
        } else if (at->node_type == NODE_SECTION && starts(at, "endif") && --depth == 0) {
          break;
        }
      }
    } else if (at->node_type == NODE_TEXT) {
      text.append(lexer->text_buf + at->text_start, at->text_end - at->text_start);
    } else if (is_element_node(at) && !is_inline_element(at)) {
      text += ' ';
    }
    if (at != nullptr && at->first_child != nullptr) {
      at = at->first_child;
      continue;
    }
    // Climbs until a node has a next sibling. Reaching the body ends the walk, so nothing after it
    // is read.
    while (at != nullptr && at != body && at->next_sibling == nullptr) {
      at = at->parent_node;
      text += ' ';
    }
    at = at != nullptr && at != body ? at->next_sibling : nullptr;
  }
  std::string words;
  for (size_t i = 0; i < text.size(); ++i) {
    // A no-break space takes two bytes in UTF-8; the extra step at the end of the loop skips the
    // second one.
    const bool nbsp = text.compare(i, 2, "\xC2\xA0") == 0;
    const bool space = nbsp || text[i] == ' ' || text[i] == '\n' || text[i] == '\t';
    if (!space) {
      // Leading spaces are dropped and runs become one: space, a, no-break space, newline, b,
      // space gives "a b " here, and the loop below trims the end.
      words += text[i];
    } else if (!words.empty() && words.back() != ' ') {
      words += ' ';
    }
    i += nbsp ? 1 : 0;
  }
  while (!words.empty() && words.back() == ' ') {
    words.pop_back();
  }
  return words;
}

TEST(WordCleanup, WebPageKeepsItsText) {
  const std::string source = __FILE__;
  // Everything before the last "lib/clean/" in the compiled path is taken as the source root. If
  // that path is relative, the test must run from the directory it is relative to, or the file
  // will not open.
  const std::string root = source.substr(0, source.rfind("lib/clean/"));
  std::ifstream file(root + "tests/cases/clean/word2000/input.html", std::ios::binary);
  ASSERT_TRUE(file.good());
  std::stringstream content;
  content << file.rdbuf();

  CleanFixture fixture;
  fixture.set_option(OPT_WORD_2000, 1);
  fixture.parse(content.str());
  // Taken before the cleanup because that edits the tree in place. Conditional blocks are skipped
  // here, as the cleanup will remove them; afterwards there are none left to skip.
  const std::string before = body_words(fixture.doc(), true);
  // Without detection the cleanup would return with the tree untouched, and the comparisons below
  // would not test it.
  ASSERT_TRUE(looks_like_word_html(fixture.doc()));
  clean_word2000_document(fixture.doc());
  EXPECT_EQ(body_words(fixture.doc(), false), before);
  // A known sentence proves that the compared text is not empty on both sides.
  EXPECT_NE(before.find("Prepared by the finance team."), std::string::npos);
  EXPECT_EQ(fixture.body().find("Mso"), std::string::npos);
  EXPECT_EQ(fixture.body().find("style="), std::string::npos);
  EXPECT_EQ(fixture.body().find("o:p"), std::string::npos);
  EXPECT_EQ(fixture.body().find("<!["), std::string::npos);
}

}  // namespace
}  // namespace velk
