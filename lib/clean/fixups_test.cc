/*
 * Runs each rewrite on a small parsed document and compares the tree, written as indented lines,
 * with the expected text. Each case builds its own fixture, so nothing carries over between cases.
 * The id, name and language tests also fix the doctype between the parse and the rewrite, because
 * those rewrites check the lexer's output_version before they add an attribute.
 */
#include "lib/clean/fixups.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/context/landmarks.h"
#include "lib/lexer/doctype_choice.h"
#include "lib/parser/parse_fixture.h"

namespace velk {
namespace {

std::string wrap_body(const std::string& body) {
  return "<html><head><title>t</title></head><body>" + body + "</body></html>";
}

TEST(MetaCharset, FollowsTheOutputEncoding) {
  struct Case {
    const char* content;
    int encoding;
    const char* expected;
  };
  // The value is split at semicolons, each part loses its leading blanks, and the parts are joined
  // again with a semicolon and a space. So in the third case the blank after text/html stays while
  // the empty part vanishes. In the last two cases the encoding has no name to write, and the
  // value keeps even its missing space, which shows that it was not rebuilt.
  const Case cases[] = {
      {"text/html;charset=iso-8859-1", ENC_UTF8, "text/html; charset=utf-8"},
      {"text/html; Charset=windows-1252", ENC_UTF8, "text/html; charset=utf-8"},
      {"  text/html ;; charset=x; level=1", ENC_LATIN1,
       "text/html ; charset=iso-8859-1; level=1"},
      {"text/html", ENC_UTF8, "text/html"},
      {"text/html;charset=iso-8859-1", ENC_RAW, "text/html;charset=iso-8859-1"},
      {"text/html;charset=iso-8859-1", ENC_ISO2022, "text/html;charset=iso-8859-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    ParseFixture f;
    f.set_option(OPT_OUTPUT_ENCODING, c.encoding);
    f.parse(std::string("<html><head><title>t</title><meta http-equiv=\"content-type\" "
                        "content=\"") +
            c.content + "\"></head><body></body></html>");
    // A null head makes the function look up the head itself.
    set_meta_charset(f.doc(), nullptr);
    EXPECT_EQ(f.dump(locate_head(f.doc())),
              std::string("<title>\n  \"t\"\n<meta http-equiv=\"content-type\" content=\"") +
                  c.expected + "\">\n");
  }
}

TEST(IdAndName, AreReconciledForTheOutputVersion) {
  struct Case {
    const char* body;
    bool xhtml;
    const char* tree;
    const char* diagnostics;
  };
  // The name 9x is refused because an id must start with a letter. Differing values are reported
  // but both stay. In the last case the version check comes before the copy is tried, so no
  // warning is expected.
  const Case cases[] = {
      {"<p><a name=\"top\">a</a></p>", true,
       "<p>\n  <a name=\"top\" id=\"top\">\n    \"a\"\n", ""},
      {"<p><a name=\"9x\">a</a></p>", true, "<p>\n  <a name=\"9x\">\n    \"a\"\n",
       "line 1 column 45 - Warning: <a> cannot copy name attribute to id\n"},
      {"<p><a id=\"p\" name=\"q\">a</a></p>", true,
       "<p>\n  <a id=\"p\" name=\"q\">\n    \"a\"\n",
       "line 1 column 45 - Warning: <a> id and name attribute value mismatch\n"},
      {"<p><a id=\"p\">a</a></p>", true, "<p>\n  <a id=\"p\" name=\"p\">\n    \"a\"\n", ""},
      // A second copy of a repeated name would repeat an id.
      {"<p><a name=\"n\">a</a><a name=\"n\">b</a></p>", true,
       "<p>\n  <a name=\"n\" id=\"n\">\n    \"a\"\n  <a name=\"n\">\n    \"b\"\n",
       "line 1 column 62 - Warning: <a> cannot copy name attribute to id\n"},
      // HTML 3.2 has no id attribute to copy a name into.
      {"<p><a name=\"top\">a</a></p>", false, "<p>\n  <a name=\"top\">\n    \"a\"\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    ParseFixture f;
    if (c.xhtml) {
      f.set_option(OPT_OUTPUT_XHTML, 1);
    }
    f.parse(wrap_body(c.body));
    c.xhtml ? fix_xhtml_doctype(f.doc()) : fix_html_doctype(f.doc());
    // Drops the messages of the parse and the doctype step, so the comparison below sees only
    // those of the pairing.
    f.take_diagnostics();
    pair_id_and_name(f.doc(), &f.doc()->tree, true, true);
    EXPECT_EQ(f.dump_body(), c.tree);
    EXPECT_EQ(f.take_diagnostics(), c.diagnostics);
  }
}

TEST(IdAndName, OneDirectionRemovesTheOther) {
  ParseFixture f;
  f.set_option(OPT_OUTPUT_XHTML, 1);
  f.parse(wrap_body("<p><a id=\"p\" name=\"p\">a</a><img id=\"i\" name=\"i\" alt=\"x\"></p>"));
  fix_xhtml_doctype(f.doc());
  // With names not wanted, a name goes even where it equals the id.
  pair_id_and_name(f.doc(), &f.doc()->tree, false, true);
  EXPECT_EQ(f.dump_body(), "<p>\n  <a id=\"p\">\n    \"a\"\n  <img id=\"i\" alt=\"x\">\n");
}

TEST(XhtmlNamespace, IsSetOrRemoved) {
  struct Case {
    const char* html;
    bool wanted;
    const char* expected;  // the html start tag as the fixture shows it
  };
  // The namespace is compared without regard to case, so the upper-case spelling counts as set and
  // stays as written. When not wanted, xmlns goes whatever its value.
  const Case cases[] = {
      {"<html>", true, "<html xmlns=\"http://www.w3.org/1999/xhtml\">"},
      {"<html xmlns=\"urn:other\">", true, "<html xmlns=\"http://www.w3.org/1999/xhtml\">"},
      {"<html xmlns=\"HTTP://WWW.W3.ORG/1999/XHTML\">", true,
       "<html xmlns=\"HTTP://WWW.W3.ORG/1999/XHTML\">"},
      {"<html xmlns=\"urn:other\" lang=\"en\">", false, "<html lang=\"en\">"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    ParseFixture f;
    f.parse(std::string(c.html) + "<head><title>t</title></head><body></body></html>");
    apply_xhtml_namespace(f.doc(), c.wanted);
    const std::string dump = f.dump(&f.doc()->tree);
    // The source has no doctype, so the first line of the dump is the html start tag.
    EXPECT_EQ(dump.substr(0, dump.find('\n')), c.expected);
  }
}

TEST(LangAttributes, AreCopiedWhereTheOutputAllowsThem) {
  struct Case {
    const char* body;
    bool xhtml;
    const char* tree;
  };
  // Copying comes before removal: in the third case en reaches lang before xml:lang goes. In the
  // last one lang already exists, so nothing is copied and en is lost.
  const Case cases[] = {
      {"<p lang=\"en\">a</p>", true, "<p lang=\"en\" xml:lang=\"en\">\n  \"a\"\n"},
      {"<p xml:lang=\"en\">a</p>", true, "<p xml:lang=\"en\" lang=\"en\">\n  \"a\"\n"},
      {"<p xml:lang=\"en\">a</p>", false, "<p lang=\"en\">\n  \"a\"\n"},
      {"<p lang=\"de\" xml:lang=\"en\">a</p>", false, "<p lang=\"de\">\n  \"a\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    ParseFixture f;
    if (c.xhtml) {
      f.set_option(OPT_OUTPUT_XHTML, 1);
    } else {
      // xml:lang alone would make the document XHTML.
      f.set_option(OPT_OUTPUT_HTML, 1);
    }
    f.parse(wrap_body(c.body));
    c.xhtml ? fix_xhtml_doctype(f.doc()) : fix_html_doctype(f.doc());
    // The language attributes need HTML 4.
    f.doc()->lexer->output_version = c.xhtml ? DT_XHTML10_STRICT : DT_HTML401_STRICT;
    copy_lang_attributes(f.doc(), &f.doc()->tree, c.xhtml, true);
    EXPECT_EQ(f.dump_body(), c.tree);
  }
}

TEST(SaveRewrites, ChangeTheTreeAtAnyDepth) {
  struct Case {
    const char* body;
    void (*rewrite)(DocContext*, Node*);
    const char* tree;
  };
  // Punctuation changes in text nodes only, so the title keeps its curly quotes. Two literals are
  // split before b and c because a hex escape would take those letters as further digits.
  const Case cases[] = {
      {"<p><![CDATA[a<b]]></p>", cdata_sections_as_text, "<p>\n  \"a<b\"\n"},
      {"<div><!-- a --><p>x<!-- b --><b>y<!-- c --></b></p></div>", remove_comments_everywhere,
       "<div>\n  <p>\n    \"x\"\n    <b>\n      \"y\"\n"},
      {"<p><font color=\"red\">a<font size=\"2\">b</font>c</font>d</p>", strip_remaining_fonts,
       "<p>\n  \"a\"\n  \"b\"\n  \"c\"\n  \"d\"\n"},
      {"<p>long<wbr>word<wbr></p>", break_hints_to_spaces,
       "<p>\n  \"long\"\n  \" \"\n  \"word\"\n  \" \"\n"},
      {"<p title=\"\xE2\x80\x9Cq\xE2\x80\x9D\">\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x98s\xE2\x80\x99"
       " a\xE2\x80\x93" "b\xE2\x80\x94" "c \xE2\x80\x9A\xE2\x80\x9E \xE2\x80\x9B\xE2\x80\x9F</p>",
       plain_ascii_punctuation,
       "<p title=\"\xE2\x80\x9Cq\xE2\x80\x9D\">\n  \"\"q\" 's' a-b-c '\" \xE2\x80\x9B\xE2\x80\x9F\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    ParseFixture f;
    f.parse(wrap_body(c.body));
    c.rewrite(f.doc(), &f.doc()->tree);
    EXPECT_EQ(f.dump_body(), c.tree);
    EXPECT_TRUE(verify_tree_links(&f.doc()->tree));
  }
}

TEST(SaveRewrites, DeepNestingIsWalkedWithoutRecursion) {
  std::string body;
  constexpr int kDepth = 10000;
  for (int i = 0; i < kDepth; ++i) {
    body += "<font size=\"2\"><!-- c -->";
  }
  body += "x";
  ParseFixture f;
  f.parse(wrap_body(body));
  remove_comments_everywhere(f.doc(), &f.doc()->tree);
  // The walk goes on with the content each removed font leaves behind, so all 10000 are reached
  // and x ends directly under the body.
  strip_remaining_fonts(f.doc(), &f.doc()->tree);
  EXPECT_EQ(f.dump_body(), "\"x\"\n");
}

}  // namespace
}  // namespace velk
