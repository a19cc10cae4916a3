// Calendar fields of a file time, for the "Started on" line.
#pragma once

#include <cstdint>

namespace zimmo {

struct CalendarFields {
  unsigned year = 0;
  unsigned month = 0;  // 1 to 12
  unsigned day = 0;    // 1 to 31
  unsigned hour = 0;
  unsigned minute = 0;
  unsigned second = 0;
};

// Converts a file time (100-nanosecond ticks since 1601-01-01 UTC) to UTC calendar fields.
// Returns false for a value past the largest convertible time (the top bit set).
bool calendar_from_file_time(uint64_t file_time, CalendarFields* fields);

}  // namespace zimmo
