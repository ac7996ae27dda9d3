// SPDX-License-Identifier: MIT
// What the process does around main: the start-up settings main makes before
// anything else, the usage-error exit path, and the general failure line.
// These are the only functions that decide how the process ends.
#pragma once

#include "cli/usage_error.h"
#include "exit_status.h"
#include "program_error.h"

namespace bw {

// Reopens each of descriptors 0, 1 and 2 that is closed on /dev/null (read and
// write), so that later writes to a closed stream vanish instead of landing in
// some file the program opened. A descriptor that is open, whatever it was
// opened for (O_PATH included), is left as it is. Aborts without output if
// /dev/null cannot be opened.
void reopen_closed_standard_descriptors();

// Makes a write that the kernel would answer with a signal fail with an error
// instead: EPIPE for a pipe whose reader has gone (SIGPIPE), EFBIG past the
// file size limit (SIGXFSZ).
void ignore_write_signals();

// Writes the text of `error` (its help page or version line, which it hands
// on to the writer, or its report) to standard output for help and version,
// to standard error otherwise, and
// ends the process with status 0 for help and version and 2 for every other
// kind. A help page or version line that cannot be written ends it through
// the general failure line instead (status 1), unless the reader has gone
// (EPIPE); a report that cannot be written keeps status 2. Never returns.
[[noreturn]] void exit_with_usage_error(UsageError& error);

// Writes "error: <message>\n" to standard error, uncoloured, and returns
// STATUS_FAILURE, whether or not the line could be written: there is no
// other place to report it.
[[nodiscard]] ExitStatus report_general_failure(const ProgramError& error);

// out_of_memory() (text/out_of_memory.h) is defined here too: it writes the
// general failure line "error: out of memory" to standard error, uncoloured
// and without allocating, and ends the process with STATUS_FAILURE.

}  // namespace bw
