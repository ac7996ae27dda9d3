// SPDX-License-Identifier: MIT
// Every kind of token through the real program: how it is classified, what
// the first offending or requesting argument yields, and how undecodable
// bytes are shown. Colour is off: pipes and no colour variables.
#include <string>
#include <vector>

#include "expected_output.h"
#include "gtest/gtest.h"
#include "run_program.h"

namespace e2e {
namespace {

// For a report, `out` is empty and the status is 2; for a request, `err` is.
using Case = ExpectedRun;

Case help(std::vector<std::string> args) {
  return {std::move(args), std::string(HELP_PAGE), "", 0};
}
Case version(std::vector<std::string> args) {
  return {std::move(args), std::string(VERSION_LINE), "", 0};
}
Case report(std::vector<std::string> args, std::string err) {
  return {std::move(args), "", std::move(err), 2};
}

// No arguments, "--" and the four plain requests are covered with the
// streams and statuses of each outcome.
TEST(ArgumentGrammar, FirstDecidingArgumentGivesTheOutcome) {
  const std::string FFFD(REPLACEMENT);
  // clang-format off
  const Case CASES[] = {
      help({"-hV"}),
      help({"-hx"}),
      help({"-h=x"}),
      help({"-hfoo"}),
      help({"-h", "--foo"}),
      help({"-h\xFF"}),
      version({"-Vh"}),
      version({"--version", "--help"}),
      report({"--help=x"}, unexpected_value_report("--help", "x")),
      report({"--help="}, unexpected_value_report("--help", "")),
      report({"--help=a=b"}, unexpected_value_report("--help", "a=b")),
      report({"--version=x"}, unexpected_value_report("--version", "x")),
      report({"--help=\xFF"}, unexpected_value_report("--help", FFFD)),
      report({"--he"}, unexpected_argument_report("--he", "--help")),
      report({"--v"}, unexpected_argument_report("--v", "--version")),
      report({"--hel=x"}, unexpected_argument_report("--hel", "--help")),
      report({"--hel\xFF" "p"}, unexpected_argument_report("--hel" + FFFD + "p", "--help")),
      report({"--HELP"}, unexpected_argument_report("--HELP")),
      report({"--foo"}, unexpected_argument_report("--foo")),
      report({"--foo=bar"}, unexpected_argument_report("--foo")),
      report({"--=x"}, unexpected_argument_report("--")),
      report({"--="}, unexpected_argument_report("--")),
      report({"---"}, unexpected_argument_report("---")),
      report({"--\xFF"}, unexpected_argument_report("--" + FFFD)),
      report({"-x"}, unexpected_argument_report("-x")),
      report({"-xh"}, unexpected_argument_report("-x")),
      report({"-x", "-h"}, unexpected_argument_report("-x")),
      report({"-="}, unexpected_argument_report("-=")),
      report({"-1"}, unexpected_argument_report("-1")),
      report({"-12"}, unexpected_argument_report("-1")),
      report({"-1.5"}, unexpected_argument_report("-1")),
      report({"-\xFF" "h"}, unexpected_argument_report("-" + FFFD + "h")),
      report({"-"}, unexpected_argument_report("-")),
      report({"x"}, unexpected_argument_report("x")),
      report({"help"}, unexpected_argument_report("help")),
      report({"version"}, unexpected_argument_report("version")),
      report({""}, unexpected_argument_report("")),
      report({"\xFF"}, unexpected_argument_report(FFFD)),
      report({"--", "x"}, unexpected_argument_report("x")),
      report({"--", "--"}, unexpected_argument_report("--")),
      report({"--", "--help"}, unexpected_argument_report("--help")),
      report({"--", "-h"}, unexpected_argument_report("-h")),
      report({"--foo", "--help"}, unexpected_argument_report("--foo")),
      report({"x", "--help"}, unexpected_argument_report("x")),
  };
  // clang-format on
  expect_runs(CASES);
}

}  // namespace
}  // namespace e2e
