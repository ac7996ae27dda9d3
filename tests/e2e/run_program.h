// SPDX-License-Identifier: MIT
// Runs a program as a real child process for end-to-end tests: an explicit
// argument vector of raw bytes (it may be empty), an explicit environment
// (nothing is inherited), and each standard descriptor set up independently.
// Captured streams come back as exact bytes with the way the process ended.
// Failures of the harness itself are reported as test failures.
// BRIMWHISTLE_E2E_WRAPPER, when set in the test runner's environment, is a
// command (words separated by spaces, such as a valgrind command line) put in
// front of every run it can pass on faithfully; see Invocation::unwrapped.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expected_facts.h"

namespace e2e {

// What a standard descriptor of the child is connected to at exec.
enum class Stream {
  Pipe,        // captured for 1 and 2; for 0, a pipe already at end of input
  Terminal,    // a pseudo-terminal in raw mode (no output translation), captured for 1 and 2
  Closed,      // not open at all when the program starts
  DevFull,     // /dev/full: every write fails with ENOSPC
  BrokenPipe,  // a pipe whose read end is already closed
  DevNull,     // /dev/null
};

struct Invocation {
  std::string executable;         // the file passed to execve
  std::vector<std::string> argv;  // the whole vector, element 0 included
  std::vector<std::string> env;   // the whole environment, "NAME=value" each
  Stream in = Stream::DevNull;
  Stream out = Stream::Pipe;
  Stream err = Stream::Pipe;
  // Run as given even when a wrapper is set. Runs are never wrapped either
  // when element 0 is not the executable (a wrapper cannot pass it on), when
  // descriptor 2 is closed (the wrapper reports there), or when measured.
  bool unwrapped = false;
  // Start the program from a small separate process, so that the peak
  // resident size the kernel reports is the program's own and not the test
  // runner's, which a forked child starts out with.
  bool measure_memory = false;
};

// How the process ended: an exit status, or the signal that killed it.
struct Ending {
  bool by_signal = false;
  int number = 0;  // the exit status, or the signal number
  friend bool operator==(const Ending&, const Ending&) = default;
};
inline Ending exited(int status) { return {false, status}; }
void PrintTo(const Ending& ending, std::ostream* os);

struct RunResult {
  std::string out;  // bytes the child wrote to descriptor 1, when captured
  std::string err;  // bytes the child wrote to descriptor 2, when captured
  Ending ending;
  long peak_rss_kib = 0;  // with measure_memory: the program's ru_maxrss
  int exec_error = 0;     // the errno of a failed execve, 0 when it ran
};

// Runs the invocation to its end. A failed execve is a test failure unless
// `exec_may_fail` (probing the kernel's limits); it is reported in exec_error.
RunResult run_program(const Invocation& invocation, bool exec_may_fail = false);

// The program the end-to-end tests run: the build's own. A build that makes
// the static musl program besides its own runs the suite a second time
// against that one, with BRIMWHISTLE_E2E_PROGRAM=musl in the test runner's
// environment.
struct TestedProgram {
  const char* path;
  bool is_static;          // runs in a root that holds nothing but itself
  const char* musl_floor;  // for a musl program: a static musl C program that
                           // does nothing, to compare with; nullptr otherwise
};
const TestedProgram& tested_program();

// The tested program, started under its own path, with `args` after element 0,
// the given environment, and pipes on descriptors 1 and 2.
Invocation program_with(std::vector<std::string> args, std::vector<std::string> env = {});

// An argument list and exactly what the program must print and how it must
// end, when run by program_with (pipes, the plain environment).
struct ExpectedRun {
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int status;
};

// Runs each case and compares both streams and the exit status exactly,
// naming the case's arguments in any failure, and `expected_from`, the file
// whose cases chose the expected bytes.
void expect_runs(std::span<const ExpectedRun> cases,
                 std::string_view expected_from = EXPECTED_FILE);

// A symbolic link to the built program under the given name, in a fresh
// temporary directory; both are removed when the object goes.
class ProgramLink {
 public:
  explicit ProgramLink(std::string_view name);
  ~ProgramLink();
  ProgramLink(const ProgramLink&) = delete;
  ProgramLink& operator=(const ProgramLink&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

// The enumerator's name, for failure messages.
const char* stream_name(Stream stream);

// A readable rendering of argument bytes for failure messages: printable ASCII
// as is, everything else as \xHH, elements separated by spaces.
std::string describe_args(const std::vector<std::string>& args);

}  // namespace e2e
