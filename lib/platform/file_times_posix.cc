// File access and modification times with stat and utimensat.
#include "lib/platform/file_times.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace velk {
namespace {

void times_from_stat(const struct stat& info, int32_t times[2]) {
  // Fractions of a second are dropped: 1000000000.9 is kept as 1000000000.
  times[0] = static_cast<int32_t>(info.st_atim.tv_sec);
  times[1] = static_cast<int32_t>(info.st_mtim.tv_sec);
}

}  // namespace

bool read_file_times(int file_descriptor, int32_t times[2]) {
  struct stat info;
  // On failure the caller's array is left as it was.
  if (::fstat(file_descriptor, &info) != 0) {
    return false;
  }
  times_from_stat(info, times);
  return true;
}

bool read_file_times(const char* path, int32_t times[2]) {
  struct stat info;
  if (path == nullptr || ::stat(path, &info) != 0) {
    return false;
  }
  times_from_stat(info, times);
  return true;
}

bool set_file_times(const char* path, const int32_t times[2]) {
  struct timespec values[2];
  values[0].tv_sec = times[0];
  // The struct starts uninitialised, so the nanoseconds need a value; zero matches the whole
  // seconds that reading returns.
  values[0].tv_nsec = 0;
  values[1].tv_sec = times[1];
  values[1].tv_nsec = 0;
  // AT_FDCWD resolves a relative path against the working directory, and flags of 0 change a
  // link's destination, the same file stat reads.
  return path != nullptr && ::utimensat(AT_FDCWD, path, values, 0) == 0;
}

}  // namespace velk
