// SPDX-License-Identifier: MIT
// The colour decision: the first of the colour rules that applies. The rules
// are stated once, as data, in tools/color_rules.h (rendered into README.md
// and the manual page), and a test holds decide_color to them over every
// combination of the variables below. decide_color is pure: it takes the
// colour variables and the terminal test as inputs. read_color_environment and
// is_terminal are the only places that look at the process; the writer calls
// them afresh for every text it writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bw {

enum class ColorMode : std::uint8_t { Auto, Always, Never };

// Values of the colour variables; absent means unset, which differs from set
// to the empty value.
struct ColorEnvironment {
  std::optional<std::string_view> no_color;        // NO_COLOR
  std::optional<std::string_view> clicolor_force;  // CLICOLOR_FORCE
  std::optional<std::string_view> clicolor;        // CLICOLOR
  std::optional<std::string_view> term;            // TERM
  std::optional<std::string_view> ci;              // CI
};

// Returns true iff a stream with this terminal status should be coloured
// under these variables. Values are compared byte for byte.
[[nodiscard]] bool decide_color(const ColorEnvironment& environment, bool is_terminal);

// Returns the current values of the colour variables. The views point into the
// process environment and stay valid until it is changed.
[[nodiscard]] ColorEnvironment read_color_environment();

// Resolves `mode` for the stream on descriptor `fd`: Always and Never decide
// alone, Auto asks decide_color with the current environment and the terminal
// test of `fd`. For Auto the process-wide override (Auto unless set) is
// consulted first.
[[nodiscard]] bool resolve_color(ColorMode mode, int fd);

// The process-wide colour override, kept for a later --color flag; nothing
// in the program changes it today.
void set_color_override(ColorMode mode);

}  // namespace bw
