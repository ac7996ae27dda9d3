// SPDX-License-Identifier: MIT
// The usage line: "Usage:", the usage name (the recorded binary name, or the
// command's name), and the display form of each used flag. Rendered from a
// completed CommandSpec, which it only reads. Nothing follows the last piece:
// callers add the line breaks around it.
#pragma once

#include <span>
#include <string_view>

#include "cli/command_spec.h"
#include "output/styled_text.h"

namespace bw {

// Returns the usage name: `bin_name` when present, else `name`.
[[nodiscard]] std::string_view usage_name(const CommandSpec& command);

// Returns "--" and the long name of `flag`, or "-" and its letter when it has
// no long name, into `out`.
void append_flag_display_form(Text& out, const FlagSpec& flag);

// Appends the usage name and, for each used flag id, a space and the flag's
// display form, each name in the literal role. The usage name comes from the
// command line, so only what the escape filter keeps of it is appended.
void append_usage_body(StyledText& out, const CommandSpec& command,
                       std::span<const std::string_view> used_flags);

[[nodiscard]] StyledText render_usage_body(const CommandSpec& command,
                                           std::span<const std::string_view> used_flags);

// "Usage:" in the usage role, a space, then the usage body.
[[nodiscard]] StyledText render_usage_line(const CommandSpec& command,
                                           std::span<const std::string_view> used_flags);

}  // namespace bw
