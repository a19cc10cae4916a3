// The report formats, section by section.
#include "zimmo/report.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "zimmo/calendar.h"

namespace zimmo {

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;

// The attribute lets the compiler check the arguments, from the third on, against the format in
// the second.
void append_format(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Formats twice: the first pass only measures, the second writes into the grown string. The first
// pass uses up `args`, so the second needs the copy made before it. An empty result or a format
// error leaves `out` as it was.
void append_format(std::string* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (size > 0) {
    const size_t old_size = out->size();
    // vsnprintf also writes a terminating null, so the string gets one character more for the call
    // and loses it again afterwards.
    out->resize(old_size + static_cast<size_t>(size) + 1);
    std::vsnprintf(out->data() + old_size, static_cast<size_t>(size) + 1, format, again);
    out->resize(old_size + static_cast<size_t>(size));
  }
  va_end(again);
}

// For example, a resident set of 2048 kB arrives as 2097152 bytes and prints as 2.000000 MB.
double megabytes(uint64_t bytes) { return static_cast<double>(bytes) / kBytesPerMegabyte; }

// A start time that cannot be converted drops the line, and the rest of the report still follows.
void append_started_on(std::string* out, const ReportFigures& figures) {
  CalendarFields at;
  if (!calendar_from_file_time(figures.timing.start_file_time, &at)) {
    return;
  }
  append_format(out, "%s: Started on %02u/%02u/%04u %02u:%02u:%02u UTC\n",
                figures.self_name.c_str(), at.day, at.month, at.year, at.hour, at.minute,
                at.second);
}

// The first figure is the difference of two recorded times, while the wall clock time is a field
// of its own, so the two need not agree to the last digit.
void append_thread_timing(std::string* out, const TimingRecord& timing) {
  append_format(out,
                "Thread Timing ...\n"
                "exit - creation:   %15.6f seconds\n"
                "user time:         %15.6f seconds\n"
                "kernel time:       %15.6f seconds\n"
                "total cpu time:    %15.6f seconds\n"
                "wall clock time:   %15.6f seconds\n\n",
                timing.end_seconds - timing.start_seconds, timing.user_seconds,
                timing.kernel_seconds, timing.total_cpu_seconds, timing.wall_clock_seconds);
}

// PRIu64 supplies the right conversion on platforms where uint64_t is a different basic type.
void append_io_counters(std::string* out, const IoCounters& io) {
  append_format(out,
                "I/O Counters ...\n"
                "i/o reads:         %15" PRIu64 "\n"
                "i/o writes:        %15" PRIu64 "\n"
                "i/o other:         %15" PRIu64 "\n"
                "Transfer read:     %15" PRIu64 "\n"
                "Transfer write:    %15" PRIu64 "\n"
                "Transfer other:    %15" PRIu64 "\n\n",
                io.read_operations, io.write_operations, io.other_operations, io.read_transfer,
                io.write_transfer, io.other_transfer);
}

void append_memory_counters(std::string* out, const MemoryCounters& memory) {
  append_format(out,
                "Memory Usages ...\n"
                "peak memory usage:    %12.6f MB\n"
                "last working set:     %12.6f MB\n"
                "peak page pool:       %12.6f MB\n"
                "page pool usage:      %12.6f MB\n"
                "peak non-page usage:  %12.6f MB\n"
                "non-page usage:       %12.6f MB\n"
                "page file usuage:     %12.6f MB\n"
                "peak page file usage: %12.6f MB\n\n",
                megabytes(memory.peak_working_set), megabytes(memory.working_set),
                megabytes(memory.peak_paged_pool), megabytes(memory.paged_pool),
                megabytes(memory.peak_non_paged_pool), megabytes(memory.non_paged_pool),
                megabytes(memory.page_file_usage), megabytes(memory.peak_page_file_usage));
}

}  // namespace

std::string usage_text(const char* self_name) {
  std::string out;
  append_format(&out, "usage: %s <exe file> [command arguments]\n", self_name);
  return out;
}

// argv must hold a program name and end in a null pointer, which stops the loop. Numbering starts
// at 1 because argv[0] is in the heading; the brackets make empty arguments and blanks visible.
std::string arguments_text(char* const argv[]) {
  std::string out;
  append_format(&out, "Arguments to: %s\n", argv[0]);
  for (int number = 1; argv[number] != nullptr; ++number) {
    append_format(&out, "%d [%s]\n", number, argv[number]);
  }
  return out;
}

// This is the whole timing report at verbosity 0. Label and number format match the line in the
// thread timing section, so a script can read either.
std::string wall_clock_text(double seconds) {
  std::string out;
  append_format(&out, "wall clock time:   %15.6f seconds\n", seconds);
  return out;
}

std::string end_signal_text(int signal) {
  std::string out;
  append_format(&out, "terminated by signal %d\n", signal);
  return out;
}

std::string cannot_run_text(const char* program, const std::string& reason) {
  std::string out;
  append_format(&out, "zimmo: cannot run %s: %s\n", program, reason.c_str());
  return out;
}

std::string cannot_write_text(const std::string& reason) {
  std::string out;
  append_format(&out, "zimmo: cannot write the report: %s\n", reason.c_str());
  return out;
}

// The I/O and memory sections are left out when their counters could not be read, which keeps a
// failed read apart from figures that are really 0.
std::string full_report_text(const ReportFigures& figures) {
  std::string out;
  append_started_on(&out, figures);
  append_thread_timing(&out, figures.timing);
  if (figures.io) {
    append_io_counters(&out, *figures.io);
  }
  if (figures.memory) {
    append_memory_counters(&out, *figures.memory);
  }
  // The text from local_time_text already ends in a newline, so the report closes with an empty
  // line.
  append_format(&out, "UNIX end date and time (local): %s\n", figures.end_time_text.c_str());
  return out;
}

}  // namespace zimmo
