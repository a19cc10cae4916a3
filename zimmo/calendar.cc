// File time to proleptic Gregorian calendar fields, by whole days since 1601.
#include "zimmo/calendar.h"

namespace zimmo {

namespace {

constexpr uint64_t kTicksPerSecond = 10000000;
constexpr uint64_t kSecondsPerDay = 86400;
// Days from 0000-03-01 to 1601-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kDaysFromEraToFileTimeEpoch = 584694;

}  // namespace

bool calendar_from_file_time(uint64_t file_time, CalendarFields* fields) {
  if (file_time >> 63) {
    return false;
  }
  const uint64_t seconds = file_time / kTicksPerSecond;
  const uint64_t second_of_day = seconds % kSecondsPerDay;
  fields->hour = static_cast<unsigned>(second_of_day / 3600);
  fields->minute = static_cast<unsigned>(second_of_day / 60 % 60);
  fields->second = static_cast<unsigned>(second_of_day % 60);

  // Years counted from March, so the leap day falls at the end of each year.
  const int64_t days = static_cast<int64_t>(seconds / kSecondsPerDay) + kDaysFromEraToFileTimeEpoch;
  const int64_t era = days / 146097;
  const int64_t day_of_era = days - era * 146097;
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t month_from_march = (5 * day_of_year + 2) / 153;
  const int64_t month = month_from_march < 10 ? month_from_march + 3 : month_from_march - 9;
  fields->day = static_cast<unsigned>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  fields->month = static_cast<unsigned>(month);
  fields->year = static_cast<unsigned>(year_of_era + era * 400 + (month <= 2 ? 1 : 0));
  return true;
}

}  // namespace zimmo
