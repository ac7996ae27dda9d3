// SPDX-License-Identifier: MIT
// The coverage build (g++ --coverage) writes a process's line and branch
// counts when it exits normally. A forked test child that ends with _exit()
// or by abort() would lose them, and with them the lines only it runs: these
// write them first. In every other build they do nothing.
#pragma once

#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX signals
#include <sys/resource.h>

// libgcov's entry point. A weak reference alone does not take it out of the
// static libgcov, so the coverage preset links it into every program
// (-Wl,--undefined=__gcov_dump); elsewhere it is absent and null.
extern "C" void __gcov_dump() __attribute__((weak));

namespace test_support {

inline void save_coverage_counts() {
  if (__gcov_dump != nullptr) __gcov_dump();
}

// In a child about to abort (a death test): the counts are written when
// SIGABRT arrives, then abort() goes on and the child dies by the signal as
// before. The descriptor limit is lifted first, since a child may have
// lowered it below what writing the counts needs.
inline void save_coverage_counts_on_abort() {
  struct sigaction action = {};
  action.sa_handler = [](int /*signal*/) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
      files.rlim_cur = files.rlim_max;
      setrlimit(RLIMIT_NOFILE, &files);
    }
    save_coverage_counts();
  };
  sigaction(SIGABRT, &action, nullptr);
}

}  // namespace test_support
