// SPDX-License-Identifier: MIT
// Which flag, if any, a mistyped long flag is pointed to: the tip line and the
// usage line of the report name the same flag. Mistypings whose handling is
// also a matter of the grammar (the value part, an undecodable byte) are in
// the grammar table.
#include <string>

#include "cases/flag_suggestion.h"
#include "cases/similarity_edges.h"
#include "cli/suggest.h"
#include "expected_output.h"
#include "gtest/gtest.h"
#include "run_program.h"

namespace e2e {
namespace {

// The same cases are scored by the unit tests.
TEST(Suggestion, MostSimilarFlagAboveThresholdIsOffered) {
  for (const cases::MistypeCase& c : cases::MISTYPE_CASES) {
    // The empty name is typed as "--=": "--" alone is the separator.
    const std::string argument = "--" + std::string(c.typed) + (c.typed.empty() ? "=" : "");
    const std::string shown = "--" + std::string(c.typed);
    const std::string offered = c.answer ? "--" + std::string(*c.answer) : "";
    SCOPED_TRACE(argument);
    const RunResult run = run_program(program_with({argument}));
    EXPECT_SAME_BYTES(run.out, "");
    EXPECT_PRED_FORMAT2(same_bytes_as(std::string(cases::MISTYPE_SOURCE)), run.err,
                        unexpected_argument_report(shown, offered));
    EXPECT_EQ(run.ending, exited(2));
  }
}

// A typed name that scores just above the threshold against help earns the
// tip, and one that scores at or just under it does not: both computed from
// the threshold.
TEST(Suggestion, ScoreJustAboveTheThresholdIsOfferedAndOneAtItIsNot) {
  const std::string above = cases::just_above(bw::SIMILARITY_THRESHOLD, "help");
  const std::string under = cases::just_under(bw::SIMILARITY_THRESHOLD, "help");
  const ExpectedRun runs[] = {
      {{"--" + above}, "", unexpected_argument_report("--" + above, "--help"), 2},
      {{"--" + under}, "", unexpected_argument_report("--" + under, ""), 2},
  };
  expect_runs(runs, "tests/cases/similarity_edges.h");
}

}  // namespace
}  // namespace e2e
