// SPDX-License-Identifier: MIT
// Every class of argument and how the first deciding argument ends
// interpretation. The unit tests check the outcome record for each case; the
// end-to-end tests run the program with the same arguments and compare the
// text it prints, its stream and its status.
#pragma once

#include <string_view>

#include "cases/strings.h"

namespace cases {

enum class Outcome {
  Success,      // nothing printed, status 0
  HelpPage,     // the help page on standard output, status 0
  VersionLine,  // the version line on standard output, status 0
  UnexpectedArgument,
  UnexpectedValue,
};

// For the two kinds of report: the offending argument as shown (for a value,
// the flag that got it), the value as shown, and the flag a tip offers (empty
// for no tip). The report's usage line names the flag that got a value, or
// the flag the tip offers, and nothing else. An undecodable byte is shown as
// U+FFFD (EF BF BD).
struct GrammarCase {
  Strings args;  // after the program path
  Outcome outcome;
  std::string_view invalid_arg = {};
  std::string_view invalid_value = {};
  std::string_view suggested_flag = {};
};

// clang-format off
inline constexpr GrammarCase GRAMMAR_CASES[] = {
    {{}, Outcome::Success},
    {{"--"}, Outcome::Success},

    // A request ends the walk; the rest of a cluster and later arguments are
    // never looked at.
    {{"--help"}, Outcome::HelpPage},
    {{"-h"}, Outcome::HelpPage},
    {{"--version"}, Outcome::VersionLine},
    {{"-V"}, Outcome::VersionLine},
    {{"-hV"}, Outcome::HelpPage},
    {{"-hx"}, Outcome::HelpPage},
    {{"-h=x"}, Outcome::HelpPage},
    {{"-hfoo"}, Outcome::HelpPage},
    {{"-h\xFF"}, Outcome::HelpPage},
    {{"-h", "--foo"}, Outcome::HelpPage},
    {{"--help", "--foo"}, Outcome::HelpPage},
    {{"-Vh"}, Outcome::VersionLine},
    {{"--version", "--help"}, Outcome::VersionLine},

    // A value attached to a flag that takes none.
    {{"--help=x"}, Outcome::UnexpectedValue, "--help", "x"},
    {{"--help="}, Outcome::UnexpectedValue, "--help", ""},
    {{"--help=a=b"}, Outcome::UnexpectedValue, "--help", "a=b"},
    {{"--version=x"}, Outcome::UnexpectedValue, "--version", "x"},
    {{"--help=\xFF"}, Outcome::UnexpectedValue, "--help", "\xEF\xBF\xBD"},

    // Long flags that match nothing: the name alone is shown and scored.
    {{"--he"}, Outcome::UnexpectedArgument, "--he", {}, "--help"},
    {{"--v"}, Outcome::UnexpectedArgument, "--v", {}, "--version"},
    {{"--hel=x"}, Outcome::UnexpectedArgument, "--hel", {}, "--help"},
    {{"--verison"}, Outcome::UnexpectedArgument, "--verison", {}, "--version"},
    {{"--hel\xFF" "p"}, Outcome::UnexpectedArgument, "--hel\xEF\xBF\xBD" "p", {}, "--help"},
    {{"--HELP"}, Outcome::UnexpectedArgument, "--HELP"},
    {{"--foo"}, Outcome::UnexpectedArgument, "--foo"},
    {{"--foo=bar"}, Outcome::UnexpectedArgument, "--foo"},
    {{"--=x"}, Outcome::UnexpectedArgument, "--"},
    {{"--="}, Outcome::UnexpectedArgument, "--"},
    {{"---"}, Outcome::UnexpectedArgument, "---"},
    {{"--\xFF"}, Outcome::UnexpectedArgument, "--\xEF\xBF\xBD"},

    // Short clusters: only the first character is ever examined.
    {{"-x"}, Outcome::UnexpectedArgument, "-x"},
    {{"-xh"}, Outcome::UnexpectedArgument, "-x"},
    {{"-x", "-h"}, Outcome::UnexpectedArgument, "-x"},
    {{"-="}, Outcome::UnexpectedArgument, "-="},
    {{"-1"}, Outcome::UnexpectedArgument, "-1"},
    {{"-12"}, Outcome::UnexpectedArgument, "-1"},
    {{"-1.5"}, Outcome::UnexpectedArgument, "-1"},
    {{"-\xC3\xA9x"}, Outcome::UnexpectedArgument, "-\xC3\xA9"},
    {{"-\xFF" "h"}, Outcome::UnexpectedArgument, "-\xEF\xBF\xBD" "h"},

    // Plain tokens, never offered a suggestion.
    {{"-"}, Outcome::UnexpectedArgument, "-"},
    {{"x"}, Outcome::UnexpectedArgument, "x"},
    {{"help"}, Outcome::UnexpectedArgument, "help"},
    {{"version"}, Outcome::UnexpectedArgument, "version"},
    {{""}, Outcome::UnexpectedArgument, ""},
    {{"\xFF"}, Outcome::UnexpectedArgument, "\xEF\xBF\xBD"},

    // After the separator every argument is a plain token.
    {{"--", "x"}, Outcome::UnexpectedArgument, "x"},
    {{"--", "--"}, Outcome::UnexpectedArgument, "--"},
    {{"--", "--help"}, Outcome::UnexpectedArgument, "--help"},
    {{"--", "-h"}, Outcome::UnexpectedArgument, "-h"},

    // The first offending argument decides, whatever follows.
    {{"--foo", "--help"}, Outcome::UnexpectedArgument, "--foo"},
    {{"x", "--help"}, Outcome::UnexpectedArgument, "x"},
};
// clang-format on

inline constexpr std::string_view GRAMMAR_SOURCE = "tests/cases/argument_grammar.h";

}  // namespace cases
