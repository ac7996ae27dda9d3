// SPDX-License-Identifier: MIT
// Which flag, if any, a mistyped long flag is pointed to: the tip line and the
// usage line of the report name the same flag. Mistypings whose handling is
// also a matter of the grammar (--he, --v, --HELP, --foo, the empty name, an
// undecodable byte) are in the grammar table.
#include <string>

#include "expected_output.h"
#include "gtest/gtest.h"
#include "run_program.h"

namespace e2e {
namespace {

TEST(Suggestion, MostSimilarFlagAboveThresholdIsOffered) {
  struct Case {
    std::string typed;      // what follows "--"
    std::string suggested;  // the flag the tip names, empty for no tip
  };
  const Case CASES[] = {
      {"h", "--help"},
      {"e", "--help"},  // both flags pass the threshold; help scores higher
      {"hepl", "--help"},
      {"verosin", "--version"},  // three differing pairs count as one transposition
      {"helpversion", "--version"},
      {"Help", "--help"},
      {"vv", ""},
      // Scores 0.7000000000000001 against help: just above the threshold.
      {"help" + std::string(36, 'x'), "--help"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE("--" + c.typed);
    const RunResult run = run_program(program_with({"--" + c.typed}));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, unexpected_argument_report("--" + c.typed, c.suggested));
    EXPECT_EQ(run.ending, exited(2));
  }
}

}  // namespace
}  // namespace e2e
