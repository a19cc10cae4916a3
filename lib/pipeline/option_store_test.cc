// Tests of the option store: defaults, direct access, dependencies, snapshot and restore.
#include "lib/context/option_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/dict/elements.h"
#include "lib/dict/tag_table.h"
#include "lib/pipeline/option_setting.h"
#include "lib/pipeline/option_table.h"
#include "lib/pipeline/option_test_support.h"

namespace velk {
namespace {

// Checks how option values, the declared-tag table and the snapshot stay in step. Each test builds
// its own CapturedContext and works on the DocContext inside it, so no setting carries over from
// one test to the next. Values go in by id or as text, then options_adjust, a snapshot, a restore
// or a reset runs, and the values and tags are read back. The helper walks the declared tags of
// one kind and sorts the names, so expectations do not depend on table order.
std::vector<std::string> declared(DocContext* doc, int kind) {
  std::vector<std::string> names;
  const ElementDef* iterator = doc->tag_table.declared_tags;
  while (const char* name = declared_tag_next(doc, kind, &iterator)) {
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OptionStore, StartsAtTheDefaults) {
  CapturedContext context;
  DocContext* doc = context.doc();
  EXPECT_EQ(option_get(doc, OPT_WRAP), 68);
  EXPECT_EQ(option_get(doc, OPT_INPUT_ENCODING), ENC_LATIN1);
  EXPECT_EQ(option_get(doc, OPT_NEWLINE), NEWLINE_LF);
  EXPECT_TRUE(option_get_bool(doc, OPT_MARKUP));
  EXPECT_EQ(option_get(doc, OPT_MERGE_DIVS), 2);
  EXPECT_EQ(option_get_text(doc, OPT_ALT_TEXT), nullptr);
  // N_OPTIONS is one past the last id: reading it yields 0 and writing it is refused. Row 0 exists
  // in the table, yet resetting it to a default is refused too.
  EXPECT_EQ(option_get(doc, N_OPTIONS), 0);
  EXPECT_FALSE(option_set_int(doc, N_OPTIONS, 1));
  EXPECT_FALSE(option_reset_default(doc, OPT_UNKNOWN));
  option_set_int(doc, OPT_WRAP, 5);
  EXPECT_TRUE(option_reset_default(doc, OPT_WRAP));
  EXPECT_EQ(option_get(doc, OPT_WRAP), 68);
}

// One run of options_adjust: `set` is applied to a fresh context first, and `expected` names just
// the options worth checking afterwards.
struct AdjustCase {
  const char* label;
  std::vector<std::pair<OptionId, int>> set;
  std::vector<std::pair<OptionId, int>> expected;
};

TEST(OptionStore, AdjustAppliesDependenciesInOrder) {
  // Several cases pin the order of the rules. With input-xml and output-xhtml both on,
  // output-xhtml is cleared before its own rules run, so uppercase-tags stays 1 although
  // output-xml still becomes 1. In the defaults case indent is 0, which takes indent-spaces from 2
  // to 0.
  const AdjustCase cases[] = {
      {"defaults", {}, {{OPT_INDENT_SPACES, 0}, {OPT_OUTPUT_XML, 0}, {OPT_WRAP, 68}}},
      {"indent keeps its spaces", {{OPT_INDENT, 2}}, {{OPT_INDENT_SPACES, 2}}},
      {"wrap 0 means no wrapping", {{OPT_WRAP, 0}}, {{OPT_WRAP, 2147483647}}},
      {"enclose-block-text", {{OPT_ENCLOSE_BLOCK_TEXT, 1}}, {{OPT_ENCLOSE_TEXT, 1}}},
      {"output-xhtml",
       {{OPT_OUTPUT_XHTML, 1}, {OPT_UPPERCASE_TAGS, 1}, {OPT_UPPERCASE_ATTRIBUTES, 1},
        {OPT_HIDE_ENDTAGS, 1}},
       {{OPT_OUTPUT_XML, 1}, {OPT_UPPERCASE_TAGS, 0}, {OPT_UPPERCASE_ATTRIBUTES, 0},
        {OPT_QUOTE_AMPERSAND, 1}, {OPT_HIDE_ENDTAGS, 0}, {OPT_ADD_XML_DECL, 0}}},
      {"input-xml turns output-xhtml off first",
       {{OPT_INPUT_XML, 1}, {OPT_OUTPUT_XHTML, 1}, {OPT_UPPERCASE_TAGS, 1}},
       {{OPT_OUTPUT_XHTML, 0}, {OPT_UPPERCASE_TAGS, 1}, {OPT_OUTPUT_XML, 1},
        {OPT_ASSUME_XML_PROCINS, 1}}},
      {"legacy encoding with xml",
       {{OPT_OUTPUT_XML, 1}, {OPT_OUTPUT_ENCODING, ENC_LATIN1}},
       {{OPT_ADD_XML_DECL, 1}, {OPT_QUOTE_AMPERSAND, 1}}},
      {"legacy encoding without xml stops",
       {{OPT_OUTPUT_ENCODING, ENC_LATIN1}, {OPT_HIDE_ENDTAGS, 1}, {OPT_QUOTE_AMPERSAND, 0}},
       {{OPT_ADD_XML_DECL, 0}, {OPT_HIDE_ENDTAGS, 1}, {OPT_QUOTE_AMPERSAND, 0}}},
      {"utf16 xml writes a mark",
       {{OPT_OUTPUT_XML, 1}, {OPT_OUTPUT_ENCODING, ENC_UTF16BE}, {OPT_OUTPUT_BOM, 0}},
       {{OPT_OUTPUT_BOM, 1}, {OPT_ADD_XML_DECL, 0}}},
      {"utf8 xml keeps the mark setting",
       {{OPT_OUTPUT_XML, 1}, {OPT_OUTPUT_ENCODING, ENC_UTF8}, {OPT_OUTPUT_BOM, 0}},
       {{OPT_OUTPUT_BOM, 0}, {OPT_QUOTE_AMPERSAND, 1}}},
  };
  for (const AdjustCase& c : cases) {
    SCOPED_TRACE(c.label);
    CapturedContext context;
    for (auto [id, value] : c.set) {
      option_set_int(context.doc(), id, value);
    }
    options_adjust(context.doc());
    for (auto [id, value] : c.expected) {
      EXPECT_EQ(option_get(context.doc(), id), value) << option_def_by_id(id)->name;
    }
  }
}

TEST(OptionStore, RestoreBringsBackValuesAndDeclaredTags) {
  CapturedContext context;
  DocContext* doc = context.doc();
  ASSERT_TRUE(option_set_by_name(doc, "new-blocklevel-tags", "alpha beta"));
  ASSERT_TRUE(option_set_by_name(doc, "alt-text", "picture"));
  // word-2000 makes the adjustment declare o:p. options_take_snapshot adjusts before it copies, so
  // the tag is already there on the next check.
  option_set_int(doc, OPT_WORD_2000, 1);
  options_take_snapshot(doc);
  EXPECT_EQ(declared(doc, DECLARED_INLINE), (std::vector<std::string>{"o:p"}));

  // What a document changes is undone by the restore.
  option_set_int(doc, OPT_INPUT_ENCODING, ENC_UTF8);
  ASSERT_TRUE(option_set_by_name(doc, "alt-text", "other"));
  ASSERT_TRUE(option_set_by_name(doc, "new-blocklevel-tags", "gamma"));
  options_restore_snapshot(doc);
  EXPECT_EQ(option_get(doc, OPT_INPUT_ENCODING), ENC_LATIN1);
  EXPECT_STREQ(option_get_text(doc, OPT_ALT_TEXT), "picture");
  // The list was given as "alpha beta" but is stored joined with a comma and a space. The restore
  // declares the tags again from this text, which is why gamma is gone from the block tags below.
  EXPECT_STREQ(option_get_text(doc, OPT_NEW_BLOCKLEVEL_TAGS), "alpha, beta");
  EXPECT_EQ(declared(doc, DECLARED_BLOCK), (std::vector<std::string>{"alpha", "beta"}));
  // o:p comes only from the adjustment, so the restore drops it until the next one.
  EXPECT_EQ(declared(doc, DECLARED_INLINE), std::vector<std::string>{});
  options_adjust(doc);
  EXPECT_EQ(declared(doc, DECLARED_INLINE), (std::vector<std::string>{"o:p"}));
}

TEST(OptionStore, ResetAllDropsDeclaredTags) {
  CapturedContext context;
  DocContext* doc = context.doc();
  ASSERT_TRUE(option_set_by_name(doc, "new-empty-tags", "x"));
  // Tags live in the tag table apart from the option's text, so both are checked: the text returns
  // to null and the tag x is no longer declared.
  options_reset_all(doc);
  EXPECT_EQ(option_get_text(doc, OPT_NEW_EMPTY_TAGS), nullptr);
  EXPECT_EQ(declared(doc, DECLARED_EMPTY), std::vector<std::string>{});
}

}  // namespace
}  // namespace velk
