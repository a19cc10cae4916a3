// The run-timer's POSIX calls.
#include "zimmo/process_posix.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>

extern char** environ;

namespace zimmo {

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr uint64_t kFileTimeEpochOffset = 11644473600ULL;

uint64_t ticks_from_timeval(const timeval& time) {
  return static_cast<uint64_t>(time.tv_sec) * 10000000 + static_cast<uint64_t>(time.tv_usec) * 10;
}

}  // namespace

int start_program(char* const argv[], int* pid) {
  pid_t child = 0;
  const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv, environ);
  if (error == 0) {
    *pid = child;
  }
  return error;
}

bool wait_program(int pid, ChildUsage* usage) {
  int status = 0;
  rusage resources{};
  pid_t ended = 0;
  do {
    ended = wait4(pid, &status, 0, &resources);
  } while (ended < 0 && errno == EINTR);
  if (ended != pid) {
    return false;
  }
  usage->user_ticks = ticks_from_timeval(resources.ru_utime);
  usage->kernel_ticks = ticks_from_timeval(resources.ru_stime);
  return true;
}

uint64_t counter_now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000000 + static_cast<uint64_t>(now.tv_nsec);
}

uint64_t counter_frequency() { return 1000000000; }

uint64_t file_time_now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return (static_cast<uint64_t>(now.tv_sec) + kFileTimeEpochOffset) * 10000000 +
         static_cast<uint64_t>(now.tv_nsec) / 100;
}

std::string local_time_text() {
  const time_t now = time(nullptr);
  char text[64] = {};
  if (ctime_r(&now, text) == nullptr) {
    return "\n";
  }
  return text;
}

std::string error_text(int error) { return std::strerror(error); }

}  // namespace zimmo
