// SPDX-License-Identifier: MIT
// Compiled by a test, never built into anything: a FlagSpec row that leaves
// out its action must not compile. With FLAG_NAMES_ITS_ACTION the same row
// names one and compiles, so the failure is the missing action's alone.
#include "cli/command_spec.h"

bw::FlagSpec fixture_row() {
  return {.id = "test-fixture",
          .short_name = U'X',
          .long_name = "test-fixture",
          .help = "For the tests",
#ifdef FLAG_NAMES_ITS_ACTION
          .action = bw::FlagAction::ShowVersion,
#endif
          .takes_value = false};
}
