// Finding runs of plain ASCII (words with single spaces between them) eight bytes at a time
// (folder-internal). Text and quoted values are mostly such runs, and a byte-by-byte scan
// stalls on every space it meets.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velk {

// Bytes that end a run besides controls, white space other than a single space, and bytes
// above 0x7F.
template <size_t N>
using PlainRunStops = std::array<unsigned char, N>;

namespace plain_run_detail {

inline constexpr uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr uint64_t kHigh = 0x8080808080808080ULL;
inline constexpr uint64_t kLow = 0x7F7F7F7F7F7F7F7FULL;

// The high bit of each byte that is zero; exact per byte (no borrow between bytes).
inline uint64_t zero_bytes(uint64_t word) {
  return ~(((word & kLow) + kLow) | word) & kHigh;
}

inline uint64_t equal_bytes(uint64_t word, unsigned char byte) {
  return zero_bytes(word ^ (kOnes * byte));
}

// The high bit of each byte that stops a run, a space counted only after another space;
// `space_before` is the high bit of a space just before the word.
template <size_t N>
uint64_t stop_bytes(uint64_t word, const PlainRunStops<N>& stops, uint64_t space_before,
                    uint64_t* spaces) {
  // Bytes of 0x21 and up get their high bit from the addition; the high bit of the word
  // itself marks bytes above 0x7F.
  const uint64_t below_bang = ~((word & kLow) + (kOnes * (0x80 - 0x21))) & kHigh;
  *spaces = equal_bytes(word, ' ');
  uint64_t stop = (word & kHigh) | (below_bang & ~*spaces);
  stop |= *spaces & ((*spaces << 8) | space_before);
  for (unsigned char byte : stops) {
    stop |= equal_bytes(word, byte);
  }
  return stop;
}

}  // namespace plain_run_detail

// The length of the longest prefix of `bytes` (`size` of them, the first a plain byte) in
// which every byte is printable ASCII outside `stops`, or a space after a byte that is not
// one.
template <size_t N>
size_t plain_run_length(const unsigned char* bytes, size_t size, const PlainRunStops<N>& stops) {
  using namespace plain_run_detail;
  size_t count = 0;
  uint64_t space_before = 0;
  while (count < size) {
    // The last partial word is padded with zero bytes, which stop the run.
    const size_t take = size - count < 8 ? size - count : 8;
    uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&word, bytes + count, take);
    } else {
      for (size_t i = 0; i < take; ++i) {
        word |= static_cast<uint64_t>(bytes[count + i]) << (8 * i);
      }
    }
    uint64_t spaces = 0;
    const uint64_t stop = stop_bytes(word, stops, space_before, &spaces);
    if (stop != 0) {
      const size_t found = count + static_cast<size_t>(std::countr_zero(stop)) / 8;
      return found < size ? found : size;
    }
    count += 8;
    space_before = spaces >> 56;
  }
  return size;
}

}  // namespace velk
