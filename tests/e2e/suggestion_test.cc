// SPDX-License-Identifier: MIT
// Which flag, if any, a mistyped long flag is pointed to: the tip line and the
// usage line of the report name the same flag. Mistypings whose handling is
// also a matter of the grammar (the value part, an undecodable byte) are in
// the grammar table.
#include <string>

#include "cases/flag_suggestion.h"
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
    EXPECT_SAME_BYTES(run.err, unexpected_argument_report(shown, offered));
    EXPECT_EQ(run.ending, exited(2));
  }
}

}  // namespace
}  // namespace e2e
