// SPDX-License-Identifier: MIT
// The flag that the tests of a command's own flags add: -q, --quiet, "Say
// less", at an optional place in the help listings. Its action is one the
// program already has, so no test needs a new one.
#pragma once

#include <optional>

#include "cli/command_spec.h"

namespace cases {

// REQUIRES: `command` is not yet completed.
inline void add_quiet_flag(bw::CommandSpec& command,
                           std::optional<int> display_order = std::nullopt) {
  command.add_flag({.id = "quiet",
                    .short_name = U'q',
                    .long_name = "quiet",
                    .help = "Say less",
                    .long_help = std::nullopt,
                    .action = bw::FlagAction::ShowVersion,
                    .takes_value = false,
                    .display_order = display_order});
}

}  // namespace cases
