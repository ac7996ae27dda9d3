// SPDX-License-Identifier: MIT
// System-call helpers the end-to-end harnesses share: a failed call of the
// harness itself becomes a test failure naming the call and its errno, and
// descriptors the harness keeps are moved above the standard ones.
#pragma once

#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace e2e
