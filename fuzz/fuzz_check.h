// SPDX-License-Identifier: MIT
// FUZZ_CHECK: the assertion of the fuzz targets. A broken invariant prints
// where and what, then aborts, which libFuzzer records as a finding and the
// corpus replayer as a failed test. Active in every build type.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                \
  do {                                                                                       \
    if (!(condition)) {                                                                      \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                          \
    }                                                                                        \
  } while (false)
