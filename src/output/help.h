// SPDX-License-Identifier: MIT
// The help page and the version line, rendered from a completed CommandSpec
// (read only). The help page lists the flags in a fixed two-column layout
// that never wraps and never depends on the terminal, its widths counted in
// characters (names beyond ASCII line up as ASCII ones do); the version line is
// the command's name and version, unstyled.
#pragma once

#include <cstddef>
#include <span>

#include "cli/command_spec.h"
#include "output/styled_text.h"

namespace bw {

// The command's flags in the order the help page lists them: by
// display_order, lowest first (999 where a flag has none), then by short
// letter folded to lower case, a lower-case letter before its capital (a
// flag without a letter by its long name). The manual page and the
// completions list them in the same order.
class FlagListing {
 public:
  explicit FlagListing(const CommandSpec& command);
  [[nodiscard]] std::span<const FlagSpec* const> flags() const { return {flags_, count_}; }

 private:
  const FlagSpec* flags_[CommandSpec::MAX_FLAGS] = {};
  std::size_t count_ = 0;
};

// Returns the help page. `long_requested` (asked for with --help) selects the
// long texts, which exist only when the command defines any.
[[nodiscard]] StyledText render_help_page(const CommandSpec& command, bool long_requested);

// Returns "<name> <version>\n".
[[nodiscard]] StyledText render_version_line(const CommandSpec& command);

}  // namespace bw
