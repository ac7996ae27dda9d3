// SPDX-License-Identifier: MIT
#include "output/color.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "cases/color_decision.h"

namespace bw {
namespace {

// The variables of a case, as the program would read them.
ColorEnvironment environment_of(const cases::Strings& variables) {
  ColorEnvironment environment;
  for (const std::string_view variable : variables) {
    // The split is at the first '=', so "TERM=" gives the name TERM with an empty value that is
    // still assigned, while a variable absent from the list leaves its field at the default. Each
    // string needs an '=': without one, equals + 1 wraps to 0 and the whole string becomes the
    // value.
    const std::size_t equals = variable.find('=');
    const std::string_view name = variable.substr(0, equals);
    const std::string_view value = variable.substr(equals + 1);
    if (name == "NO_COLOR") environment.no_color = value;
    if (name == "CLICOLOR_FORCE") environment.clicolor_force = value;
    if (name == "CLICOLOR") environment.clicolor = value;
    if (name == "TERM") environment.term = value;
    if (name == "CI") environment.ci = value;
  }
  return environment;
}

std::string describe(const cases::ColorCase& c) {
  std::string text;
  for (const std::string_view variable : c.env) text += std::string(variable) + " ";
  return text + (c.terminal ? "on a terminal" : "on a pipe");
}

// The same cases run through the program in the end-to-end tests.
TEST(DecideColor, RulesApplyInOrder) {
  for (const cases::ColorCase& c : cases::COLOR_CASES) {
    EXPECT_EQ(decide_color(environment_of(c.env), c.terminal), c.colored) << describe(c);
  }
}

TEST(ResolveColor, ExplicitModesIgnoreTheEnvironment) {
  // Descriptor -1 is never an open stream, so the answer has to come from the mode alone.
  EXPECT_TRUE(resolve_color(ColorMode::Always, -1));
  EXPECT_FALSE(resolve_color(ColorMode::Never, -1));
}

TEST(ResolveColor, OverrideDecidesAuto) {
  set_color_override(ColorMode::Always);
  EXPECT_TRUE(resolve_color(ColorMode::Auto, -1));
  EXPECT_FALSE(resolve_color(ColorMode::Never, -1));
  // The override outlives the call that sets it, so Auto is put back for tests that run later in
  // the same process.
  set_color_override(ColorMode::Auto);
}

}  // namespace
}  // namespace bw
