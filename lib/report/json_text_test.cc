// Tests of the JSON text: any bytes become a valid, pure-ASCII JSON string.
#include <gtest/gtest.h>

#include "lib/report/json_text.h"

namespace velk {
namespace {

TEST(JsonText, EscapesEveryByteIntoAsciiJson) {
  struct Case {
    std::string_view bytes;
    const char* json;
  };
  const Case cases[] = {
      {"missing </p>", "\"missing </p>\""},
      {"say \"hi\" \\ back", "\"say \\\"hi\\\" \\\\ back\""},
      {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
      {std::string_view("\x01\0\x7f", 3), "\"\\u0001\\u0000\\u007f\""},
      {"caf\xc3\xa9", "\"caf\\u00e9\""},
      {"\xe2\x82\xac", "\"\\u20ac\""},
      {"\xf0\x9f\x98\x80", "\"\\ud83d\\ude00\""},
      // Latin-1 bytes, a truncated sequence, an overlong form and an encoded surrogate.
      {"\xe9t\xe9", "\"\\ufffdt\\ufffd\""},
      {"\xe2\x82", "\"\\ufffd\\ufffd\""},
      {"\xc0\xaf", "\"\\ufffd\\ufffd\""},
      {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string out;
    append_json_string(&out, c.bytes);
    EXPECT_EQ(out, c.json);
  }
}

TEST(JsonText, ObjectsKeepTheirMembersInOrder) {
  std::string out;
  JsonObject(&out)
      .text("file", "a.html")
      .number("line", 3)
      .boolean("written", false)
      .text_or_null("doctype", nullptr)
      .raw("counts", "{\"error\":1}")
      .finish();
  EXPECT_EQ(out,
            "{\"file\":\"a.html\",\"line\":3,\"written\":false,\"doctype\":null,"
            "\"counts\":{\"error\":1}}");
}

}  // namespace
}  // namespace velk
