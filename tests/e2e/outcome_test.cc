// SPDX-License-Identifier: MIT
// Which stream each outcome is printed on, with which exit status, and the
// three kinds of report as a user reads them.
#include <string>
#include <vector>

#include "expected_output.h"
#include "gtest/gtest.h"
#include "run_program.h"

namespace e2e {
namespace {

TEST(Outcome, EachOutcomeHasItsStreamAndStatus) {
  const ExpectedRun CASES[] = {
      {{}, "", "", 0},
      {{"--"}, "", "", 0},
      {{"-h"}, std::string(HELP_PAGE), "", 0},
      {{"--help"}, std::string(HELP_PAGE), "", 0},
      {{"-V"}, std::string(VERSION_LINE), "", 0},
      {{"--version"}, std::string(VERSION_LINE), "", 0},
      {{"foo"},
       "",
       "error: unexpected argument 'foo' found\n"
       "\n"
       "Usage: brimwhistle\n"
       "\n"
       "For more information, try '--help'.\n",
       2},
      {{"--verison"},
       "",
       "error: unexpected argument '--verison' found\n"
       "\n"
       "  tip: a similar argument exists: '--version'\n"
       "\n"
       "Usage: brimwhistle --version\n"
       "\n"
       "For more information, try '--help'.\n",
       2},
      {{"--help=foo"},
       "",
       "error: unexpected value 'foo' for '--help' found; no more were expected\n"
       "\n"
       "Usage: brimwhistle --help\n"
       "\n"
       "For more information, try '--help'.\n",
       2},
  };
  expect_runs(CASES);
}

}  // namespace
}  // namespace e2e
