// SPDX-License-Identifier: MIT
// The long argument of the growth cases: a 64-byte unit of printable text,
// escape sequences (CSI and OSC), a two-byte character and invalid bytes,
// repeated 256 times (16 KiB) and 2047 times (131,008 bytes, the most whole
// units under the kernel's limit of 131,072 bytes per argument, its
// terminating NUL included), as a plain token and after "--" as a long flag
// (two bytes more, still under the limit). The benchmark script builds the
// arguments from the same unit; the reference writes what brimwhistle shows
// of them on a pipe (colour off): each invalid byte as U+FFFD, the sequences
// gone.
#pragma once

#define LONG_ARGUMENT_UNIT \
  "Lorem ipsum \x1b[1;31mred\x1b[0m caf\xc3\xa9 \xff\xfe dolor \x1b]0;t\x07 sit\t\xc0 amet, at "
#define LONG_ARGUMENT_UNIT_SHOWN \
  "Lorem ipsum red caf\xc3\xa9 \xef\xbf\xbd\xef\xbf\xbd dolor  sit\t\xef\xbf\xbd amet, at "
#define LONG_ARGUMENT_16K_UNITS 256
#define LONG_ARGUMENT_128K_UNITS 2047

#define TIMES_2(s) s s
#define TIMES_4(s) TIMES_2(TIMES_2(s))
#define TIMES_16(s) TIMES_4(TIMES_4(s))
#define TIMES_256(s) TIMES_16(TIMES_16(s))
// clang-format off
// 2047 = 1024 + 512 + 256 + 128 + 64 + 32 + 16 + 8 + 4 + 2 + 1.
#define TIMES_2047(s)                                                                  \
  TIMES_4(TIMES_256(s)) TIMES_2(TIMES_256(s)) TIMES_256(s) TIMES_2(TIMES_4(TIMES_16(s))) \
  TIMES_4(TIMES_16(s)) TIMES_2(TIMES_16(s)) TIMES_16(s) TIMES_2(TIMES_4(s)) TIMES_4(s)  \
  TIMES_2(s) s
// clang-format on

#define LONG_ARGUMENT_16K_SHOWN TIMES_256(LONG_ARGUMENT_UNIT_SHOWN)
#define LONG_ARGUMENT_128K_SHOWN TIMES_2047(LONG_ARGUMENT_UNIT_SHOWN)
