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

}  // namespace
}  // namespace e2e
