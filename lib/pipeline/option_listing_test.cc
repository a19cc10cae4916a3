// Tests of how the listings describe options.
#include "lib/pipeline/option_listing.h"

#include <gtest/gtest.h>

#include "lib/context/option_store.h"
#include "lib/pipeline/option_setting.h"
#include "lib/pipeline/option_table.h"
#include "lib/pipeline/option_test_support.h"

namespace velk {
namespace {

// Checks the descriptions against the program's own option table. The first test runs a list of
// cases on default values and rebuilds the allowed column from the listing's fields. The second
// changes values by name and by number and looks at the resulting text. The death test passes a
// handmade row whose category is out of range. Each test builds its own CapturedContext.
TEST(OptionListing, DescribesTypesAllowedValuesAndValues) {
  struct Case {
    OptionId id;
    const char* category;
    const char* type;
    const char* allowed;  // the allowed column as the text listing prints it
    const char* value;    // null: no value text
  };
  // No option is set before the loop, so the expected values are the defaults. Changing a default,
  // a label or a category in the option table means changing its case here too.
  const Case cases[] = {
      {OPT_WRAP, "print", "Integer", "0 (no wrapping), 1, 2, ...", "68"},
      {OPT_TAB_SIZE, "print", "Integer", "0, 1, 2, ...", "8"},
      {OPT_INDENT, "print", "AutoBool", "auto, y/n, yes/no, t/f, true/false, 1/0", "no"},
      {OPT_MERGE_DIVS, "markup", "AutoBool", "auto, y/n, yes/no, t/f, true/false, 1/0", "auto"},
      {OPT_QUIET, "misc", "Boolean", "y/n, yes/no, t/f, true/false, 1/0", "no"},
      {OPT_CHAR_ENCODING, "encoding", "Encoding",
       "raw, ascii, latin0, latin1, utf8, iso2022, mac, win1252, ibm858, utf16le, utf16be, "
       "utf16, big5, shiftjis",
       "ascii"},
      {OPT_INPUT_ENCODING, "encoding", "Encoding", nullptr, "latin1"},
      {OPT_NEWLINE, "encoding", "enum", "LF, CRLF, CR", "<em>Platform dependent</em>"},
      {OPT_REPEATED_ATTRIBUTES, "markup", "enum", "keep-first, keep-last", "keep-last"},
      {OPT_ACCESSIBILITY_CHECK, "diagnostics", "enum", nullptr, "0 (Velk Classic)"},
      {OPT_DOCTYPE, "markup", "DocType", "omit, auto, strict, transitional, user", "auto"},
      {OPT_NEW_PRE_TAGS, "markup", "Tag names", "tagX, tagY, ...", nullptr},
      {OPT_ALT_TEXT, "markup", "String", "-", nullptr},
      {OPT_SHOW_ERRORS, "diagnostics", "Integer", "0, 1, 2, ...", "6"},
  };
  CapturedContext context;
  for (const Case& c : cases) {
    const OptionDef* row = option_def_by_id(c.id);
    // Adds the option's name to a failure message. The checks below are EXPECT, so one wrong row
    // does not hide the others.
    SCOPED_TRACE(row->name);
    OptionListing listing = describe_option_for_listing(context.doc(), row);
    EXPECT_STREQ(listing.name, row->name);
    EXPECT_STREQ(listing.category_name, c.category);
    EXPECT_STREQ(listing.type_name, c.type);
    if (c.allowed != nullptr) {
      // The order of the tests matters. OPT_ALT_TEXT has no fixed text either, so lists_values
      // must be looked at first to give "-". OPT_NEWLINE passes both tests and gets its joined
      // labels, "LF, CRLF, CR".
      std::string allowed = !listing.lists_values ? "-"
                            : listing.allowed != nullptr ? listing.allowed
                                                         : joined_pick_list(row);
      EXPECT_EQ(allowed, c.allowed);
    }
    EXPECT_EQ(listing.has_value, c.value != nullptr);
    if (c.value != nullptr) {
      EXPECT_EQ(listing.value, c.value);
    }
  }
}

TEST(OptionListing, ShowsCurrentValues) {
  CapturedContext context;
  DocContext* doc = context.doc();
  ASSERT_TRUE(option_set_by_name(doc, "alt-text", "pic"));
  // The inner quotes are part of the option text. The listing is expected to show the mode's label
  // "user", not the identifier given here.
  ASSERT_TRUE(option_set_by_name(doc, "doctype", "\"-//X//EN\""));
  // option_set_int goes around the text parsers, so numbers without a label can be stored. 99 then
  // reads "unknown" through encoding_value_name, while 7 on a Boolean gives a null label and so no
  // value.
  option_set_int(doc, OPT_OUTPUT_ENCODING, 99);
  option_set_int(doc, OPT_QUIET, 7);
  EXPECT_EQ(describe_option_for_listing(doc, option_def_by_id(OPT_ALT_TEXT)).value, "pic");
  EXPECT_EQ(describe_option_for_listing(doc, option_def_by_id(OPT_DOCTYPE)).value, "user");
  EXPECT_EQ(describe_option_for_listing(doc, option_def_by_id(OPT_OUTPUT_ENCODING)).value,
            "unknown");
  // A value beyond the labels has no text.
  EXPECT_FALSE(describe_option_for_listing(doc, option_def_by_id(OPT_QUIET)).has_value);
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

TEST(OptionListingDeathTest, ImpossibleCategoryEndsTheProgram) {
  // The cast brings in category 7, which matches no case in category_name. The id must still be a
  // real one, because the message prints it: OPT_WRAP appears as '2'.
  const OptionDef broken = {OPT_WRAP, static_cast<OptionCategory>(7), "wrap", OPTION_INT, 68,
                            nullptr,  nullptr,                        nullptr};
  CapturedContext context;
  // The call ends the process, so it runs in a death test, which checks both the exit code and the
  // error output.
  EXPECT_EXIT(describe_option_for_listing(context.doc(), &broken), ::testing::ExitedWithCode(2),
              "^Fatal error: impossible value for id='2'\\.\n$");
}

}  // namespace
}  // namespace velk
