// SPDX-License-Identifier: MIT
// The reference program, the floor of the start-up benchmark: for one case,
// chosen when it is compiled (-DREFERENCE_CASE=N, numbered as below), it
// writes exactly the bytes brimwhistle writes in that case with write(2) and
// exits with the same status. It looks at neither its arguments nor its
// environment: all it costs is the C run-time's start-up and exit.
#include <unistd.h>

#include "long_argument.h"

#define CASE_NO_ARGUMENTS 1
#define CASE_HELP 2
#define CASE_HELP_COLOR 3
#define CASE_VERSION 4
#define CASE_TYPO 5
#define CASE_TYPO_COLOR 6
#define CASE_ARGUMENT_16K 7
#define CASE_ARGUMENT_128K 8
#define CASE_LONG_FLAG_16K 9
#define CASE_LONG_FLAG_128K 10

#define BOLD "\x1b[1m"
#define BOLD_UNDERLINE "\x1b[1m\x1b[4m"
#define RED "\x1b[31m"
#define GREEN "\x1b[32m"
#define YELLOW "\x1b[33m"
#define RESET "\x1b[0m"

#define ABOUT \
  "CLI for the brimwhistle pattern: non-interactive agents converge specs into code without " \
  "human review.\n\n"

#define ARGUMENT_REPORT(shown)                                  \
  "error: unexpected argument '" shown "' found\n\n"            \
  "Usage: brimwhistle\n\nFor more information, try '--help'.\n"

#if REFERENCE_CASE == CASE_NO_ARGUMENTS
#define OUTPUT ""
#define OUTPUT_FD 1
#define STATUS 0
#elif REFERENCE_CASE == CASE_HELP
#define OUTPUT                                                                        \
  ABOUT "Usage: brimwhistle\n\nOptions:\n  -h, --help     Print help\n  -V, --version  " \
        "Print version\n"
#define OUTPUT_FD 1
#define STATUS 0
#elif REFERENCE_CASE == CASE_HELP_COLOR
#define OUTPUT                                                                           \
  ABOUT BOLD_UNDERLINE "Usage:" RESET " " BOLD "brimwhistle" RESET "\n\n" BOLD_UNDERLINE \
      "Options:" RESET "\n  " BOLD "-h" RESET ", " BOLD "--help" RESET "     Print help\n  " \
      BOLD "-V" RESET ", " BOLD "--version" RESET "  Print version\n"
#define OUTPUT_FD 1
#define STATUS 0
#elif REFERENCE_CASE == CASE_VERSION
#define OUTPUT "brimwhistle 0.0.1\n"
#define OUTPUT_FD 1
#define STATUS 0
#elif REFERENCE_CASE == CASE_TYPO
#define OUTPUT                                                                           \
  "error: unexpected argument '--verison' found\n\n  tip: a similar argument exists: " \
  "'--version'\n\nUsage: brimwhistle --version\n\nFor more information, try '--help'.\n"
#define OUTPUT_FD 2
#define STATUS 2
#elif REFERENCE_CASE == CASE_TYPO_COLOR
#define OUTPUT                                                                              \
  BOLD RED "error:" RESET " unexpected argument '" YELLOW "--verison" RESET "' found\n\n  " \
  GREEN "tip:" RESET " a similar argument exists: '" GREEN "--version" RESET "'\n\n"        \
  BOLD_UNDERLINE "Usage:" RESET " " BOLD "brimwhistle" RESET " " BOLD "--version" RESET     \
  "\n\nFor more information, try '" BOLD "--help" RESET "'.\n"
#define OUTPUT_FD 2
#define STATUS 2
#elif REFERENCE_CASE == CASE_ARGUMENT_16K
#define OUTPUT ARGUMENT_REPORT(LONG_ARGUMENT_16K_SHOWN)
#define OUTPUT_FD 2
#define STATUS 2
#elif REFERENCE_CASE == CASE_ARGUMENT_128K
#define OUTPUT ARGUMENT_REPORT(LONG_ARGUMENT_128K_SHOWN)
#define OUTPUT_FD 2
#define STATUS 2
#elif REFERENCE_CASE == CASE_LONG_FLAG_16K
#define OUTPUT ARGUMENT_REPORT("--" LONG_ARGUMENT_16K_SHOWN)
#define OUTPUT_FD 2
#define STATUS 2
#elif REFERENCE_CASE == CASE_LONG_FLAG_128K
#define OUTPUT ARGUMENT_REPORT("--" LONG_ARGUMENT_128K_SHOWN)
#define OUTPUT_FD 2
#define STATUS 2
#else
#error "REFERENCE_CASE must name a case"
#endif

static const char output[] = OUTPUT;

int main(void) {
  const char* next = output;
  size_t left = sizeof output - 1;
  while (left > 0) {
    const ssize_t written = write(OUTPUT_FD, next, left);
    if (written <= 0) break;
    next += written;
    left -= (size_t)written;
  }
  return STATUS;
}
