// SPDX-License-Identifier: MIT
// The help page and the version line, rendered from a completed CommandSpec
// (read only). The help page lists the flags in a fixed two-column layout
// that never wraps and never depends on the terminal; the version line is
// the command's name and version, unstyled.
#pragma once

#include "cli/command_spec.h"
#include "output/styled_text.h"

namespace bw {

// Returns the help page. `long_requested` (asked for with --help) selects the
// long texts, which exist only when the command defines any.
[[nodiscard]] StyledText render_help_page(const CommandSpec& command, bool long_requested);

// Returns "<name> <version>\n".
[[nodiscard]] StyledText render_version_line(const CommandSpec& command);

}  // namespace bw
