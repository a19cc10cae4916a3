// The running digest of a byte sequence.
#include "lib/io/byte_digest.h"

namespace velk {

void digest_bytes(ByteDigest* digest, const unsigned char* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    digest_byte(digest, bytes[i]);
  }
}

bool same_digest(const ByteDigest& a, const ByteDigest& b) {
  return a.count == b.count && a.hash == b.hash;
}

}  // namespace velk
