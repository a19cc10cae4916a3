// Tests of the byte digest: equal bytes agree however they are fed, any change disagrees.
#include <string_view>

#include <gtest/gtest.h>

#include "lib/io/byte_digest.h"

namespace velk {
namespace {

ByteDigest digest_of(std::string_view text) {
  ByteDigest digest;
  digest_bytes(&digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  return digest;
}

TEST(ByteDigest, AgreesOnEqualBytesAndDiffersOnAnyChange) {
  // Five bytes in one call, the sixth through digest_byte: both ways must continue the same
  // running state.
  ByteDigest in_parts;
  digest_bytes(&in_parts, reinterpret_cast<const unsigned char*>("<p>ab"), 5);
  digest_byte(&in_parts, 'c');
  EXPECT_TRUE(same_digest(in_parts, digest_of("<p>abc")));
  struct Case {
    std::string_view a;
    std::string_view b;
  };
  // The pairs cover a changed byte, an added one, a lone zero byte (its length is explicit, since
  // a literal would end there) and swapped order, where the counts match and only the hash
  // differs.
  const Case differing[] = {
      {"<p>abc", "<p>abd"}, {"<p>abc", "<p>abc\n"}, {"", std::string_view("\0", 1)}, {"ab", "ba"}};
  for (const Case& c : differing) {
    SCOPED_TRACE(c.a);
    EXPECT_FALSE(same_digest(digest_of(c.a), digest_of(c.b)));
  }
  EXPECT_TRUE(same_digest(ByteDigest{}, digest_of("")));
}

}  // namespace
}  // namespace velk
