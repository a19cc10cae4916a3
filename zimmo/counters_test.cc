/*
 * Checks the counter parsers on fixed proc texts, without reading the running system, so the
 * expected figures are exact.
 */
#include "zimmo/counters.h"

#include <gtest/gtest.h>

namespace zimmo {
namespace {

TEST(Counters, IoFiguresComeFromTheirProcLines) {
  const IoCounters io = parse_io_counters(
      "rchar: 4000\nwchar: 5000\nsyscr: 10\nsyscw: 20\nread_bytes: 8192\n"
      "write_bytes: 0\ncancelled_write_bytes: 0\n");
  EXPECT_EQ(io.read_operations, 10u);
  EXPECT_EQ(io.write_operations, 20u);
  EXPECT_EQ(io.other_operations, 0u);
  EXPECT_EQ(io.read_transfer, 4000u);
  EXPECT_EQ(io.write_transfer, 5000u);
  EXPECT_EQ(io.other_transfer, 0u);
}

// The input has no VmSwap line, and the parser never sets the pool figures; both must read 0. The
// "VmHWM" value 2048 becomes 2048 * 1024 bytes.
TEST(Counters, MemoryFiguresAreKilobytesAndMissingLinesReadZero) {
  const MemoryCounters memory =
      parse_memory_counters("Name:\tzimmo\nVmPeak:\t  9000 kB\nVmHWM:\t  2048 kB\nVmRSS:\t  1024 kB\n");
  EXPECT_EQ(memory.peak_working_set, 2048u * 1024);
  EXPECT_EQ(memory.working_set, 1024u * 1024);
  EXPECT_EQ(memory.page_file_usage, 0u);  // no VmSwap line
  EXPECT_EQ(memory.peak_paged_pool, 0u);
}

}  // namespace
}  // namespace zimmo
