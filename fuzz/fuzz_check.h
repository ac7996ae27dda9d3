// SPDX-License-Identifier: MIT
// FUZZ_CHECK: the assertion of the fuzz targets. A broken invariant prints
// where and what, then aborts, which libFuzzer records as a finding and the
// corpus replayer as a failed test. Active in every build type.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shown_bytes.h"

#define FUZZ_CHECK(condition)                                                                \
  do {                                                                                       \
    if (!(condition)) {                                                                      \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                          \
    }                                                                                        \
  } while (false)

// FUZZ_SAME_BYTES(actual, expected, source): the fuzzers' byte comparison,
// the tests' one (bw::byte_difference). A difference prints where, the file
// the expected bytes come from (`source`), both sides spelled out with their
// sizes, then aborts.
#define FUZZ_SAME_BYTES(actual, expected, source)                                          \
  do {                                                                                     \
    const std::string fuzz_difference = bw::byte_difference(actual, expected, source);     \
    if (!fuzz_difference.empty()) {                                                        \
      std::fprintf(stderr, "%s:%d: %s differs from %s; %s\n", __FILE__, __LINE__, #actual, \
                   #expected, fuzz_difference.c_str());                                    \
      std::abort();                                                                        \
    }                                                                                      \
  } while (false)
