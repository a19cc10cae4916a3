/*
 * Feeds short documents to the token reader and compares the tokens, positions, messages and
 * version state that come out. The table tests hand check_cases an input, a mode, the expected
 * token descriptions, the expected messages and sometimes options; the others drive a LexerFixture
 * by hand, opening the input, calling next_token and releasing the tokens they own. A null token
 * need not mean the end, since a malformed DOCTYPE or a script with src gives one too, so loops
 * over such input also ask input_done(). The last tests cover the size limit of the text buffer.
 */
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lib/dict/elements.h"
#include "lib/dict/tree_edits.h"
#include "lib/lexer/doctype.h"
#include "lib/lexer/lexer.h"
#include "lib/lexer/lexer_test_support.h"
#include "lib/platform/mapped_file.h"

namespace velk {
namespace {

// Mixed mode folds a run of white space into one space, and pre mode keeps it. A space before an
// end tag is dropped, but before a start tag it separates words and stays. The two bytes C2 A0, a
// no-break space, become a plain space in pre mode only. A line break after <br> is dropped in pre
// mode but kept after <b>; in mixed mode it vanishes after <b> and leaves one space after <img>.
TEST(Lexer, TextWhiteSpaceByMode) {
  check_cases({
      {"a   \nb", kMixed, {"text \"a b\""}, ""},
      {"a   \nb", kPre, {"text \"a   \nb\""}, ""},
      {"  a", kSkip, {"text \"a\""}, ""},
      {"  a", kMixed, {"text \" a\""}, ""},
      {"a </p>", kSkip, {"text \"a\"", "end p"}, ""},
      {"a <b>", kSkip, {"text \"a \"", "start b"}, ""},
      {"a \n", kPre, {"text \"a \n\""}, ""},
      {"a ", kPre, {"text \"a\""}, ""},
      {"x\xC2\xA0y", kPre, {"text \"x y\""}, ""},
      {"x\xC2\xA0y", kMixed, {"text \"x\xC2\xA0y\""}, ""},
      {"<br>\nx", kPre, {"start br", "text \"x\""}, ""},
      {"<b>\nx", kPre, {"start b", "text \"\nx\""}, ""},
      {"<b>\nx", kMixed, {"start b", "text \"x\""}, ""},
      {"<img>\nx", kMixed, {"start img", "text \" x\""}, ""},
  });
}

// Names are lowered but values are not, and an end tag loses its attributes. An unknown element is
// reported and still returned as a token. In kTextOnly mode start tags and references stay literal
// text, while the end tag is still recognized.
TEST(Lexer, TagsAndTheirRepairs) {
  check_cases({
      {"<P CLASS=X>t</P >", kMixed, {"start p class=\"X\"", "text \"t\"", "end p"}, ""},
      {"</b x=\"1\">", kMixed, {"end b"}, ""},
      {"<br/>", kMixed, {"empty br"}, ""},
      {"<x-y z>", kMixed, {"start x-y z"}, "line 1 column 1 - Error: <x-y> is not recognized!\n"},
      {"<layer>",
       kMixed,
       {"start layer"},
       "line 1 column 1 - Warning: <layer> is not approved by W3C\n"},
      {"<nobr>", kMixed, {"start nobr"}, "", {{OPT_CLEAN, 1}}},
      // A "<" that starts nothing stays text, and what follows it is read as usual.
      {"a < b<<i>", kMixed, {"text \"a < b<\"", "start i"}, ""},
      {"x</ y", kMixed, {"text \"x</ y\""}, ""},
      {"x</<b>", kMixed, {"text \"x</\"", "start b"}, ""},
      // Cut off by the end of input: the start of a tag stays text, a started tag is kept.
      {"x<", kMixed, {"text \"x<\""}, ""},
      {"x</b", kMixed, {"text \"x\""}, ""},
      {"<b", kMixed, {"start b"}, ""},
      {"<b>&amp;<i></b>", kTextOnly, {"text \"<b>&amp;<i>\"", "end b"}, ""},
  });
}

// Some declarations give no token at all: in "a<!ELEMENT x>b" the text on both sides joins into
// "ab". The input "<?a > b?>" appears twice because the option decides whether the first ">" ends
// it. The XML declaration's encoding value comes out lowered.
TEST(Lexer, CommentsDeclarationsAndSections) {
  check_cases({
      {"<!-- a -- b -->x",
       kMixed,
       {"comment \" a -= b \"", "text \"x\""},
       "line 1 column 8 - Warning: adjacent hyphens within comment\n",
       {{OPT_FIX_BAD_COMMENTS, 0}}},
      {"<!-- a -- b -->x",
       kMixed,
       {"comment \" a == b \"", "text \"x\""},
       "line 1 column 8 - Warning: adjacent hyphens within comment\n",
       {{OPT_FIX_BAD_COMMENTS, 1}}},
      {"<!--- cf --->",
       kMixed,
       {"comment \"- cf -\""},
       "line 1 column 10 - Warning: adjacent hyphens within comment\n",
       {{OPT_FIX_BAD_COMMENTS, 0}}},
      {"<!--c-->\nx", kMixed, {"comment \"c\" newline_after", "text \"x\""}, ""},
      {"<!--c",
       kMixed,
       {"comment \"c\""},
       "line 1 column 1 - Warning: adjacent hyphens within comment\n"},
      {"a<!ELEMENT x>b", kMixed, {"text \"ab\""}, ""},
      {"<!-x>y",
       kMixed,
       {"text \"y\""},
       "line 1 column 1 - Warning: adjacent hyphens within comment\n"},
      {"<!>y", kMixed, {"text \"y\""}, ""},
      {"<![if x]>", kMixed, {"section \"if x\""}, ""},
      {"<![CDATA[x]]]>", kMixed, {"cdata \"x]\""}, ""},
      {"<![CDATA[a]b]]>", kMixed, {"cdata \"a]b\""}, ""},
      {"<% a %><# b #>", kMixed, {"asp \" a \"", "jste \" b \""}, ""},
      {"<?php echo 1 ?>", kMixed, {"php \"php echo 1 \""}, ""},
      {"<?foo bar?>", kMixed, {"pi foo \" bar\" explicit_end"}, ""},
      {"<?>", kMixed, {"pi \"\""}, ""},
      {"<?a > b?>", kMixed, {"pi a \" \"", "text \" b?>\""}, ""},
      {"<?a > b?>", kMixed, {"pi a \" > b\" explicit_end"}, "", {{OPT_ASSUME_XML_PROCINS, 1}}},
      {"<?a ?",
       kMixed,
       {},
       "line 1 column 1 - Warning: unexpected end of file \n",
       {{OPT_ASSUME_XML_PROCINS, 1}}},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>",
       kMixed,
       {"xmldecl version=\"1.0\" encoding=\"utf-8\"", "start a"},
       ""},
  });
}

// "null" in a list is a null result in the middle of the input. A DOCTYPE cut off by the end of
// input expects an empty list instead, as its null coincides with the end. The last two cases
// differ in white space: folded outside the subset, untouched inside it.
TEST(Lexer, Doctypes) {
  check_cases({
      {"<!DOCTYPE>z<b>",
       kMixed,
       {"null", "text \"z\"", "start b"},
       "line 1 column 1 - Warning: discarding malformed <!DOCTYPE>\n"},
      {"<!DOCTYPE html",
       kMixed,
       {},
       "line 1 column 1 - Warning: discarding malformed <!DOCTYPE>\n"},
      {"<!doctype HTML  SYSTEM\n'about:x'>",
       kMixed,
       {"doctype HTML SYSTEM='about:x' \"HTML SYSTEM 'about:x'\""},
       ""},
      {"<!DOCTYPE x [\n<!ENTITY  a>]>",
       kMixed,
       {"doctype x \"x [\n<!ENTITY  a>]\" [\n<!ENTITY  a>]"},
       ""},
  });
}

TEST(Lexer, DoctypeSetsDeclaredVersion) {
  struct Case {
    const char* input;
    VersionSet declared;
    // The PUBLIC value expected after the read: a known identifier is respelled in its standard
    // letter case, and an unknown one leaves the attribute in place with a null value.
    const char* fpi;
    bool xhtml;
  };
  const Case cases[] = {
      {"<!DOCTYPE html PUBLIC \"-//w3c//dtd html 4.01 transitional//en\">", DT_HTML401_TRANSITIONAL,
       "-//W3C//DTD HTML 4.01 Transitional//EN", false},
      {"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\">", DT_XHTML10_STRICT,
       "-//W3C//DTD XHTML 1.0 Strict//EN", true},
      {"<!DOCTYPE html PUBLIC \"-//Acme//DTD Web//EN\">", 0, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    LexerFixture f;
    f.open(c.input);
    Node* token = next_token(f.doc(), kMixed);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(f.lexer()->declared_version, c.declared);
    const char* fpi = find_attribute(token, "PUBLIC")->attr_value;
    EXPECT_STREQ(fpi, c.fpi);
    EXPECT_EQ(f.lexer()->xhtml_doctype_seen, c.xhtml);
    EXPECT_EQ(option_get_bool(f.doc(), OPT_OUTPUT_XHTML), c.xhtml);
    release_nodes(f.doc(), token);
  }
}

TEST(Lexer, ElementsNarrowPossibleVersions) {
  LexerFixture f;
  f.open("<center><marquee>");
  // The set starts at 0xFFFF, and an element keeps only the versions it belongs to plus the vendor
  // bits, hence the "or" inside the mask.
  const VersionSet center = element_def_by_id(TAG_CENTER)->versions;
  release_nodes(f.doc(), next_token(f.doc(), kMixed));
  EXPECT_EQ(f.lexer()->possible_versions, (0xFFFFu & (center | DT_ALL_PROPRIETARY)));
  // A vendor element leaves only the vendor bits, which are never removed.
  release_nodes(f.doc(), next_token(f.doc(), kMixed));
  EXPECT_EQ(f.lexer()->possible_versions, DT_ALL_PROPRIETARY);
}

TEST(Lexer, TokenPositions) {
  LexerFixture f;
  f.open("ab\n  <p>\n</p><!--x-->");
  std::vector<std::pair<int, int>> positions;
  for (Node* token; (token = next_token(f.doc(), kMixed)) != nullptr;) {
    positions.emplace_back(token->src_line, token->src_column);
    release_nodes(f.doc(), token);
  }
  // Text moves on past each space it drops; tags and comments sit at their "<".
  const std::vector<std::pair<int, int>> expected = {{2, 3}, {2, 3}, {3, 1}, {3, 5}};
  EXPECT_EQ(positions, expected);
}

TEST(Lexer, PushedBackTokenComesAgain) {
  LexerFixture f;
  f.open("<b>x");
  Node* first = next_token(f.doc(), kMixed);
  push_back_token(f.doc());
  // The same pointer must come back, and only once: the call after it reads on. Both calls return
  // one node, so it is released once.
  EXPECT_EQ(next_token(f.doc(), kMixed), first);
  Node* text = next_token(f.doc(), kMixed);
  EXPECT_EQ(f.describe(text), "text \"x\"");
  release_nodes(f.doc(), first);
  release_nodes(f.doc(), text);
}

// Raw content: the parser sets raw_content_parent around the call.
struct RawCase {
  const char* element;  // the start tag of the parent
  const char* content;  // what follows it
  const char* text;     // the raw text token, or "null"
  const char* next;     // the token read after it in mixed mode
  const char* diagnostics;
};

// The columns count from the start tag: "<script>" takes 8, so in "a('</b>')" the "<" is at 12.
// The slash is escaped in the plain script but not in the VBScript one, though both are reported.
// A style that holds nothing but spaces before "</p>" gives an empty text and leaves that end tag
// for the next read.
TEST(Lexer, RawContent) {
  const RawCase cases[] = {
      {"<script>", "a('</b>');</SCRIPT >x", "text \"a('<\\/b>');\"", "end script",
       "line 1 column 12 - Warning: '<' + '/' + letter not allowed here\n"},
      {"<script type=\"text/vbscript\">", "a</b>b</script>", "text \"a</b>b\"", "end script",
       "line 1 column 31 - Warning: '<' + '/' + letter not allowed here\n"},
      {"<script>", "w('<\\/p>')</script>", "text \"w('<\\/p>')\"", "end script", ""},
      // The inner start tag raises the nesting count, so its end tag does not end the script.
      {"<script>", "w('<script></script>')</script>", "text \"w('<script><\\/script>')\"",
       "end script", "line 1 column 20 - Warning: '<' + '/' + letter not allowed here\n"},
      {"<style>", "  </p>", "text \"\"", "end p", ""},
      {"<style>", "p{}", "text \"p{}\"", "null", "line 1 column 1 - Warning: missing </style>\n"},
      {"<script src=\"x\">", " <p>", "null", "start p", ""},
  };
  for (const RawCase& c : cases) {
    const std::string input = std::string(c.element) + c.content;
    SCOPED_TRACE(input);
    LexerFixture f;
    f.open(input);
    Node* parent = next_token(f.doc(), kMixed);
    ASSERT_NE(parent, nullptr);
    // The lexer keeps pointing at parent during the raw read, so parent must outlive it and is
    // released last.
    f.lexer()->raw_content_parent = parent;
    Node* text = next_token(f.doc(), TOKEN_MODE_RAW);
    EXPECT_EQ(text != nullptr ? f.describe(text) : "null", c.text);
    Node* next = next_token(f.doc(), kMixed);
    EXPECT_EQ(next != nullptr ? f.describe(next) : "null", c.next);
    EXPECT_EQ(f.take_diagnostics(), c.diagnostics);
    release_nodes(f.doc(), text);
    release_nodes(f.doc(), next);
    release_nodes(f.doc(), parent);
  }
}

// Bytes weighted towards markup characters, so the odd states are reached often.
std::string random_document(uint32_t* seed, size_t length) {
  // The caller's seed is advanced through the pointer, so successive documents differ while a
  // whole run stays repeatable.
  static const char kAlphabet[] = "<<<>>/!-?%#&;=\"' \n\tab[]CDATA\\x#";
  std::string text;
  for (size_t i = 0; i < length; ++i) {
    *seed = *seed * 1103515245u + 12345u;
    const uint32_t r = (*seed >> 16) & 0x7FFF;
    // One draw in four gives a byte outside the list's weighting. As r is then a multiple of 4, so
    // is that byte, and zero bytes occur too. The size is reduced by one to leave out the string's
    // terminator.
    text += (r % 4 == 0) ? static_cast<char>(r & 0xFF) : kAlphabet[r % (sizeof(kAlphabet) - 1)];
  }
  return text;
}

TEST(Lexer, RandomBytesAreReadToTheEnd) {
  const TokenMode modes[] = {kSkip, kMixed, kPre, kTextOnly, TOKEN_MODE_RAW};
  uint32_t seed = 7;
  for (int round = 0; round < 300; ++round) {
    // Lengths run from 1 to 97. The options and the encoding switch with periods 2, 5 and 3, so 30
    // rounds meet every combination.
    const std::string input = random_document(&seed, 1 + round % 97);
    LexerFixture f;
    f.set_option(OPT_ASSUME_XML_PROCINS, round % 2);
    f.set_option(OPT_INPUT_XML, round % 5 == 0);
    f.open(input, round % 3 == 0 ? ENC_LATIN1 : ENC_UTF8);
    // TOKEN_MODE_RAW is among the modes, so a parent element is set up for it.
    Node* script = make_inferred_element(f.doc(), TAG_SCRIPT);
    f.lexer()->raw_content_parent = script;
    int calls = 0;
    for (; calls < 10000; ++calls) {
      // The mode changes with every call, so one document is read in several modes.
      Node* token = next_token(f.doc(), modes[(round + calls) % 5]);
      if (token == nullptr && f.input_done()) {
        break;
      }
      release_nodes(f.doc(), token);
    }
    // Reaching the limit would mean that the reader had stopped making progress.
    EXPECT_LT(calls, 10000) << "round " << round;
    EXPECT_EQ(stream_get_char(f.doc()->input), kEndOfInput);
    f.take_diagnostics();
    release_nodes(f.doc(), script);
  }
}

// Every token with its position, read in `mode` to the end of the input.
std::vector<std::string> positioned_tokens(LexerFixture* f, TokenMode mode) {
  // A null in the middle of the input is recorded as "null", so two lists agree only if it comes
  // at the same place in both.
  std::vector<std::string> out;
  for (int i = 0; i < 1000; ++i) {
    Node* token = next_token(f->doc(), mode);
    if (token == nullptr) {
      if (f->input_done()) {
        break;
      }
      out.push_back("null");
      continue;
    }
    out.push_back(f->describe(token) + " @" + std::to_string(token->src_line) + ":" +
                  std::to_string(token->src_column));
    release_nodes(f->doc(), token);
  }
  return out;
}

// Plain text and quoted values are taken straight from a mapped file's window. Wherever a
// window ends, in a run, between two spaces, in a multi-byte character, between CR and LF,
// in a tab or a reference, the tokens, positions and messages are those of a buffer.
TEST(Lexer, MappedFileReadsLikeABuffer) {
  const std::string tail =
      "<p title=\"one two  three\">caf\xC3\xA9 words\r\nmore  text\tend &amp; &bogus a</p>";
  const size_t splits[] = {0,
                           tail.find("two") + 1,
                           tail.find("  three") + 1,
                           tail.find("\xA9"),
                           tail.find("\n"),
                           tail.find(" words") + 1,
                           tail.find("\tend") + 1,
                           tail.find("&amp;") + 2};
  const TokenMode modes[] = {kSkip, kMixed, kPre};
  const size_t window = mapping_window_size();
  for (size_t i = 0; i < std::size(splits); ++i) {
    SCOPED_TRACE(splits[i]);
    // The filler puts byte splits[i] of the tail first in the second window.
    std::string document;
    // Whole 12-byte lines are added while they leave room, and the next step fills the last 1 to
    // 12 bytes with "a". For the split in "two", offset 15, the filler is window - 15 bytes long
    // and the "w" opens the second window.
    while (document.size() + 12 < window - splits[i]) {
      document += "filler text\n";
    }
    document.append(window - splits[i] - document.size(), 'a');
    document += tail;
    const std::string path = ::testing::TempDir() + "velk_lexer_mapped.html";
    // Binary mode keeps the CR and LF bytes as they are on every platform.
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(document.data(), 1, document.size(), file);
    std::fclose(file);

    LexerFixture buffered;
    buffered.open(document);
    LexerFixture mapped;
    mapped.open_file(path);
    ASSERT_NE(mapped.doc()->input, nullptr);
    const TokenMode mode = modes[i % std::size(modes)];
    EXPECT_EQ(positioned_tokens(&mapped, mode), positioned_tokens(&buffered, mode));
    EXPECT_EQ(mapped.take_diagnostics(), buffered.take_diagnostics());
    std::remove(path.c_str());
  }
}

// The growth arithmetic at the sizes where a 32-bit capacity wrapped to 0 and looped.
TEST(Lexer, TextBufferGrowthNearTheCeiling) {
  constexpr uint64_t k2G = uint64_t{1} << 31;
  constexpr uint64_t k4G = uint64_t{1} << 32;
  struct Case {
    uint64_t capacity, needed, expected;
  };
  // The result must exceed needed by at least one: 8191 fits in 8192, but 8192 needs 16384. Sizes
  // double from 8192 and stop at 4G, so 2G + 12345 grows to 4G rather than past it. A 0 means that
  // no allowed capacity is enough.
  const Case cases[] = {
      {0, 0, 8192},
      {0, 8192, 16384},
      {8192, 8191, 8192},
      {k2G / 2, k2G / 2, k2G},
      {k2G, k2G - 1, k2G},
      {k2G, k2G, k4G},
      {k2G, k2G + 2, k4G},
      {k2G, k4G - 1, k4G},
      {k4G / 2 + 12345, k4G - 2, k4G},
      {k2G, k4G, 0},
      {k4G, k4G + 5, 0},
      {0, uint64_t{1} << 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.capacity) + " " + std::to_string(c.needed));
    EXPECT_EQ(next_text_capacity(c.capacity, c.needed), c.expected);
  }
}

// Once the text no longer fits, the token in progress ends as at the end of the input and
// nothing more is read.
TEST(Lexer, FullTextBufferEndsTheInput) {
  LexerFixture f;
  f.open("abc<p>def");
  // With the flag set, read_char reports the end of input although the stream still has bytes. The
  // second call checks that the answer stays null.
  f.lexer()->text_buffer_full = true;
  EXPECT_EQ(next_token(f.doc(), kMixed), nullptr);
  EXPECT_EQ(next_token(f.doc(), kMixed), nullptr);
  LexerFixture g;
  g.open("abc<p>def");
  // A refused growth sets the flag and leaves the capacity as it was.
  EXPECT_FALSE(grow_text_buffer(g.lexer(), uint64_t{1} << 32));
  EXPECT_TRUE(g.lexer()->text_buffer_full);
  EXPECT_EQ(g.lexer()->text_capacity, kTextBufferInitialCapacity);
}

}  // namespace
}  // namespace velk
