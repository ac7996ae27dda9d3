// SPDX-License-Identifier: MIT
// The name the program was started under, taken from the last component of
// element 0, shows in the usage lines of the help page and the reports; the
// version line always names the command itself.
#include <string>
#include <vector>

#include "expected_output.h"
#include "gtest/gtest.h"
#include "run_program.h"

namespace e2e {
namespace {

TEST(BinaryName, StartedThroughLinkNamedBw) {
  const ProgramLink link("bw");
  struct Case {
    std::string arg;
    std::string out;
    std::string err;
    int status;
  };
  const Case CASES[] = {
      {"--help", help_page("bw"), "", 0},
      {"-V", std::string(VERSION_LINE), "", 0},
      {"--help=x", "", unexpected_value_report("--help", "x", "bw"), 2},
      {"--bogus", "", unexpected_argument_report("--bogus", "", "bw"), 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.arg);
    Invocation invocation;
    invocation.executable = link.path();
    invocation.argv = {link.path(), c.arg};
    const RunResult run = run_program(invocation);
    EXPECT_SAME_BYTES(run.out, c.out);
    EXPECT_SAME_BYTES(run.err, c.err);
    EXPECT_EQ(run.ending, exited(c.status));
  }
}

TEST(BinaryName, LastComponentOfElementZero) {
  struct Case {
    std::string argv0;
    std::string arg;
    std::string out;
    std::string err;
    int status;
  };
  const Case CASES[] = {
      {"/opt/x/bw", "-h", help_page("bw"), "", 0},
      {"/opt/x/bw", "--verison", "", unexpected_argument_report("--verison", "--version", "bw"), 2},
      {"/opt/x/bw", "--version", std::string(VERSION_LINE), "", 0},
      {"./bw", "--help", help_page("bw"), "", 0},
      {"tools/bw/", "--help", help_page("bw"), "", 0},
      {"bw//", "-h", help_page("bw"), "", 0},
      {"tools/bw/.", "--help", help_page("bw"), "", 0},
      {"/opt/\xFF/bw", "--help", help_page("bw"), "", 0},  // only the last component counts
      {"/opt/x/b\xFFw", "--help", std::string(HELP_PAGE), "", 0},
      {"/opt/x/b\xFFw", "--help=x", "", unexpected_value_report("--help", "x"), 2},
      {"/", "--help", std::string(HELP_PAGE), "", 0},
      {"tools/..", "--help", std::string(HELP_PAGE), "", 0},
      {"", "--help", std::string(HELP_PAGE), "", 0},
      {".", "--help", std::string(HELP_PAGE), "", 0},
      {"./", "--help", std::string(HELP_PAGE), "", 0},
      // A name ending in a space keeps it, even where it ends the line.
      {"bw ", "--help", help_page("bw "), "", 0},
      {"bw ", "--help=x", "", unexpected_value_report("--help", "x", "bw "), 2},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(describe_args({c.argv0, c.arg}));
    Invocation invocation = program_with({c.arg});
    invocation.argv[0] = c.argv0;
    const RunResult run = run_program(invocation);
    EXPECT_SAME_BYTES(run.out, c.out);
    EXPECT_SAME_BYTES(run.err, c.err);
    EXPECT_EQ(run.ending, exited(c.status));
  }
}

// An element 0 whose last component is valid UTF-8 but holds nothing the
// escape filter keeps would leave "Usage: " naming nothing: the command's own
// name stands in for it, on the help page and in every report.
TEST(BinaryName, NothingKeptOfTheNameGivesWayToTheCommandName) {
  const char* const NAMES[] = {
      "\xC2\x9B"
      "2J",  // a C1 control sequence written in UTF-8
      "/x/\xC2\x9B"
      "2J",  // the same after a directory
      "/opt/bin/\xC2\x85\xC2\x9D"
      "0;T\xC2\x9C",                           // C1 controls and a C1 string
      "\x1b[H\x1b[2J",                         // ESC sequences
      "/opt/bin/\x1b]0;title\x07\x1b[?1049h",  // a string ended by BEL, then a mode
      "\x07",                                  // BEL
      "/opt/bin/\x07\x08\x7F\x18",             // BEL, backspace, DEL, CAN
      "\x1b",                                  // a lone ESC
      "/opt/bin/\x1b",                         // a lone ESC after a directory
      "tools/\x1b]2;never ended/",             // an unended string, a slash after it
  };
  struct Outcome {
    const char* arg;
    std::string out;
    std::string err;
    int status;
  };
  const Outcome OUTCOMES[] = {
      {"--help", std::string(HELP_PAGE), "", 0},
      {"--bogus", "", unexpected_argument_report("--bogus"), 2},
      {"--verison", "", unexpected_argument_report("--verison", "--version"), 2},
      {"--help=x", "", unexpected_value_report("--help", "x"), 2},
  };
  for (const char* name : NAMES) {
    for (const Outcome& o : OUTCOMES) {
      SCOPED_TRACE(describe_args({name, o.arg}));
      Invocation invocation = program_with({o.arg});
      invocation.argv[0] = name;
      const RunResult run = run_program(invocation);
      EXPECT_SAME_BYTES(run.out, o.out);
      EXPECT_SAME_BYTES(run.err, o.err);
      EXPECT_EQ(run.ending, exited(o.status));
    }
  }
}

}  // namespace
}  // namespace e2e
