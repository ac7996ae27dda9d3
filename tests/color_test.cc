// SPDX-License-Identifier: MIT
#include "output/color.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(DecideColor, RulesApplyInOrder) {
  struct Case {
    const char* name;
    ColorEnvironment environment;
    bool is_terminal;
    bool color;
  };
  const Case cases[] = {
      {"nothing set, terminal", {}, true, false},
      {"nothing set, pipe", {}, false, false},
      {"TERM=xterm on a terminal", {.term = "xterm"}, true, true},
      {"TERM=xterm on a pipe", {.term = "xterm"}, false, false},
      {"TERM=dumb", {.term = "dumb"}, true, false},
      {"TERM empty counts as set", {.term = ""}, true, true},
      {"NO_COLOR=1 beats CLICOLOR_FORCE", {.no_color = "1", .clicolor_force = "1"}, false, false},
      {"NO_COLOR=1 on a terminal", {.no_color = "1", .term = "xterm"}, true, false},
      {"NO_COLOR empty is ignored", {.no_color = "", .term = "xterm"}, true, true},
      {"CLICOLOR_FORCE=1 on a pipe", {.clicolor_force = "1"}, false, true},
      {"CLICOLOR_FORCE empty on a pipe", {.clicolor_force = ""}, false, false},
      {"CLICOLOR_FORCE beats CLICOLOR=0", {.clicolor_force = "1", .clicolor = "0"}, false, true},
      {"CLICOLOR=0 beats TERM", {.clicolor = "0", .term = "xterm"}, true, false},
      {"CLICOLOR=00 is not 0", {.clicolor = "00", .term = "xterm"}, true, true},
      {"CLICOLOR=1 on a pipe", {.clicolor = "1"}, false, false},
      {"CLICOLOR=1 with TERM=dumb", {.clicolor = "1", .term = "dumb"}, true, true},
      {"CLICOLOR empty on a terminal", {.clicolor = ""}, true, true},
      {"CI set", {.ci = "true"}, true, true},
      {"CI set empty", {.ci = ""}, true, true},
      {"CI with TERM=dumb", {.term = "dumb", .ci = "1"}, true, true},
      {"CI on a pipe", {.ci = "true"}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decide_color(c.environment, c.is_terminal), c.color) << c.name;
  }
}

TEST(ResolveColor, ExplicitModesIgnoreTheEnvironment) {
  EXPECT_TRUE(resolve_color(ColorMode::Always, -1));
  EXPECT_FALSE(resolve_color(ColorMode::Never, -1));
}

TEST(ResolveColor, OverrideDecidesAuto) {
  set_color_override(ColorMode::Always);
  EXPECT_TRUE(resolve_color(ColorMode::Auto, -1));
  EXPECT_FALSE(resolve_color(ColorMode::Never, -1));
  set_color_override(ColorMode::Auto);
}

}  // namespace
}  // namespace bw
