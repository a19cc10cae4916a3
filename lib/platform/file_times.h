// Reading and setting a file's access and modification times, in whole seconds since
// 1970-01-01 UTC.
#pragma once

#include <cstdint>

namespace velk {

// times[0] = last access, times[1] = last modification; false when they cannot be read.
bool read_file_times(int file_descriptor, int32_t times[2]);
bool read_file_times(const char* path, int32_t times[2]);
// Sets both times of the file at path (following symbolic links); false on failure.
bool set_file_times(const char* path, const int32_t times[2]);

}  // namespace velk
