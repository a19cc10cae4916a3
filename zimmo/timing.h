// The timing record one timed run fills and the report reads.
#pragma once

#include <cstdint>

namespace zimmo {

// Times are kept as file times: 100-nanosecond ticks since 1 January 1601, UTC.
inline constexpr double kSecondsPerTick = 1e-7;

inline double seconds_from_ticks(uint64_t ticks) { return static_cast<double>(ticks) * kSecondsPerTick; }

struct TimingRecord {
  uint64_t start_file_time = 0;  // raw start of the timed program, for the "Started on" line
  double start_seconds = 0;
  double end_seconds = 0;
  double user_seconds = 0;
  double kernel_seconds = 0;
  double total_cpu_seconds = 0;  // user plus kernel, added as ticks before the conversion
  double wall_clock_seconds = 0;
};

}  // namespace zimmo
