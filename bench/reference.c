// SPDX-License-Identifier: MIT
// The reference program, the floor of the start-up benchmark: for one case,
// chosen when it is compiled (-DREFERENCE_OUTPUT="CASE.h"), it writes exactly
// the bytes brimwhistle writes in that case with write(2) and exits with the
// same status. Those bytes are brimwhistle's own, captured from a run of it by
// bench/reference_output.py, so no copy of them is kept here. It looks at
// neither its arguments nor its environment: all it costs is the C
// run-time's start-up and exit.
//
// Built with -DREFERENCE_CALLS it also makes the system calls that any
// program doing this job must make, as brimwhistle makes them: the joint poll
// of descriptors 0 to 2 (without events, zero time-out) and SIGPIPE ignored
// before anything else, then, when the case's colour is decided by the
// stream, the terminal test on the stream it writes. That is the floor the
// program's own cost is measured against: what is left above it is the
// program's code, data and stack.
#include <unistd.h>

#ifdef REFERENCE_CALLS
#include <poll.h>
#include <signal.h>
#endif

// OUTPUT, the bytes; OUTPUT_FD, the descriptor; STATUS, the exit status;
// TERMINAL_TEST, 1 when the program asks whether OUTPUT_FD is a terminal.
#include REFERENCE_OUTPUT

static const char output[] = OUTPUT;

int main(void) {
#ifdef REFERENCE_CALLS
  struct pollfd standard[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  if (poll(standard, 3, 0) < 0) return 1;
  signal(SIGPIPE, SIG_IGN);
  if (TERMINAL_TEST) (void)isatty(OUTPUT_FD);
#endif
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
