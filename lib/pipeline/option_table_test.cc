// Tests of the option table's lookups and enumerations.
#include "lib/pipeline/option_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace velk {
namespace {

// Pins the contracts of the option table that callers rely on: name lookup, the two cursor
// enumerations, the set of read-only rows and the description table. The tests need no context,
// since the functions only read constant data. Names and labels are compared as text and ids
// through the enumeration, so a row that is moved, renamed or dropped shows up here. Cases with id
// -1 expect no match.
TEST(OptionTable, LooksUpNamesWithoutRegardToCase) {
  struct Case {
    const char* name;
    int id;
  };
  const Case cases[] = {
      {"wrap", OPT_WRAP},         {"WRAP", OPT_WRAP},
      {"Wrap", OPT_WRAP},         {"unknown!", OPT_UNKNOWN},
      {"Velk-Mark", OPT_VELK_MARK}, {"decorate-inferred-ul", OPT_DECORATE_INFERRED_UL},
      {"wrap ", -1},              {"", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OptionDef* row = option_lookup_by_name(c.name);
    if (c.id < 0) {
      EXPECT_EQ(row, nullptr);
    } else {
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->id, c.id);
    }
  }
}

TEST(OptionTable, EnumeratesEveryRowButTheFirst) {
  int cursor = 1;
  std::vector<std::string> names;
  while (const OptionDef* row = option_next(&cursor)) {
    names.push_back(row->name);
  }
  // 86 rows less row 0, which the enumeration skips. Adding an option means raising this number
  // and perhaps the expected last name.
  ASSERT_EQ(names.size(), 85u);
  EXPECT_EQ(names.front(), "indent-spaces");
  EXPECT_EQ(names.back(), "html5");
  EXPECT_EQ(cursor, 0);
  EXPECT_EQ(option_next(&cursor), nullptr);
}

TEST(OptionTable, EnumeratesPickLists) {
  struct Case {
    int id;
    size_t count;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {OPT_CHAR_ENCODING, 14, "raw", "shiftjis"},
      {OPT_INDENT_SPACES, 0, nullptr, nullptr},
      {OPT_NEWLINE, 3, "LF", "CR"},
      {OPT_INDENT, 3, "no", "auto"},
      {OPT_ACCESSIBILITY_CHECK, 4, "0 (Velk Classic)", "3 (Priority 3 Checks)"},
      {OPT_MESSAGE_FORMAT, 3, "text", "sarif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<std::string> labels;
    int cursor = 1;
    // Loops on the cursor and not on the label, which proves that it reaches 0 with the last
    // label. For indent-spaces the first call gives null and sets 0, so no label is collected.
    while (cursor != 0) {
      const char* label = picklist_next(option_def_by_id(c.id), &cursor);
      if (label != nullptr) {
        labels.push_back(label);
      }
    }
    ASSERT_EQ(labels.size(), c.count);
    if (c.count > 0) {
      EXPECT_EQ(labels.front(), c.first);
      EXPECT_EQ(labels.back(), c.last);
    }
  }
  // 16 is the first cursor above the limit, so it is refused before the list is read.
  int cursor = 16;
  EXPECT_EQ(picklist_next(option_def_by_id(OPT_CHAR_ENCODING), &cursor), nullptr);
  EXPECT_EQ(cursor, 0);
}

TEST(OptionTable, RowsAreUniqueAndOnlyTwoAreReadOnly) {
  std::set<std::string> names;
  std::vector<int> read_only;
  for (int id = 0; id < N_OPTIONS; ++id) {
    const OptionDef* row = option_def_by_id(id);
    ASSERT_NE(row, nullptr);
    // insert reports false for a name already in the set. A duplicate would leave the later row
    // out of reach by name, as the lookup returns the first match.
    EXPECT_TRUE(names.insert(row->name).second) << row->name;
    if (is_read_only(row)) {
      read_only.push_back(id);
    }
  }
  EXPECT_EQ(read_only, (std::vector<int>{OPT_UNKNOWN, OPT_DOCTYPE_MODE}));
  EXPECT_EQ(option_def_by_id(N_OPTIONS), nullptr);
  EXPECT_EQ(option_def_by_id(-1), nullptr);
}

TEST(OptionDoc, DocumentsEveryOptionButTheReadOnlyOnes) {
  // 86 options less the two read-only ones, so a new settable option needs a description as well.
  EXPECT_EQ(option_doc_count(), 84);
  for (int id = 0; id < N_OPTIONS; ++id) {
    const OptionDef* row = option_def_by_id(id);
    SCOPED_TRACE(row->name);
    const OptionDoc* doc = option_description(id);
    if (is_read_only(row)) {
      EXPECT_EQ(doc, nullptr);
      continue;
    }
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->description, nullptr);
    EXPECT_NE(doc->description[0], '\0');
    ASSERT_NE(doc->see_also, nullptr);
    // N_OPTIONS ends the list because it is not the id of a row; without it this loop would run on
    // past the array.
    for (const OptionId* see = doc->see_also; *see != N_OPTIONS; ++see) {
      EXPECT_NE(option_def_by_id(*see), nullptr);
    }
  }
}

TEST(OptionDoc, SeeAlsoListsFollowTheirTable) {
  auto see_also = [](int id) {
    std::vector<std::string> names;
    for (const OptionId* see = option_description(id)->see_also; *see != N_OPTIONS; ++see) {
      names.push_back(option_def_by_id(*see)->name);
    }
    return names;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(see_also(OPT_ADD_XML_DECL), (Names{"char-encoding", "output-encoding"}));
  EXPECT_EQ(see_also(OPT_NEW_PRE_TAGS),
            (Names{"new-blocklevel-tags", "new-empty-tags", "new-inline-tags"}));
  EXPECT_EQ(see_also(OPT_MERGE_DIVS), (Names{"clean"}));
  EXPECT_EQ(see_also(OPT_OUTPUT_FILE), (Names{"error-file"}));
  // An option without related ones still has a list, holding just the end mark, so see_also can be
  // walked without a null test.
  EXPECT_EQ(see_also(OPT_WRAP), Names{});
  EXPECT_STREQ(option_description(OPT_SPLIT)->description,
               "Currently not used. Velk Classic only. ");
}

}  // namespace
}  // namespace velk
