// SPDX-License-Identifier: MIT
// Runs the built program for end-to-end tests with standard descriptors the
// test prepares itself and reads when it chooses: a non-blocking pipe filled
// in advance, a non-blocking pseudo-terminal, a descriptor opened with
// O_PATH, a regular file under a file size limit. run_program.h reads every
// stream from the start, which would hide a writer that gives up on a full
// stream. The environment is explicit and signals start at their defaults.
// Failures of the harness itself are reported as test failures.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <array>
#include <string>
#include <vector>

#include "run_program.h"

namespace e2e {

// Both ends close-on-exec and above the standard descriptors.
struct PipeEnds {
  int read_end = -1;
  int write_end = -1;
};
PipeEnds make_pipe_ends();

// Sets O_NONBLOCK on the open file description of `fd`, which every
// descriptor duplicated from it shares.
void set_nonblocking(int fd);

// Writes 'p' bytes to the non-blocking `fd` (a pipe's write end, a
// terminal's slave side) until it takes no more; returns what was written.
std::string fill_stream(int fd);

// A pseudo-terminal in raw mode (no output translation), both sides
// close-on-exec and above the standard descriptors.
struct Terminal {
  int master = -1;
  int slave = -1;
};
Terminal open_raw_terminal();

// Reads `fd` until its end (end of file, or EIO from a terminal master whose
// other side is gone), then closes it.
std::string read_to_end(int fd);

// The same for two descriptors read side by side, so that a program writing
// much to either never waits on the other: returns what each held.
std::array<std::string, 2> read_both_to_end(std::array<int, 2> fds);

struct ResourceLimit {
  int resource;  // RLIMIT_*
  rlim_t value;  // both the soft and the hard limit
};

// The program running with descriptor i set to fds[i] (-1: closed) and the
// limits applied; the Stream fields of the invocation are not used. The
// caller closes its own copies of the descriptors after starting it. A failed
// execve is a test failure unless `exec_may_fail` (probing the kernel's
// limits); it is reported by exec_error().
class PreparedChild {
 public:
  PreparedChild(const Invocation& invocation, std::array<int, 3> fds,
                const std::vector<ResourceLimit>& limits = {}, bool exec_may_fail = false);
  ~PreparedChild();
  PreparedChild(const PreparedChild&) = delete;
  PreparedChild& operator=(const PreparedChild&) = delete;

  // Waits until the program (after exec) is asleep, which for this program
  // can only be a wait for room to write, or has ended. Returns true when it
  // was found asleep.
  bool wait_until_asleep_or_ended();

  // Waits for the end and returns how it ended.
  Ending wait();

  // The process, for a look at it in /proc while it runs.
  pid_t pid() const { return pid_; }
  // The errno of a failed execve, 0 when the program started.
  int exec_error() const { return exec_error_; }

 private:
  pid_t pid_ = -1;
  int exec_error_ = 0;
  std::string command_name_;  // what the kernel names the process after exec
  bool reaped_ = false;
};

}  // namespace e2e
