// Tests of the value parsers through option_set_by_name, as a two-dash switch uses them.
#include "lib/pipeline/option_values.h"

#include <gtest/gtest.h>

#include "lib/context/option_store.h"
#include "lib/dict/tag_table.h"
#include "lib/pipeline/option_setting.h"
#include "lib/pipeline/option_table.h"
#include "lib/pipeline/option_test_support.h"

namespace velk {
namespace {

// Compared by address, not by content, so a row must use this array itself; a separate "bad"
// literal would not reliably mark a rejection.
constexpr char kBad[] = "bad";

struct NumberCase {
  const char* name;
  const char* text;
  // The option read back, which need not be the one named: the doctype rows set "doctype" but
  // check OPT_DOCTYPE_MODE, where parse_doctype_value stores its keyword.
  OptionId id;
  // For a rejected row this is the value a fresh context starts with, such as 68 for wrap, because
  // a bad value leaves the old one in place.
  int expected;  // the value after the call
  bool ok;
};

TEST(OptionValues, ParsesNumbersAndWords) {
  // Numbers stop at the first non-digit: "  72abc" skips the blanks, builds 7 and then 72, and
  // ignores the rest. Yes/no options look at one letter, so "nonsense" gives 0. Pick-list words
  // must match whole, so "LFX" and "keep" are refused.
  const NumberCase cases[] = {
      {"wrap", "72", OPT_WRAP, 72, true},
      {"wrap", "  72abc", OPT_WRAP, 72, true},
      {"wrap", "x72", OPT_WRAP, 68, false},
      {"wrap", "", OPT_WRAP, 68, false},
      {"quiet", "nonsense", OPT_QUIET, 0, true},
      {"quiet", "Yesterday", OPT_QUIET, 1, true},
      {"quiet", "1", OPT_QUIET, 1, true},
      {"quiet", "maybe", OPT_QUIET, 0, false},
      {"indent", "auto", OPT_INDENT, 2, true},
      {"indent", "Always", OPT_INDENT, 2, true},
      {"indent", "t", OPT_INDENT, 1, true},
      {"indent", "sometimes", OPT_INDENT, 0, false},
      {"output-bom", "no", OPT_OUTPUT_BOM, 0, true},
      {"newline", "crlf", OPT_NEWLINE, NEWLINE_CRLF, true},
      {"newline", "Cr", OPT_NEWLINE, NEWLINE_CR, true},
      {"newline", "LFX", OPT_NEWLINE, NEWLINE_LF, false},
      {"repeated-attributes", "KEEP-FIRST", OPT_REPEATED_ATTRIBUTES, 0, true},
      {"repeated-attributes", "keep", OPT_REPEATED_ATTRIBUTES, 1, false},
      {"input-encoding", "UTF8", OPT_INPUT_ENCODING, ENC_UTF8, true},
      {"output-encoding", "utf-8", OPT_OUTPUT_ENCODING, ENC_ASCII, false},
      {"doctype", "strict", OPT_DOCTYPE_MODE, 2, true},
      {"doctype", "LOOSE", OPT_DOCTYPE_MODE, 3, true},
      {"doctype", "omit", OPT_DOCTYPE_MODE, 0, true},
      {"doctype", "frameset", OPT_DOCTYPE_MODE, 1, false},
      {"show-errors", "0", OPT_SHOW_ERRORS, 0, true},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.text);
    // A new context for each row keeps an accepted value from leaking into a later row that
    // expects the default.
    CapturedContext context;
    EXPECT_EQ(option_set_by_name(context.doc(), c.name, c.text), c.ok);
    EXPECT_EQ(option_get(context.doc(), c.id), c.expected);
    std::string expected_diagnostics =
        c.ok ? "" : std::string("Config: missing or malformed argument for option: ") + c.name +
                        "\n";
    EXPECT_EQ(context.take_diagnostics(), expected_diagnostics);
  }
}

struct TextCase {
  const char* name;
  const char* text;
  const char* expected;  // null: no text; kBad: rejected, no text
};

TEST(OptionValues, ParsesTexts) {
  // White space before the text is dropped but later and trailing spaces stay, so "  a  picture "
  // becomes "a  picture ". A quoted text ends at the same kind of quote, which lets 'it"s' keep
  // its double quote. The tab row expects several spaces although parse_string_value adds one per
  // character, so it relies on the reader expanding tabs. An accepted css-prefix gains a hyphen.
  const TextCase cases[] = {
      {"alt-text", "  a  picture ", "a  picture "},
      {"alt-text", "\"quoted\" rest", "quoted"},
      {"alt-text", "'it\"s' x", "it\"s"},
      {"alt-text", "", ""},
      {"alt-text", "a\tb", "a       b"},
      {"output-file", "out.html\nnext", "out.html"},
      {"language", " en more", "en"},
      {"language", "   ", kBad},
      {"css-prefix", "x", "x-"},
      {"css-prefix", "my_pre-fix", "my_pre-fix-"},
      {"css-prefix", "9x", kBad},
      {"css-prefix", "a.b", kBad},
      {"doctype", "\"-//ACME//DTD HTML 3.14//EN\"", "-//ACME//DTD HTML 3.14//EN"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.text);
    CapturedContext context;
    bool ok = option_set_by_name(context.doc(), c.name, c.text);
    // The id comes from the name, so the doctype row reads the stored text here and not the mode.
    // The result is used unchecked, so a row must name an existing option.
    const char* text = option_get_text(context.doc(), option_lookup_by_name(c.name)->id);
    if (c.expected == kBad) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(text, nullptr);
      EXPECT_EQ(context.take_diagnostics(),
                std::string("Config: missing or malformed argument for option: ") + c.name +
                    "\n");
    } else {
      EXPECT_TRUE(ok);
      // An empty value is stored as an empty string, not as null, which is how the empty alt-text
      // row differs from a rejected one.
      ASSERT_NE(text, nullptr);
      EXPECT_STREQ(text, c.expected);
      EXPECT_EQ(context.take_diagnostics(), "");
    }
  }
}

