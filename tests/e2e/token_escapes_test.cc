// SPDX-License-Identifier: MIT
// Escape sequences and control bytes typed inside an argument never reach
// the terminal: a coloured report and a plain one both quote only what the
// escape filter keeps of the token.
#include <string>

#include "expected_output.h"
#include "gtest/gtest.h"
#include "run_program.h"

namespace e2e {
namespace {

TEST(TokenEscapes, RemovedWhetherColoredOrNot) {
  struct Case {
    std::string token;
    std::string shown_plain;
  };
  // clang-format off
  const Case CASES[] = {
      {"a\x1b[31mb", "ab"},
      {"x\x1b]0;title\x07y", "xy"},
      {"a\tb\nc\rd", "a\tb\nc\rd"},  // the line feed gives the report one more line
      {"a\x07" "b\x08" "c\x7F" "d", "abcd"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"a\xC2\x9B" "b", "a"},            // U+009B is CSI: b is its final byte
      {"a\xC2\x85" "b\xC2\xA0", "ab\xC2\xA0"},  // U+0085 is a C1 control, U+00A0 a character
      {"a\x1b[1;2\x18" "b", "ab"},         // CAN cuts the sequence short
      {"a\x1bP1|data\x1b\\b", "ab"},       // a device-control string runs to the next ESC
      {"\x1b[1<~X", "X"},                 // ~ and @ end every control sequence, ignored ones too
      {"\x1b[ ~X", "X"},
      {"\x1b[1<@X", "X"},
  };
  // clang-format on
  for (const Case& c : CASES) {
    SCOPED_TRACE(describe_args({c.token}));
    const RunResult colored = run_program(program_with({c.token}, {"CLICOLOR_FORCE=1"}));
    EXPECT_SAME_BYTES(colored.err, colored_unexpected_argument_report(c.shown_plain));
    EXPECT_EQ(colored.ending, exited(2));

    const RunResult plain = run_program(program_with({c.token}));
    EXPECT_SAME_BYTES(plain.err, unexpected_argument_report(c.shown_plain));
    EXPECT_EQ(plain.ending, exited(2));
  }
}

}  // namespace
}  // namespace e2e
