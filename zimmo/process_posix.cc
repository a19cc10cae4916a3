// The run-timer's POSIX calls.
#include "zimmo/process_posix.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace zimmo {

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr uint64_t kFileTimeEpochOffset = 11644473600ULL;

// Whether the run-timer itself ignores SIGPIPE only for its own report; then the programs
// it starts get the default action back.
bool g_pipe_signal_reset = false;

// Microseconds count ten ticks each: 1 s and 500000 us give 10000000 + 5000000 = 15000000 ticks.
uint64_t ticks_from_timeval(const timeval& time) {
  return static_cast<uint64_t>(time.tv_sec) * 10000000 + static_cast<uint64_t>(time.tv_usec) * 10;
}

}  // namespace

// Call this before start_program, which reads the flag set here.
void ignore_broken_pipe() {
  struct sigaction old_action {};
  // With a null new action, sigaction only reports the current one.
  if (sigaction(SIGPIPE, nullptr, &old_action) != 0 || old_action.sa_handler == SIG_IGN) {
    return;  // already ignored by whoever started us: the programs inherit that as before
  }
  std::signal(SIGPIPE, SIG_IGN);
  g_pipe_signal_reset = true;
}

int start_program(char* const argv[], int* pid) {
  pid_t child = 0;
  posix_spawnattr_t attributes;
  int error = posix_spawnattr_init(&attributes);
  if (error != 0) {
    return error;
  }
  // An ignored signal stays ignored across exec, so without this reset the program would inherit
  // the setting made for our own report.
  if (g_pipe_signal_reset) {
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  }
  error = posix_spawnp(&child, argv[0], nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (error == 0) {
    *pid = child;
  }
  return error;
}

bool wait_program(int pid, ChildUsage* usage) {
  int status = 0;
  rusage resources{};
  pid_t ended = 0;
  // A signal handled during the wait interrupts wait4 without the program having ended, so the
  // call is repeated.
  do {
    ended = wait4(pid, &status, 0, &resources);
  } while (ended < 0 && errno == EINTR);
  if (ended != pid) {
    return false;
  }
  usage->user_ticks = ticks_from_timeval(resources.ru_utime);
  usage->kernel_ticks = ticks_from_timeval(resources.ru_stime);
  // Only an ending by signal is kept; the program's own exit status is not passed on.
  usage->end_signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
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
  // The offset is in seconds, so it is added before scaling to ticks; the nanoseconds are cut to
  // whole ticks.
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

bool write_standard_output(const std::string& text, int* error) {
  // Cleared first, so that an old error is not reported; a failure that sets no errno reads as
  // EIO.
  errno = 0;
  // fwrite may only fill the buffer, so a full disk or closed pipe can first show up in the flush.
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                       std::fflush(stdout) == 0;
  if (!written) {
    *error = errno != 0 ? errno : EIO;
  }
  return written;
}

}  // namespace zimmo
