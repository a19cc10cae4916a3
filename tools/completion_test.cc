// Tests of the bash completion writer: the values offered and the parts of the script.
#include "tools/completion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/pipeline/option_table.h"
#include "lib/pipeline/option_test_support.h"

namespace velk {
namespace {

// Checks completion_values against exact lists, order included, and then searches the whole script
// for fragments it must or must not hold. Both work on a CapturedContext, because trying a value
// changes the options of the document.
TEST(Completion, ValuesAreThePickListWordsTheParserAccepts) {
  struct Case {
    OptionId id;
    std::vector<std::string> values;
  };
  // clang-format off
  // option, values offered
  const Case cases[] = {
      {OPT_DOCTYPE,             {"omit", "auto", "strict", "transitional"}},
      {OPT_ACCESSIBILITY_CHECK, {"0", "1", "2", "3"}},
      {OPT_NEWLINE,             {"LF", "CRLF", "CR"}},
      {OPT_INDENT,              {"no", "yes", "auto"}},
      {OPT_QUIET,               {"no", "yes"}},
      {OPT_WRAP,                {}},
      {OPT_ALT_TEXT,            {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Names the option in a failure, since the loop shares one expectation.
    SCOPED_TRACE(option_def_by_id(c.id)->name);
    // A new context per row keeps values set while trying one option from reaching the next.
    CapturedContext context;
    EXPECT_EQ(completion_values(context.doc(), option_def_by_id(c.id)), c.values);
  }
}

// Quotes and line ends in the fragments pin positions: " -show-config'\n" holds only while that
// switch is the last one listed.
TEST(Completion, ScriptOffersSwitchesOptionsAndValues) {
  CapturedContext context;
  std::string script = bash_completion_script(context.doc());
  // clang-format off
  const char* const parts[] = {
      "_velk_switches='-output -o -config -file -f -modify -m ",
      " -show-config'\n",
      "_velk_options='--indent-spaces --wrap --tab-size ",
      " --decorate-inferred-ul --message-format --html5'\n",
      "    --message-format) words='text json sarif' ;;\n",
      "    -output|--output-file|-o|-config|-file|--error-file|-f) return 0 ;;\n",
      "    -access) words='0 1 2 3' ;;\n",
      "    --doctype) words='omit auto strict transitional' ;;\n",
      "complete -o default -F _velk velk\n",
  };
  // clang-format on
  for (const char* part : parts) {
    SCOPED_TRACE(part);
    EXPECT_NE(script.find(part), std::string::npos);
  }
  // No glob such as -? and no read-only option.
  EXPECT_EQ(script.find(" -? "), std::string::npos);
  // The offered --doctype does not trip this, as the search needs the longer name.
  EXPECT_EQ(script.find("--doctype-mode"), std::string::npos);
}

}  // namespace
}  // namespace velk
