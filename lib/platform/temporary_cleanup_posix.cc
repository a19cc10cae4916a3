// Temporary-file clean-up with sigaction, unlink and atexit.
#include "lib/platform/temporary_cleanup.h"

#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace velk {
namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// Process-wide by nature: a signal handler can reach nothing else.
char g_temporary[PATH_MAX];
volatile sig_atomic_t g_armed = 0;
sigset_t g_saved_mask;

void remove_temporary() {
  if (g_armed != 0) {
    g_armed = 0;
    ::unlink(g_temporary);
  }
}

// Removes the temporary, then lets the signal end the process as it would have (the
// handler was reset on entry, so the raised signal takes the default action).
void on_interrupt(int signal) {
  remove_temporary();
  ::raise(signal);
}

sigset_t interrupt_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kInterrupts) {
    sigaddset(&set, signal);
  }
  return set;
}

}  // namespace

void install_temporary_cleanup() {
  static bool installed = false;
  if (installed) {
    return;
  }
  installed = true;
  for (int signal : kInterrupts) {
    struct sigaction old_action {};
    if (::sigaction(signal, nullptr, &old_action) != 0 || old_action.sa_handler == SIG_IGN) {
      continue;  // as under nohup: the signal stays ignored
    }
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
  ::signal(SIGXFSZ, SIG_IGN);
  std::atexit(remove_temporary);
}

void register_temporary(const char* path) {
  if (std::strlen(path) >= sizeof g_temporary) {
    return;  // cannot be a path the system created
  }
  std::strcpy(g_temporary, path);
  g_armed = 1;
}

void forget_temporary() {
  g_armed = 0;
}

void hold_interrupts() {
  const sigset_t set = interrupt_set();
  ::sigprocmask(SIG_BLOCK, &set, &g_saved_mask);
}

void release_interrupts() {
  ::sigprocmask(SIG_SETMASK, &g_saved_mask, nullptr);
}

}  // namespace velk
