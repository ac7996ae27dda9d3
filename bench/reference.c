// SPDX-License-Identifier: MIT
// The reference program, the floor of the start-up benchmark: for one case,
// chosen when it is compiled (-DREFERENCE_OUTPUT="CASE.h"), it writes exactly
// the bytes brimwhistle writes in that case with write(2) and exits with the
// same status. Those bytes are brimwhistle's own, captured from a run of it by
// bench/reference_output.py, so no copy of them is kept here. It looks at
// neither its arguments nor its environment: all it costs is the C
// run-time's start-up and exit.
#include <unistd.h>

// OUTPUT, the bytes; OUTPUT_FD, the descriptor; STATUS, the exit status.
#include REFERENCE_OUTPUT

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
