// ByteDigest: a running 64-bit FNV-1a hash and length of a byte sequence, so that the bytes
// read and the bytes written for one document can be compared without keeping either.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velk {

struct ByteDigest {
  uint64_t hash = 0xcbf29ce484222325u;  // the FNV-1a offset basis: the digest of no bytes
  uint64_t count = 0;
};

// Adds `count` bytes to the digest.
void digest_bytes(ByteDigest* digest, const unsigned char* bytes, size_t count);
inline void digest_byte(ByteDigest* digest, unsigned char byte) {
  digest->hash = (digest->hash ^ byte) * 0x100000001b3u;
  ++digest->count;
}

// True when both digests cover the same number of bytes with the same hash.
bool same_digest(const ByteDigest& a, const ByteDigest& b);

}  // namespace velk
