// SPDX-License-Identifier: MIT
// Colour through real terminals and pipes: the exact coloured bytes of the
// help page and of a report, and the colour decision made for each stream on
// its own from the environment and whether that stream is a terminal.
#include <string>
#include <vector>

#include "cases/color_decision.h"
#include "expected_output.h"
#include "gtest/gtest.h"
#include "run_program.h"

namespace e2e {
namespace {

Stream other_kind(Stream stream) {
  return stream == Stream::Terminal ? Stream::Pipe : Stream::Terminal;
}

TEST(Color, HelpPageOnTerminalIsColored) {
  for (const char* flag : {"-h", "--help"}) {
    SCOPED_TRACE(flag);
    Invocation invocation = program_with({flag}, {"TERM=xterm"});
    invocation.out = Stream::Terminal;
    const RunResult run = run_program(invocation);
    EXPECT_SAME_BYTES(run.out, COLORED_HELP_PAGE);
    EXPECT_SAME_BYTES(run.err, "");
    EXPECT_EQ(run.ending, exited(0));
  }
}

TEST(Color, ReportOnTerminalIsColored) {
  struct Case {
    std::string arg;
    std::string err;
  };
  const Case CASES[] = {
      {"--verison", std::string(COLORED_VERISON_REPORT)},
      // The empty value still gets its own pair of sequences.
      {"--help=", colored_unexpected_value_report("--help", "")},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.arg);
    Invocation invocation = program_with({c.arg}, {"TERM=xterm"});
    invocation.err = Stream::Terminal;
    const RunResult run = run_program(invocation);
    EXPECT_SAME_BYTES(run.out, "");
    EXPECT_SAME_BYTES(run.err, c.err);
    EXPECT_EQ(run.ending, exited(2));
  }
}

// Each case is tried for the help page on standard output and for a report
// on standard error; the other stream is always of the other kind, so a
// decision made for the wrong stream shows. The same cases are put to the
// colour decision itself in the unit tests.
TEST(Color, DecidedPerStreamFromEnvironmentAndTerminal) {
  for (const cases::ColorCase& c : cases::COLOR_CASES) {
    const std::vector<std::string> env(c.env.begin(), c.env.end());
    const Stream stream = c.terminal ? Stream::Terminal : Stream::Pipe;
    SCOPED_TRACE(describe_args(env) + (c.terminal ? " on a terminal" : " on a pipe"));
    Invocation help = program_with({"--help"}, env);
    help.out = stream;
    help.err = other_kind(stream);
    const RunResult help_run = run_program(help);
    EXPECT_SAME_BYTES(help_run.out, c.colored ? COLORED_HELP_PAGE : HELP_PAGE);
    EXPECT_SAME_BYTES(help_run.err, "");

    Invocation report = program_with({"--verison"}, env);
    report.err = stream;
    report.out = other_kind(stream);
    const RunResult report_run = run_program(report);
    EXPECT_SAME_BYTES(report_run.out, "");
    EXPECT_SAME_BYTES(report_run.err, c.colored
                                          ? std::string(COLORED_VERISON_REPORT)
                                          : unexpected_argument_report("--verison", "--version"));
  }
}

TEST(Color, VersionLineNeverHasEscapes) {
  struct Case {
    std::vector<std::string> env;
    Stream stream;
  };
  const Case CASES[] = {
      {{"CLICOLOR_FORCE=1"}, Stream::Pipe},
      {{"TERM=xterm", "CLICOLOR_FORCE=1"}, Stream::Terminal},
  };
  for (const Case& c : CASES) {
    for (const char* flag : {"-V", "--version"}) {
      SCOPED_TRACE(describe_args(c.env) + " " + flag);
      Invocation invocation = program_with({flag}, c.env);
      invocation.out = c.stream;
      const RunResult run = run_program(invocation);
      EXPECT_SAME_BYTES(run.out, VERSION_LINE);
      EXPECT_SAME_BYTES(run.err, "");
      EXPECT_EQ(run.ending, exited(0));
    }
  }
}

}  // namespace
}  // namespace e2e
