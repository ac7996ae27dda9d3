// SPDX-License-Identifier: MIT
#include "output/color.h"

#include <unistd.h>

#include <cstdlib>

namespace bw {
namespace {

// One word on the program's only thread: read and written without a lock.
constinit ColorMode color_override = ColorMode::Auto;

// Set but empty counts as unset here, so NO_COLOR= does not turn colour off.
bool set_and_not_empty(const std::optional<std::string_view>& value) {
  return value && !value->empty();
}

std::optional<std::string_view> variable(const char* name) {
  const char* value = std::getenv(name);
  // This test must come before the conversion: a string_view cannot be made from a null pointer.
  // nullopt also keeps unset apart from set to empty.
  if (value == nullptr) return std::nullopt;
  return value;
}

}  // namespace

// The first rule that applies wins, so the order matters: with NO_COLOR=1 and CLICOLOR_FORCE=1 the
// result is false.
bool decide_color(const ColorEnvironment& environment, bool is_terminal) {
  if (set_and_not_empty(environment.no_color)) return false;
  if (set_and_not_empty(environment.clicolor_force)) return true;
  if (environment.clicolor && *environment.clicolor == "0") return false;
  if (!is_terminal) return false;
  // TERM=dumb does not refuse colour by itself; it falls through, and CLICOLOR=1 or a set CI, even
  // an empty one, still gives true.
  if (environment.term && *environment.term != "dumb") return true;
  if (environment.clicolor) return true;
  return environment.ci.has_value();
}

ColorEnvironment read_color_environment() {
  return {
      .no_color = variable("NO_COLOR"),
      .clicolor_force = variable("CLICOLOR_FORCE"),
      .clicolor = variable("CLICOLOR"),
      .term = variable("TERM"),
      .ci = variable("CI"),
  };
}

bool resolve_color(ColorMode mode, int fd) {
  // Only Auto takes the override, so an explicit Always or Never from the caller wins over it.
  if (mode == ColorMode::Auto) mode = color_override;
  switch (mode) {
    case ColorMode::Always: return true;
    case ColorMode::Never: return false;
    case ColorMode::Auto:
    default: break;  // -Wswitch-enum still names a mode left out
  }
  return decide_color(read_color_environment(), isatty(fd) == 1);
}

void set_color_override(ColorMode mode) { color_override = mode; }

}  // namespace bw
