/*
 * Parses short documents under chosen options, runs the doctype, generator meta and XML
 * declaration steps on the resulting tree, and compares what they wrote with expected text.
 * Options go in before the parse and the step under test runs after it, because the doctype steps
 * work from what the lexer gathered: the declared version and the versions the content still
 * allows. Two helpers flatten a doctype or a head into a string, so one comparison covers names,
 * values and attribute order. Every table case gets a fresh ParseFixture, since the steps change
 * the tree and the lexer's output_version.
 */
#include "lib/lexer/doctype_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/context/landmarks.h"
#include "lib/dict/elements.h"
#include "lib/lexer/doctype.h"
#include "lib/parser/parse_fixture.h"

namespace velk {
namespace {

// The tree's doctype as `name PUBLIC="..." SYSTEM="..."` (attributes in list order), or
// "none".
std::string doctype_text(DocContext* doc) {
  const Node* doctype = locate_doctype(doc);
  if (doctype == nullptr) {
    return "none";
  }
  std::string text = node_name(doctype) != nullptr ? node_name(doctype) : "?";
  for (const Attribute* attr = doctype->attr_list; attr != nullptr; attr = attr->next_attr) {
    text += std::string(" ") + attribute_name(attr) + "=";
    // A present value is quoted and an absent one is the bare word null, so SYSTEM="", which user
    // mode writes for XHTML, cannot be mistaken for an attribute without a value.
    text += attr->attr_value != nullptr ? "\"" + std::string(attr->attr_value) + "\"" : "null";
  }
  return text;
}

// The doctype fix the repair steps would run for these options.
void fix_doctype_for_output(DocContext* doc) {
  // The options are read back from the document, not taken from the test case, because parsing can
  // change them: kXhtml11 is listed with xhtml false and still has to reach fix_xhtml_doctype.
  if (option_get_bool(doc, OPT_OUTPUT_XHTML) && !option_get_bool(doc, OPT_OUTPUT_HTML)) {
    fix_xhtml_doctype(doc);
  } else {
    fix_html_doctype(doc);
  }
}

// Nothing here rules HTML 3.2 out, and its preference of 1 beats every other row. XHTML output
// chooses by the strict versions that are still possible, hence XHTML 1.0 Strict.
constexpr const char kPlain[] = "<html><head><title>t</title></head><body><p>a</p></body></html>";
// HTML 2.0 has preference 2 and would lose to HTML 3.2, so it is chosen only because nextid takes
// HTML 3.2 out of the possible versions.
constexpr const char kHtml20[] =
    "<html><head><title>t</title><nextid n=\"z1\"></head><body><p>a</p></body></html>";
constexpr const char kTransitional[] =
    "<html><head><title>t</title></head><body><p><a href=\"x\" target=\"_top\">a</a></p>"
    "</body></html>";
// In auto mode XHTML output tests for strict, then frameset, then the loose family; this content
// falls through to the last and becomes Transitional. A forced strict mode ignores the content and
// writes Strict over it.
constexpr const char kCenter[] =
    "<html><head><title>t</title></head><body><center>a</center></body></html>";
constexpr const char kFrameset[] =
    "<html><head><title>t</title></head><frameset><frame src=\"a\"></frameset></html>";
constexpr const char kLooseWithSystem[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
    "\"http://www.w3.org/TR/html4/loose.dtd\">"
    "<html><head><title>t</title></head><body><center>a</center></body></html>";
// Auto mode returns from fix_html_doctype before writing anything here, so the canonical spelling
// the test expects must already be in the tree after the parse.
constexpr const char kLowerCaseLoose[] =
    "<!doctype html public \"-//w3c//dtd html 4.01 transitional//en\">"
    "<html><head><title>t</title></head><body><center>a</center></body></html>";
// The guess finds only XHTML rows, of which XHTML 1.0 Strict has the lowest preference, 9;
// html_counterpart then turns it into HTML 4.01 Strict.
constexpr const char kForeignXmlns[] =
    "<html xmlns=\"urn:x\"><head><title>t</title></head><body><p>a</p></body></html>";
// The system identifier is left out on purpose: keep_declared_xhtml has to add it behind the
// public one.
constexpr const char kXhtml11[] =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\">"
    "<html><head><title>t</title></head><body><p>a</p></body></html>";

TEST(DoctypeChoice, WritesTheDoctypeTheContentAndModeCallFor) {
  struct Case {
    const char* input;
    int mode;
    const char* user_fpi;  // the doctype option's text, or null
    bool xhtml;            // output-xhtml
    const char* doctype;
    // Checked apart from the doctype text because the two can differ: with a user identifier or no
    // doctype at all, the version still comes from the content.
    VersionSet output_version;
  };
  const Case cases[] = {
      {kPlain, DOCTYPE_AUTO, nullptr, false,
       "html PUBLIC=\"-//W3C//DTD HTML 3.2//EN\"", DT_HTML32},
      {kHtml20, DOCTYPE_AUTO, nullptr, false,
       "html PUBLIC=\"-//IETF//DTD HTML 2.0//EN\"", DT_HTML20},
      {kTransitional, DOCTYPE_AUTO, nullptr, false,
       "html PUBLIC=\"-//W3C//DTD HTML 4.01 Transitional//EN\"", DT_HTML401_TRANSITIONAL},
      {kFrameset, DOCTYPE_AUTO, nullptr, false,
       "html PUBLIC=\"-//W3C//DTD HTML 4.01 Frameset//EN\"", DT_HTML401_FRAMESET},
      // A declared doctype the content bears out is kept, in its canonical spelling.
      {kLowerCaseLoose, DOCTYPE_AUTO, nullptr, false,
       "html PUBLIC=\"-//W3C//DTD HTML 4.01 Transitional//EN\"", DT_HTML401_TRANSITIONAL},
      // Strict is forced; the system identifier stays only where the input had one.
      {kLooseWithSystem, DOCTYPE_STRICT, nullptr, false,
       "html PUBLIC=\"-//W3C//DTD HTML 4.01//EN\" SYSTEM=\"http://www.w3.org/TR/html4/strict.dtd\"",
       DT_HTML401_STRICT},
      {kCenter, DOCTYPE_STRICT, nullptr, false,
       "html PUBLIC=\"-//W3C//DTD HTML 4.01//EN\"", DT_HTML401_STRICT},
      {kPlain, DOCTYPE_TRANSITIONAL, nullptr, false,
       "html PUBLIC=\"-//W3C//DTD HTML 4.01 Transitional//EN\"", DT_HTML401_TRANSITIONAL},
      // Only XHTML allows an xmlns attribute; HTML output drops it and names HTML 4.01.
      {kForeignXmlns, DOCTYPE_AUTO, nullptr, false,
       "html PUBLIC=\"-//W3C//DTD HTML 4.01//EN\"", DT_HTML401_STRICT},
      {kLooseWithSystem, DOCTYPE_OMIT, nullptr, false, "none", DT_HTML401_TRANSITIONAL},
      {kLooseWithSystem, DOCTYPE_USER, "-//Acme//DTD Web//EN", false,
       "html PUBLIC=\"-//Acme//DTD Web//EN\"", DT_HTML401_TRANSITIONAL},
      {kPlain, DOCTYPE_AUTO, nullptr, true,
       "html PUBLIC=\"-//W3C//DTD XHTML 1.0 Strict//EN\" "
       "SYSTEM=\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"",
       DT_XHTML10_STRICT},
      {kCenter, DOCTYPE_AUTO, nullptr, true,
       "html PUBLIC=\"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
       "SYSTEM=\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"",
       DT_XHTML10_TRANSITIONAL},
      {kFrameset, DOCTYPE_AUTO, nullptr, true,
       "html PUBLIC=\"-//W3C//DTD XHTML 1.0 Frameset//EN\" "
       "SYSTEM=\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd\"",
       DT_XHTML10_FRAMESET},
      {kCenter, DOCTYPE_STRICT, nullptr, true,
       "html PUBLIC=\"-//W3C//DTD XHTML 1.0 Strict//EN\" "
       "SYSTEM=\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"",
       DT_XHTML10_STRICT},
      {kPlain, DOCTYPE_USER, "-//Acme//DTD Web//EN", true,
       "html PUBLIC=\"-//Acme//DTD Web//EN\" SYSTEM=\"\"", DT_XHTML10_STRICT},
      {kPlain, DOCTYPE_OMIT, nullptr, true, "none", DT_XHTML10_STRICT},
      // A declared XHTML 1.1 doctype switches XHTML output on and is kept.
      {kXhtml11, DOCTYPE_AUTO, nullptr, false,
       "html PUBLIC=\"-//W3C//DTD XHTML 1.1//EN\" "
       "SYSTEM=\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\"",
       DT_XHTML11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " mode " + std::to_string(c.mode) +
                 (c.xhtml ? " xhtml" : ""));
    ParseFixture f;
    f.set_option(OPT_DOCTYPE_MODE, c.mode);
    if (c.user_fpi != nullptr) {
      option_set_text(f.doc(), OPT_DOCTYPE, c.user_fpi);
    }
    // guess_version_from_content looks at output-xml, not output-xhtml. Without the second option
    // the omit and user cases for kPlain, which keep the guessed version, could come out as HTML
    // 3.2 instead of XHTML 1.0 Strict.
    if (c.xhtml) {
      f.set_option(OPT_OUTPUT_XHTML, 1);
      f.set_option(OPT_OUTPUT_XML, 1);
    }
    f.parse(c.input);
    fix_doctype_for_output(f.doc());
    EXPECT_EQ(doctype_text(f.doc()), c.doctype);
    EXPECT_EQ(f.doc()->lexer->output_version, c.output_version);
    // Dropping and inserting doctype nodes relinks siblings, so the tree is checked after every
    // case.
    EXPECT_TRUE(verify_tree_links(&f.doc()->tree));
  }
}

// The leading comment tells a doctype placed directly before html from one placed first in the
// tree.
TEST(DoctypeChoice, DoctypeGoesJustBeforeHtml) {
  ParseFixture f;
  f.parse("<!-- c --><html><head><title>t</title></head><body></body></html>");
  fix_html_doctype(f.doc());
  const Node* doctype = locate_doctype(f.doc());
  ASSERT_NE(doctype, nullptr);
  EXPECT_EQ(doctype->next_sibling, locate_html(f.doc()));
  EXPECT_EQ(prev_sibling(doctype)->node_type, NODE_COMMENT);
}

TEST(DoctypeChoice, MissingSystemIdentifier) {
  struct Case {
    const char* input;
    int mode;
    bool xhtml;
    bool missing;
  };
  // In the last case the output version is HTML 4.01 Transitional, which has a system identifier,
  // and the doctype written has none. Only the check for user mode makes the answer false.
  const Case cases[] = {
      {kPlain, DOCTYPE_AUTO, false, false},            // HTML 3.2 has no system identifier
      {kTransitional, DOCTYPE_AUTO, false, true},      // written without the one 4.01 has
      {kLooseWithSystem, DOCTYPE_AUTO, false, false},  // the input had one, the output keeps it
      {kPlain, DOCTYPE_AUTO, true, false},             // XHTML output always carries one
      {kTransitional, DOCTYPE_USER, false, false},     // the user's DTD is not ours to judge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ParseFixture f;
    f.set_option(OPT_DOCTYPE_MODE, c.mode);
    option_set_text(f.doc(), OPT_DOCTYPE, "-//Acme//DTD Web//EN");
    // Output-xhtml alone is enough here: in auto mode fix_xhtml_doctype picks from the possible
    // versions and overwrites the guess made before.
    if (c.xhtml) {
      f.set_option(OPT_OUTPUT_XHTML, 1);
    }
    f.parse(c.input);
    fix_doctype_for_output(f.doc());
    EXPECT_EQ(missing_system_id(f.doc()), c.missing);
  }
}

TEST(DoctypeChoice, EffectiveVersionIsTheGuessUnlessXhtml11OrBasicIsDeclared) {
  struct Case {
    const char* input;
    VersionSet effective;
  };
  // kCenter and kLowerCaseLoose have the same body. Undeclared, it is HTML 3.2 with preference 1;
  // the declared HTML 4.01 bars rows before HTML 4.0, and Transitional wins with 5 against 8 for
  // HTML 4.0 Transitional.
  const Case cases[] = {
      {kPlain, DT_HTML32},
      {kCenter, DT_HTML32},
      {kLowerCaseLoose, DT_HTML401_TRANSITIONAL},
      {kXhtml11, DT_XHTML11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ParseFixture f;
    f.parse(c.input);
    EXPECT_EQ(effective_version(f.doc()), c.effective);
  }
}

// The head's children as `meta name content` lines and element names.
std::string head_outline(DocContext* doc) {
  std::string text;
  for (const Node* child = locate_head(doc)->first_child; child; child = child->next_sibling) {
    text += node_name(child) != nullptr ? node_name(child) : "?";
    for (const Attribute* attr = child->attr_list; attr != nullptr; attr = attr->next_attr) {
      text += std::string(" ") + attribute_name(attr) + "=" + (attr->attr_value ? attr->attr_value : "");
    }
    text += "\n";
  }
  return text;
}

TEST(GeneratorMeta, AddsOrRefreshesOurOwnElementOnly) {
  const std::string ours = "meta name=generator content=" + generator_text() + "\n";
  struct Case {
    const char* head;
    int accessibility;
    // Owns its text, because the expected outlines are joined at run time from generator_text().
    std::string outline;
  };
  // The second case matches "HTML Velk" in any letter case, so its content is refreshed in place,
  // with its position and the spelling of its name kept. The third leaves the foreign element
  // alone and puts ours first. The last has the accessibility check on, which stops the insertion.
  const Case cases[] = {
      {"<title>t</title>", 0, ours + "title\n"},
      {"<title>t</title><meta name=\"Generator\" content=\"html velk old\">", 0,
       "title\nmeta name=Generator content=" + generator_text() + "\n"},
      {"<meta name=\"generator\" content=\"Acme\"><title>t</title>", 0,
       ours + "meta name=generator content=Acme\ntitle\n"},
      {"<title>t</title>", 1, "title\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    ParseFixture f;
    f.set_option(OPT_ACCESSIBILITY_CHECK, c.accessibility);
    f.parse(std::string("<html><head>") + c.head + "</head><body></body></html>");
    add_generator_meta(f.doc());
    EXPECT_EQ(head_outline(f.doc()), c.outline);
  }
}

// The text is spelled out here, while the cases above build theirs from generator_text() and would
// follow any change to it.
TEST(GeneratorMeta, TextNamesPlatformDateAndSite) {
  EXPECT_EQ(generator_text(), "HTML Velk for Linux (vers 12 September 2006), see www.w3.org");
}

TEST(XmlDeclaration, GetsVersionAndEncodingWhenMissing) {
  struct Case {
    const char* input;
    int encoding;
    const char* attributes;  // in list order
  };
  // When both attributes are missing, encoding is added before version, which fixes the order in
  // the first case. ENC_RAW has no name to write, so only version appears. In the last case the
  // existing version 1.1 stays and encoding is appended after it.
  const Case cases[] = {
      {"<p>a</p>", ENC_LATIN1, "encoding=iso-8859-1 version=1.0 "},
      {"<p>a</p>", ENC_UTF8, "version=1.0 "},
      {"<p>a</p>", ENC_RAW, "version=1.0 "},
      {"<?xml version=\"1.1\"?><p>a</p>", ENC_ASCII, "version=1.1 encoding=us-ascii "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ParseFixture f;
    f.set_option(OPT_OUTPUT_ENCODING, c.encoding);
    f.parse(c.input);
    fix_xml_declaration(f.doc());
    const Node* decl = f.doc()->tree.first_child;
    ASSERT_EQ(decl->node_type, NODE_XML_DECL);
    EXPECT_EQ(locate_xml_decl(f.doc()), decl);
    std::string text;
    for (const Attribute* attr = decl->attr_list; attr != nullptr; attr = attr->next_attr) {
      text += std::string(attribute_name(attr)) + "=" + attr->attr_value + " ";
    }
    EXPECT_EQ(text, c.attributes);
  }
}

}  // namespace
}  // namespace velk
