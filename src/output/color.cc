// SPDX-License-Identifier: MIT
#include "output/color.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstddef>

namespace bw {
namespace {

constinit std::atomic<ColorMode> color_override{ColorMode::Auto};

bool set_and_not_empty(const std::optional<std::string_view>& value) {
  return value && !value->empty();
}

struct ColorVariable {
  std::string_view name;
  std::optional<std::string_view> ColorEnvironment::*value;
};

constexpr ColorVariable COLOR_VARIABLES[] = {
    {"NO_COLOR", &ColorEnvironment::no_color},
    {"CLICOLOR_FORCE", &ColorEnvironment::clicolor_force},
    {"CLICOLOR", &ColorEnvironment::clicolor},
    {"TERM", &ColorEnvironment::term},
    {"CI", &ColorEnvironment::ci},
};

// The bytes the names start with: most entries are passed over on one test.
constexpr std::array<bool, 256> FIRST_BYTES = [] {
  std::array<bool, 256> first{};
  for (const ColorVariable& variable : COLOR_VARIABLES) {
    first[static_cast<unsigned char>(variable.name[0])] = true;
  }
  return first;
}();

// Returns the value of `entry` ("NAME=value") when its name is `name`. The
// names are a few bytes long: comparing in place beats a call to strncmp,
// and the entry's terminating NUL differs from every name byte.
const char* value_if_named(const char* entry, std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (entry[i] != name[i]) return nullptr;
  }
  return entry[name.size()] == '=' ? entry + name.size() + 1 : nullptr;
}

}  // namespace

bool decide_color(const ColorEnvironment& environment, bool is_terminal) {
  if (set_and_not_empty(environment.no_color)) return false;
  if (set_and_not_empty(environment.clicolor_force)) return true;
  if (environment.clicolor && *environment.clicolor == "0") return false;
  if (!is_terminal) return false;
  if (environment.term && *environment.term != "dumb") return true;
  if (environment.clicolor) return true;
  return environment.ci.has_value();
}

// One pass over the environment finds all five, where getenv would walk it
// once for each. As with getenv, the first entry of a name counts.
ColorEnvironment read_color_environment() {
  ColorEnvironment found;
  if (environ == nullptr) return found;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!FIRST_BYTES[static_cast<unsigned char>(**entry)]) continue;
    for (const ColorVariable& variable : COLOR_VARIABLES) {
      if (found.*variable.value) continue;
      if (const char* value = value_if_named(*entry, variable.name)) found.*variable.value = value;
    }
  }
  return found;
}

bool resolve_color(ColorMode mode, int fd) {
  if (mode == ColorMode::Auto) mode = color_override.load(std::memory_order_relaxed);
  switch (mode) {
    case ColorMode::Always: return true;
    case ColorMode::Never: return false;
    case ColorMode::Auto: break;
  }
  return decide_color(read_color_environment(), isatty(fd) == 1);
}

void set_color_override(ColorMode mode) { color_override.store(mode, std::memory_order_relaxed); }

}  // namespace bw
