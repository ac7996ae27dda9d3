// SPDX-License-Identifier: MIT
// Text from the command line never drives the terminal: an argument a report
// quotes, a value, and the program name taken from element 0 are inserted as
// only what the escape filter keeps of each, on a coloured terminal, on a
// pipe with colour forced, and plain alike. The program's own styling stays.
#include <string>
#include <vector>

#include "expected_output.h"
#include "gtest/gtest.h"
#include "run_program.h"

namespace e2e {
namespace {

// Where the text goes: a terminal with TERM set (coloured), a pipe with
// colour forced, a plain pipe.
struct Destination {
  const char* name;
  std::vector<std::string> env;
  Stream stream;
  bool colored;
};

TEST(TypedSequences, OnlyWhatTheFilterKeepsReachesAnyStream) {
  enum Text { Argument, Value, Help };
  struct Case {
    std::string argv0;  // empty: the program's own path
    std::string arg;
    std::string usage_name;  // as shown
    std::string piece;       // the quoted argument or value, as shown
    Text text;
  };
  const std::string named = "/opt/b\x1b]0;T\x07w\x1b[2J";
  const Case CASES[] = {
      {"", "x\x1b]2;TITLE\x07\x1b[2J", "brimwhistle", "x", Argument},
      {"", "a\x1b[31mb\x07", "brimwhistle", "ab", Argument},
      {"", "-\x1b[2J", "brimwhistle", "-", Argument},  // only the first letter, ESC, is quoted
      {"", "--help=a\x1b[31mb\x07", "brimwhistle", "ab", Value},
      {"", "--help=\x1b]0;never ends", "brimwhistle", "", Value},
      {named, "--help", "bw", "", Help},
      {named, "--bogus", "bw", "--bogus", Argument},
      {named, "--help=x", "bw", "x", Value},
      // Nothing of the name is kept: the command's name stands in for it.
      {"\x1b[H\x1b[2J", "--help", "brimwhistle", "", Help},
      {"/x/\xC2\x9B"
       "2J",
       "--bogus", "brimwhistle", "--bogus", Argument},
      {"/opt/bin/\x1b", "--help=x", "brimwhistle", "x", Value},
  };
  const Destination DESTINATIONS[] = {
      {"a terminal", {"TERM=xterm"}, Stream::Terminal, true},
      {"a pipe, colour forced", {"CLICOLOR_FORCE=1"}, Stream::Pipe, true},
      {"a pipe", {}, Stream::Pipe, false},
  };
  for (const Case& c : CASES) {
    for (const Destination& to : DESTINATIONS) {
      SCOPED_TRACE(describe_args({c.argv0, c.arg}) + " to " + to.name);
      Invocation invocation = program_with({c.arg}, to.env);
      if (!c.argv0.empty()) invocation.argv[0] = c.argv0;
      const bool help = c.text == Help;
      (help ? invocation.out : invocation.err) = to.stream;
      std::string expected;
      switch (c.text) {
        case Argument:
          expected = to.colored ? colored_unexpected_argument_report(c.piece, "", c.usage_name)
                                : unexpected_argument_report(c.piece, "", c.usage_name);
          break;
        case Value:
          expected = to.colored ? colored_unexpected_value_report("--help", c.piece, c.usage_name)
                                : unexpected_value_report("--help", c.piece, c.usage_name);
          break;
        case Help:
          expected = to.colored ? colored_help_page(c.usage_name) : help_page(c.usage_name);
          break;
      }
      const RunResult run = run_program(invocation);
      EXPECT_SAME_BYTES(run.out, help ? expected : "");
      EXPECT_SAME_BYTES(run.err, help ? "" : expected);
      EXPECT_EQ(run.ending, exited(help ? 0 : 2));
    }
  }
}

}  // namespace
}  // namespace e2e
