// SPDX-License-Identifier: MIT
// Every kind of token through the real program: how it is classified, what
// the first offending or requesting argument yields, and how undecodable
// bytes are shown. Colour is off: pipes and no colour variables.
#include <string>
#include <vector>

#include "cases/argument_grammar.h"
#include "expected_output.h"
#include "gtest/gtest.h"
#include "run_program.h"

namespace e2e {
namespace {

using cases::Outcome;

// What the program prints for a case, on which stream, and its status.
ExpectedRun expected_run(const cases::GrammarCase& c) {
  ExpectedRun run{std::vector<std::string>(c.args.begin(), c.args.end()), "", "", 0};
  switch (c.outcome) {
    case Outcome::Success: break;
    case Outcome::HelpPage: run.out = HELP_PAGE; break;
    case Outcome::VersionLine: run.out = VERSION_LINE; break;
    case Outcome::UnexpectedArgument:
      run.err = unexpected_argument_report(c.invalid_arg, c.suggested_flag);
      run.status = 2;
      break;
    case Outcome::UnexpectedValue:
      run.err = unexpected_value_report(c.invalid_arg, c.invalid_value);
      run.status = 2;
      break;
  }
  return run;
}

// The same cases are checked against the outcome records in the unit tests.
TEST(ArgumentGrammar, FirstDecidingArgumentGivesTheOutcome) {
  std::vector<ExpectedRun> runs;
  for (const cases::GrammarCase& c : cases::GRAMMAR_CASES) runs.push_back(expected_run(c));
  expect_runs(runs, cases::GRAMMAR_SOURCE);
}

}  // namespace
}  // namespace e2e