TEST(OptionValues, QuotedDoctypeMakesTheModeUser) {
  CapturedContext context;
  ASSERT_TRUE(option_set_by_name(context.doc(), "doctype", "'-//W3C//DTD X//EN'"));
  // The value of kDoctypeUser, which is local to option_values.cc and cannot be named here. The
  // quoted text goes to the doctype option and the mode to a second one.
  EXPECT_EQ(option_get(context.doc(), OPT_DOCTYPE_MODE), 4);
  // A keyword changes the mode and leaves the text.
  ASSERT_TRUE(option_set_by_name(context.doc(), "doctype", "auto"));
  EXPECT_EQ(option_get(context.doc(), OPT_DOCTYPE_MODE), 1);
  EXPECT_STREQ(option_get_text(context.doc(), OPT_DOCTYPE), "-//W3C//DTD X//EN");
}

TEST(OptionValues, CharEncodingDerivesInputAndOutput) {
  struct Case {
    const char* text;
    int input;
    int output;
  };
  // The first three rows read one encoding and write ASCII, with "ascii" itself read as Latin-1;
  // the last three use the same encoding on both sides.
  const Case cases[] = {
      {"latin0", ENC_LATIN0, ENC_ASCII}, {"ascii", ENC_LATIN1, ENC_ASCII},
      {"MAC", ENC_MAC, ENC_ASCII},       {"utf16le", ENC_UTF16LE, ENC_UTF16LE},
      {"raw", ENC_RAW, ENC_RAW},         {"big5", ENC_BIG5, ENC_BIG5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CapturedContext context;
    ASSERT_TRUE(option_set_by_name(context.doc(), "char-encoding", c.text));
    EXPECT_EQ(option_get(context.doc(), OPT_INPUT_ENCODING), c.input);
    EXPECT_EQ(option_get(context.doc(), OPT_OUTPUT_ENCODING), c.output);
    // A second context, so that the input encoding checked below comes from
    // set_char_encoding_by_name and not from the option set above.
    CapturedContext by_name;
    EXPECT_EQ(set_char_encoding_by_name(by_name.doc(), c.text), 0);
    EXPECT_EQ(option_get(by_name.doc(), OPT_INPUT_ENCODING), c.input);
  }
  CapturedContext context;
  EXPECT_EQ(set_char_encoding_by_name(context.doc(), "ebcdic"), -22);
  EXPECT_EQ(context.take_diagnostics(),
            "Config: missing or malformed argument for option: char-encoding\n");
  // The refused name leaves the starting value in place.
  EXPECT_EQ(option_get(context.doc(), OPT_CHAR_ENCODING), ENC_ASCII);
}

TEST(OptionValues, TagListsDeclareTheirNames) {
  CapturedContext context;
  DocContext* doc = context.doc();
  // The line break is followed by a space, so skip_list_separators treats it as a continuation and
  // baz still belongs to the list. The stored text is rejoined with ", " whatever separators were
  // given.
  ASSERT_TRUE(option_set_by_name(doc, "new-inline-tags", "foo, bar\n baz"));
  EXPECT_STREQ(option_get_text(doc, OPT_NEW_INLINE_TAGS), "foo, bar, baz");
  std::vector<std::string> declared;
  // declared_tag_next moves this position on through its address, so a new walk has to start again
  // from the head of the list.
  const ElementDef* iterator = doc->tag_table.declared_tags;
  while (const char* name = declared_tag_next(doc, DECLARED_INLINE, &iterator)) {
    declared.push_back(name);
  }
  // Sorted so that the test does not depend on the order in which the declared tags are walked.
  std::sort(declared.begin(), declared.end());
  EXPECT_EQ(declared, (std::vector<std::string>{"bar", "baz", "foo"}));
  // A new list replaces the old one; an empty list declares nothing and says nothing.
  EXPECT_FALSE(option_set_by_name(doc, "new-inline-tags", " , "));
  // parse_tag_list_value clears the text and drops the old tags before it reads any name, so a
  // list of separators alone still empties the option. It then returns false without calling
  // reject, hence no diagnostic.
  EXPECT_EQ(option_get_text(doc, OPT_NEW_INLINE_TAGS), nullptr);
  iterator = doc->tag_table.declared_tags;
  EXPECT_EQ(declared_tag_next(doc, DECLARED_INLINE, &iterator), nullptr);
  EXPECT_EQ(context.take_diagnostics(), "");
}

TEST(OptionValues, UnknownAndReadOnlyNames) {
  CapturedContext context;
  EXPECT_FALSE(option_set_by_name(context.doc(), "Wrapp", "1"));
  EXPECT_EQ(context.take_diagnostics(), "Config: unknown option: Wrapp\n");
  // Unlike the misspelt name above, this one and "unknown!" fail silently, and the mode keeps its
  // starting value of 1.
  EXPECT_FALSE(option_set_by_name(context.doc(), "doctype-mode", "2"));
  EXPECT_FALSE(option_set_by_name(context.doc(), "unknown!", "2"));
  EXPECT_EQ(option_get(context.doc(), OPT_DOCTYPE_MODE), 1);
  // take_diagnostics emptied the capture earlier, so this covers just the two calls since then.
  EXPECT_EQ(context.take_diagnostics(), "");
  // A null text is refused with the same message as a malformed value.
  EXPECT_FALSE(option_set_from_text(context.doc(), OPT_WRAP, nullptr));
  EXPECT_EQ(context.take_diagnostics(),
            "Config: missing or malformed argument for option: wrap\n");
}

}  // namespace
}  // namespace velk
