// Tests of the code names: derived from every row, unique, and in the form documented.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "lib/report/message_codes.h"
#include "lib/report/message_table.h"

namespace velk {
namespace {

TEST(MessageCodes, EveryRowHasAUniqueKebabCaseName) {
  std::set<std::string> names;
  for (const MessageDef& row : message_table()) {
    std::string name(message_code_name(row.code));
    SCOPED_TRACE(row.name);
    // The second member of insert's result is false when the name is already in the set, so two
    // rows sharing a name fail here.
    EXPECT_TRUE(names.insert(name).second) << name;
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos);
  }
  struct Case {
    MessageCode code;
    const char* name;
    const char* checkpoint;
  };
  // An empty checkpoint is expected both for ordinary codes and for codes without a row. The last
  // two entries have no row and show that the fallbacks differ: "message" for the name, an empty
  // text for the checkpoint.
  const Case cases[] = {
      {MSG_END_TAG_MISSING, "end-tag-missing", ""},
      {MSG_BAD_UTF8_BYTES, "bad-utf8-bytes", ""},
      {MSG_CANNOT_OPEN, "cannot-open", ""},
      {ACC_1_1_1_10, "acc-1-1-1-10", "1.1.1.10"},
      {ACC_13_10_1_1, "acc-13-10-1-1", "13.10.1.1"},
      {MSG_NONE, "message", ""},
      {static_cast<MessageCode>(1006), "message", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(message_code_name(c.code), c.name);
    EXPECT_EQ(message_checkpoint(c.code), c.checkpoint);
  }
}

}  // namespace
}  // namespace velk
