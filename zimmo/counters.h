// The run-timer's own process counters: I/O operations and transfers, memory figures.
// A figure the platform does not keep reads as 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zimmo {

struct IoCounters {
  uint64_t read_operations = 0;
  uint64_t write_operations = 0;
  uint64_t other_operations = 0;
  uint64_t read_transfer = 0;
  uint64_t write_transfer = 0;
  uint64_t other_transfer = 0;
};

// Byte counts.
struct MemoryCounters {
  uint64_t peak_working_set = 0;
  uint64_t working_set = 0;
  uint64_t peak_paged_pool = 0;
  uint64_t paged_pool = 0;
  uint64_t peak_non_paged_pool = 0;
  uint64_t non_paged_pool = 0;
  uint64_t page_file_usage = 0;
  uint64_t peak_page_file_usage = 0;
};

// Reads the figures from the texts of /proc/self/io and /proc/self/status.
IoCounters parse_io_counters(std::string_view proc_io);
MemoryCounters parse_memory_counters(std::string_view proc_status);

// Reads this process's counters; nothing when the source cannot be read.
std::optional<IoCounters> read_io_counters();
std::optional<MemoryCounters> read_memory_counters();

}  // namespace zimmo
