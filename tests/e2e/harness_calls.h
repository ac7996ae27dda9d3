// SPDX-License-Identifier: MIT
// System-call helpers the end-to-end harnesses share: a failed call of the
// harness itself becomes a test failure naming the call and its errno,
// descriptors the harness keeps are moved above the standard ones, and the
// pieces of starting a child that both runners need.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace e2e {

inline void fail_call(const char* what) {
  ADD_FAILURE() << "harness: " << what << ": " << strerror(errno);
}

// Moves `fd` above the standard descriptors, close-on-exec, so that setting up
// the child's 0, 1 and 2 never overwrites a source descriptor (the test runner
// itself may have started with some of them closed).
inline int keep_above_standard(int fd) {
  if (fd < 0) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (moved < 0) fail_call("fcntl(F_DUPFD_CLOEXEC)");
  close(fd);
  return moved;
}

// The argv or envp form of `strings`: pointers into them, then a null one.
inline std::vector<char*> to_pointers(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// In the child between fork and exec (async-signal-safe): ignored signals
// and the signal mask survive exec, so the program is started with every
// disposition at its default and nothing blocked; a missing setting of its
// own then shows.
inline void restore_default_signals() {
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    sigaction(signal_number, &default_action, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace e2e
