/*
 * Pins the exact text of the report functions and the conversion of file times to calendar fields.
 * The report tests feed in fixed figures and compare whole strings, so spacing, labels and line
 * order all count. The two tests of the full report share one set of figures, and the second
 * alters its copy to make parts disappear. The calendar test runs a table of file times through
 * the conversion that yields UTC fields.
 */
#include "zimmo/report.h"

#include <gtest/gtest.h>

#include "zimmo/calendar.h"

namespace zimmo {
namespace {

ReportFigures fixed_figures() {
  ReportFigures figures;
  figures.self_name = "zimmo";
  figures.timing.start_file_time = 128025423070000000ULL;  // 2006-09-12 13:45:07 UTC
  // Start and end differ by 101.75 - 100.25 = 1.5, which the report prints as "exit - creation";
  // these fractions are exact in binary.
  figures.timing.start_seconds = 100.25;
  figures.timing.end_seconds = 101.75;
  figures.timing.user_seconds = 0.5;
  figures.timing.kernel_seconds = 0.125;
  figures.timing.total_cpu_seconds = 0.625;
  figures.timing.wall_clock_seconds = 1.5;
  // Six different values, so two swapped counters would change the expected text.
  figures.io = IoCounters{1, 2, 3, 4, 5, 6};
  // Bytes, printed in units of 1048576: 524288 becomes 0.500000 MB.
  figures.memory = MemoryCounters{1048576, 2097152, 0, 524288, 0, 0, 3145728, 0};
  // A fixed string keeps the result independent of the machine's time zone. Its own newline ends
  // the line, so the last "\n" expected below is the blank line.
  figures.end_time_text = "Tue Sep 12 15:45:08 2006\n";
  return figures;
}

TEST(Report, FullReportPrintsEverySectionInOrder) {
  EXPECT_EQ(full_report_text(fixed_figures()),
            "zimmo: Started on 12/09/2006 13:45:07 UTC\n"
            "Thread Timing ...\n"
            "exit - creation:          1.500000 seconds\n"
            "user time:                0.500000 seconds\n"
            "kernel time:              0.125000 seconds\n"
            "total cpu time:           0.625000 seconds\n"
            "wall clock time:          1.500000 seconds\n"
            "\n"
            "I/O Counters ...\n"
            "i/o reads:                       1\n"
            "i/o writes:                      2\n"
            "i/o other:                       3\n"
            "Transfer read:                   4\n"
            "Transfer write:                  5\n"
            "Transfer other:                  6\n"
            "\n"
            "Memory Usages ...\n"
            "peak memory usage:        1.000000 MB\n"
            "last working set:         2.000000 MB\n"
            "peak page pool:           0.000000 MB\n"
            "page pool usage:          0.500000 MB\n"
            "peak non-page usage:      0.000000 MB\n"
            "non-page usage:           0.000000 MB\n"
            "page file usuage:         3.000000 MB\n"
            "peak page file usage:     0.000000 MB\n"
            "\n"
            "UNIX end date and time (local): Tue Sep 12 15:45:08 2006\n"
            "\n");
}

TEST(Report, UnreadableSectionsAndTimesAreSkipped) {
  ReportFigures figures = fixed_figures();
  // With the top bit set, the start time must yield no "Started on" line, while the rest of the
  // report still prints.
  figures.timing.start_file_time = 1ULL << 63;
  figures.io.reset();
  figures.memory.reset();
  const std::string text = full_report_text(figures);
  EXPECT_EQ(text.find("Started on"), std::string::npos);
  EXPECT_EQ(text.find("I/O Counters"), std::string::npos);
  EXPECT_EQ(text.find("Memory Usages"), std::string::npos);
  // Searching backwards from position 0 can match only there, so this checks that the text begins
  // with the timing section.
  EXPECT_EQ(text.rfind("Thread Timing ...\n", 0), 0u);
}

TEST(Report, ArgumentsAreNumberedFromOne) {
  // Writable arrays, because a string literal does not convert to the char* elements of argv.
  char program[] = "sh";
  char first[] = "-c";
  char second[] = "exit 3";
  char* argv[] = {program, first, second, nullptr};
  EXPECT_EQ(arguments_text(argv), "Arguments to: sh\n1 [-c]\n2 [exit 3]\n");
}

TEST(Report, QuietAndUsageLines) {
  // Six decimals, rounded: 0.0123456 prints as 0.012346.
  EXPECT_EQ(wall_clock_text(0.0123456), "wall clock time:          0.012346 seconds\n");
  EXPECT_EQ(usage_text("./zimmo"), "usage: ./zimmo <exe file> [command arguments]\n");
}

// The table covers tick zero, the Unix epoch and both century rules: 2000 has a 29 February, 2100
// goes from 28 February to 1 March.
TEST(Calendar, ConvertsFileTimesToUtcFields) {
  struct Case {
    uint64_t file_time;
    CalendarFields expected;
  };
  // clang-format off
  const Case cases[] = {
      {0,                       {1601, 1, 1, 0, 0, 0}},
      {116444736000000000ULL,   {1970, 1, 1, 0, 0, 0}},
      {125963423990000000ULL,   {2000, 2, 29, 23, 59, 59}},
      {157520160000000000ULL,   {2100, 3, 1, 0, 0, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Adds the file time to failure messages, since all rows share the same checks.
    SCOPED_TRACE(c.file_time);
    CalendarFields got;
    ASSERT_TRUE(calendar_from_file_time(c.file_time, &got));
    EXPECT_EQ(got.year, c.expected.year);
    EXPECT_EQ(got.month, c.expected.month);
    EXPECT_EQ(got.day, c.expected.day);
    EXPECT_EQ(got.hour, c.expected.hour);
    EXPECT_EQ(got.minute, c.expected.minute);
    EXPECT_EQ(got.second, c.expected.second);
  }
}

}  // namespace
}  // namespace zimmo
