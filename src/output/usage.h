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

// Appends the display form of `flag` to `out`: "--" and its long name, or
// "-" and its letter when it has no long name (a lone "-" with neither).
// Reports, the usage line and the help page all show a flag this way.
void append_flag_display_form(Text& out, const FlagSpec& flag);

// "Usage:" in the usage role, a space, the usage name in the literal role,
// and for each used flag (a flag of `command`) a space and the flag's display
// form in the literal role. The usage name is what the escape filter keeps
// of `bin_name`, which comes from the command line; it is `name` when
// `bin_name` is absent or the filter keeps nothing of it, so it is never
// empty.
[[nodiscard]] StyledText render_usage_line(const CommandSpec& command,
                                           std::span<const FlagSpec* const> used_flags);
// Appends that line to `out`: a page that holds it needs no second text for
// it (a StyledText keeps its first few hundred bytes on the stack).
void append_usage_line(StyledText& out, const CommandSpec& command,
                       std::span<const FlagSpec* const> used_flags);

}  // namespace bw
