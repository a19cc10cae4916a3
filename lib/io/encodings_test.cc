/*
 * Checks the encoding table in both directions, id to name and name to id, then spot-checks
 * written names and a few single-byte decoders. The first test relies on ids running from 0 to
 * kEncodingCount - 1 without gaps.
 */
#include "lib/io/encodings.h"

#include <cctype>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "lib/io/single_byte.h"

namespace velk {

TEST(EncodingTable, EveryIdHasOneRowFoundByItsName) {
  std::set<std::string> names;
  for (int id = 0; id < kEncodingCount; ++id) {
    SCOPED_TRACE(id);
    const char* name = encoding_option_name(id);
    ASSERT_NE(name, nullptr);
    // insert reports false for a name already in the set, so two ids sharing an option name fail
    // here.
    EXPECT_TRUE(names.insert(name).second);
    EXPECT_EQ(encoding_id_by_option_name(name), id);
    std::string upper = name;
    for (char& ch : upper) {
      // A plain char may be negative, which toupper does not accept, hence the cast.
      ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    EXPECT_EQ(encoding_id_by_option_name(upper.c_str()), id);
  }
  EXPECT_EQ(encoding_id_by_option_name("utf-8"), -1);
  EXPECT_EQ(encoding_option_name(kEncodingCount), nullptr);
}

TEST(EncodingTable, WrittenNames) {
  EXPECT_STREQ(encoding_iana_name(ENC_LATIN1), "iso-8859-1");
  EXPECT_STREQ(encoding_iana_name(ENC_IBM858), "ibm00858");
  EXPECT_STREQ(encoding_iana_name(ENC_SHIFTJIS), "shift_jis");
  EXPECT_STREQ(encoding_iana_name(ENC_UTF16LE), "utf-16");
  EXPECT_EQ(encoding_iana_name(ENC_ISO2022), nullptr);
  EXPECT_EQ(encoding_iana_name(ENC_RAW), nullptr);
  EXPECT_EQ(encoding_iana_name(-1), nullptr);
  // Stored with the two unnamed rows last.
  EXPECT_EQ(encoding_table().front().id, ENC_ASCII);
  EXPECT_EQ(encoding_table().back().id, ENC_RAW);
}

TEST(SingleByte, DecodersLeaveWhatTheyDoNotMap) {
  // 0x8D has no character in Windows-1252 and gives 0, while 0xE9 has the same code in Unicode and
  // comes back unchanged.
  EXPECT_EQ(decode_win1252(0x8D), 0);
  EXPECT_EQ(decode_win1252(0xE9), 0xE9);
  EXPECT_EQ(decode_ibm858(0x100), 0x100);
  EXPECT_EQ(decode_mac('a'), 'a');
  EXPECT_EQ(decode_latin0(0xBC), 0x152);
  EXPECT_EQ(decode_latin0(0xBB), 0xBB);
}

}  // namespace velk
