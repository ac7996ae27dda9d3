// SPDX-License-Identifier: MIT
// The process around the texts: an empty argument vector, standard
// descriptors closed at start, and output streams that fail or whose reader
// is gone. The status is never a signal; a help page or version line that
// cannot be written is a failure (status 1).
#include <string>
#include <vector>

#include "expected_output.h"
#include "gtest/gtest.h"
#include "run_program.h"

namespace e2e {
namespace {

// Linux starts such a process with one empty element 0 instead; either way
// there is no argument to interpret.
TEST(ProcessFaults, EmptyArgumentVectorSucceedsSilently) {
  Invocation invocation = program_with({});
  invocation.argv.clear();
  const RunResult run = run_program(invocation);
  EXPECT_SAME_BYTES(run.out, "");
  EXPECT_SAME_BYTES(run.err, "");
  EXPECT_EQ(run.ending, exited(0));
}

// A help page or version line that cannot be written is a failure: the
// general failure line says what failed and why, in the same words whatever
// the C library, uncoloured, and the status is 1. A reader that has gone is
// no failure (status 0, nothing said), and a report that cannot be written
// keeps status 2. The other stream, captured, holds only the failure line.
TEST(ProcessFaults, FailedWrites) {
  struct Case {
    const char* arg;
    Stream out;
    Stream err;
    std::vector<std::string> env;
    std::string err_text;
    int status;
  };
  const std::string no_space = ": no space is left on the device\n";
  const std::string help_failed = "error: could not write the help page to standard output";
  const std::string version_failed = "error: could not write the version line to standard output";
  const Case CASES[] = {
      {"--help", Stream::DevFull, Stream::Pipe, {}, help_failed + no_space, 1},
      {"-h", Stream::DevFull, Stream::Pipe, {"CLICOLOR_FORCE=1"}, help_failed + no_space, 1},
      {"--version", Stream::DevFull, Stream::Pipe, {}, version_failed + no_space, 1},
      {"-V", Stream::DevFull, Stream::Pipe, {"CLICOLOR_FORCE=1"}, version_failed + no_space, 1},
      {"--help", Stream::BrokenPipe, Stream::Pipe, {}, "", 0},
      {"--version", Stream::BrokenPipe, Stream::Pipe, {"CLICOLOR_FORCE=1"}, "", 0},
      // The failure line cannot be written either: the status still says so.
      {"--version", Stream::DevFull, Stream::DevFull, {}, "", 1},
      {"--help", Stream::DevFull, Stream::BrokenPipe, {}, "", 1},
      {"--bogus", Stream::Pipe, Stream::DevFull, {}, "", 2},
      {"--bogus", Stream::Pipe, Stream::BrokenPipe, {}, "", 2},
      {"--help=x", Stream::DevFull, Stream::DevFull, {}, "", 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(std::string(c.arg) + " with 1 on " + stream_name(c.out) + ", 2 on " +
                 stream_name(c.err) + (c.env.empty() ? "" : ", " + c.env[0]));
    Invocation invocation = program_with({c.arg}, c.env);
    invocation.out = c.out;
    invocation.err = c.err;
    const RunResult run = run_program(invocation);
    EXPECT_SAME_BYTES(run.out, "");
    EXPECT_SAME_BYTES(run.err, c.err_text);
    EXPECT_EQ(run.ending, exited(c.status));
  }
}

// Every combination of descriptors 0, 1 and 2 closed at start; where a stream
// is open its output is exact.
TEST(ProcessFaults, ClosedStandardDescriptorsAreTolerated) {
  const std::string bogus_report = unexpected_argument_report("--bogus");
  for (const bool help : {true, false}) {
    for (int closed = 0; closed < 8; ++closed) {
      const bool in_closed = (closed & 1) != 0;
      const bool out_closed = (closed & 2) != 0;
      const bool err_closed = (closed & 4) != 0;
      SCOPED_TRACE(std::string(help ? "--help" : "--bogus") + " with closed:" +
                   (in_closed ? " 0" : "") + (out_closed ? " 1" : "") + (err_closed ? " 2" : ""));
      Invocation invocation = program_with({help ? "--help" : "--bogus"});
      invocation.in = in_closed ? Stream::Closed : Stream::Pipe;
      invocation.out = out_closed ? Stream::Closed : Stream::Pipe;
      invocation.err = err_closed ? Stream::Closed : Stream::Pipe;
      const RunResult run = run_program(invocation);
      EXPECT_SAME_BYTES(run.out, help && !out_closed ? std::string(HELP_PAGE) : "");
      EXPECT_SAME_BYTES(run.err, !help && !err_closed ? bogus_report : "");
      EXPECT_EQ(run.ending, exited(help ? 0 : 2));
    }
  }
}

}  // namespace
}  // namespace e2e
