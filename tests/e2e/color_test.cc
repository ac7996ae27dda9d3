// SPDX-License-Identifier: MIT
// Colour through real terminals and pipes: the exact coloured bytes of the
// help page and of a report, and the colour decision made for each stream on
// its own from the environment and whether that stream is a terminal.
#include <string>
#include <vector>

#include "expected_output.h"
#include "gtest/gtest.h"
#include "run_program.h"

namespace e2e {
namespace {

// The empty value still gets its own pair of sequences.
constexpr std::string_view COLORED_EMPTY_VALUE_REPORT =
    "\x1b[1m\x1b[31merror:\x1b[0m unexpected value '\x1b[33m\x1b[0m' for '\x1b[1m--help\x1b[0m'"
    " found; no more were expected"
    "\n\n\x1b[1m\x1b[4mUsage:\x1b[0m \x1b[1mbrimwhistle\x1b[0m \x1b[1m--help\x1b[0m"
    "\n\nFor more information, try '\x1b[1m--help\x1b[0m'.\n";

Stream other_kind(Stream stream) {
  return stream == Stream::Terminal ? Stream::Pipe : Stream::Terminal;
}

TEST(Color, HelpPageOnTerminalIsColored) {
  for (const char* flag : {"-h", "--help"}) {
    SCOPED_TRACE(flag);
    Invocation invocation = program_with({flag}, {"TERM=xterm"});
    invocation.out = Stream::Terminal;
    const RunResult run = run_program(invocation);
    EXPECT_EQ(run.out, COLORED_HELP_PAGE);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.ending, exited(0));
  }
}

TEST(Color, ReportOnTerminalIsColored) {
  struct Case {
    std::string arg;
    std::string_view err;
  };
  const Case CASES[] = {
      {"--verison", COLORED_VERISON_REPORT},
      {"--help=", COLORED_EMPTY_VALUE_REPORT},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.arg);
    Invocation invocation = program_with({c.arg}, {"TERM=xterm"});
    invocation.err = Stream::Terminal;
    const RunResult run = run_program(invocation);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.ending, exited(2));
  }
}

// Each row is tried for the help page on standard output and for a report on
// standard error; the other stream is always of the other kind, so a decision
// made for the wrong stream shows.
TEST(Color, DecidedPerStreamFromEnvironmentAndTerminal) {
  struct Case {
    std::vector<std::string> env;
    Stream stream;
    bool colored;
  };
  const Case CASES[] = {
      {{}, Stream::Terminal, false},
      {{"TERM=xterm"}, Stream::Terminal, true},
      {{"TERM=xterm"}, Stream::Pipe, false},
      {{"TERM=dumb"}, Stream::Terminal, false},
      {{"TERM="}, Stream::Terminal, true},
      {{"NO_COLOR=", "TERM=xterm"}, Stream::Terminal, true},
      {{"NO_COLOR=1", "CLICOLOR_FORCE=1", "TERM=xterm"}, Stream::Terminal, false},
      {{"CLICOLOR_FORCE=1"}, Stream::Pipe, true},
      {{"CLICOLOR_FORCE=", "TERM=xterm"}, Stream::Pipe, false},
      {{"CLICOLOR_FORCE=1", "CLICOLOR=0"}, Stream::Pipe, true},
      {{"CLICOLOR=0", "TERM=xterm"}, Stream::Terminal, false},
      {{"CLICOLOR=00", "TERM=xterm"}, Stream::Terminal, true},
      {{"CLICOLOR=1", "TERM=dumb"}, Stream::Terminal, true},
      {{"CLICOLOR="}, Stream::Terminal, true},
      {{"CLICOLOR=1"}, Stream::Pipe, false},
      {{"CI=true"}, Stream::Terminal, true},
      {{"CI="}, Stream::Terminal, true},
      {{"CI=true", "TERM=dumb"}, Stream::Terminal, true},
      {{"CI=true", "TERM=xterm"}, Stream::Pipe, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(describe_args(c.env) +
                 (c.stream == Stream::Terminal ? " on a terminal" : " on a pipe"));
    Invocation help = program_with({"--help"}, c.env);
    help.out = c.stream;
    help.err = other_kind(c.stream);
    const RunResult help_run = run_program(help);
    EXPECT_EQ(help_run.out, c.colored ? COLORED_HELP_PAGE : HELP_PAGE);
    EXPECT_EQ(help_run.err, "");

    Invocation report = program_with({"--verison"}, c.env);
    report.err = c.stream;
    report.out = other_kind(c.stream);
    const RunResult report_run = run_program(report);
    EXPECT_EQ(report_run.out, "");
    EXPECT_EQ(report_run.err, c.colored ? std::string(COLORED_VERISON_REPORT)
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
      EXPECT_EQ(run.out, VERSION_LINE);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.ending, exited(0));
    }
  }
}

}  // namespace
}  // namespace e2e
