// SPDX-License-Identifier: MIT
// The flag that the tests of a command's own flags add: -X, --test-fixture,
// "For the tests", names no flag of the program will take. Its place in
// the help listings, its short letter and its help text can be changed by a
// test; its action is one the program already has, so no test needs a new one.
#pragma once

#include <optional>
#include <string_view>

#include "cli/command_spec.h"

namespace cases {

struct FixtureFlag {
  std::optional<int> display_order;
  std::optional<char32_t> short_name = U'X';
  std::string_view help = "For the tests";
};

// REQUIRES: `command` is not yet completed.
inline void add_fixture_flag(bw::CommandSpec& command, const FixtureFlag& flag = {}) {
  command.add_flag({.id = "test-fixture",
                    .short_name = flag.short_name,
                    .long_name = "test-fixture",
                    .help = flag.help,
                    .long_help = std::nullopt,
                    .action = bw::FlagAction::ShowVersion,
                    .takes_value = false,
                    .display_order = flag.display_order});
}

}  // namespace cases
