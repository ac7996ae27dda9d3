// SPDX-License-Identifier: MIT
// The colour rules as the documents state them: the first rule that applies
// decides whether a stream is coloured. README.md's numbered list, the manual
// page's ENVIRONMENT section, the package description's list of variables and
// docs/design.md's order are rendered from this table (tools/docs.cc) or
// checked against it (tests/install/docs_test.cc), and a test reads it as a
// second encoding of the decision and compares it with decide_color
// (src/output/color.cc) over every combination of the variables, naming the
// line below whose rule the program no longer follows. The program itself
// never reads this table: its decision stays a few comparisons.
#pragma once

#include <string_view>

namespace bw::color_rules {

enum class Test : unsigned char {
  SetNotEmpty,  // the variable is set and its value is not empty
  Exactly,      // the variable is set to exactly `value`
  SetNot,       // the variable is set and its value is not exactly `value`
  Set,          // the variable is set, to anything, the empty value included
  NotTerminal,  // the stream is not a terminal
  Otherwise,    // always: the last rule
};

struct Rule {
  Test test;
  std::string_view variable;  // empty for NotTerminal and Otherwise
  std::string_view value;     // for Exactly and SetNot
  bool colored;
  int line;  // of this file, named when the program does not follow the rule
};

// clang-format off
inline constexpr Rule RULES[] = {
    {Test::SetNotEmpty, "NO_COLOR", {}, false, __LINE__},
    {Test::SetNotEmpty, "CLICOLOR_FORCE", {}, true, __LINE__},
    {Test::Exactly, "CLICOLOR", "0", false, __LINE__},
    {Test::NotTerminal, {}, {}, false, __LINE__},
    {Test::SetNot, "TERM", "dumb", true, __LINE__},
    {Test::Set, "CLICOLOR", {}, true, __LINE__},
    {Test::Set, "CI", {}, true, __LINE__},
    {Test::Otherwise, {}, {}, false, __LINE__},
};
// clang-format on

inline constexpr std::string_view SOURCE_FILE = "tools/color_rules.h";

}  // namespace bw::color_rules
