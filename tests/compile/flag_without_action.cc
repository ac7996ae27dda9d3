// SPDX-License-Identifier: MIT
// Compiled by a test, never built into anything: a FlagSpec row that leaves
// out its action must not compile. With FLAG_NAMES_ITS_ACTION the same row
// names one and compiles, so the failure is the missing action's alone.
#include "cli/command_spec.h"

bw::FlagSpec quiet_row() {
  return {.id = "quiet",
          .short_name = U'q',
          .long_name = "quiet",
          .help = "Say less",
#ifdef FLAG_NAMES_ITS_ACTION
          .action = bw::FlagAction::ShowVersion,
#endif
          .takes_value = false};
}
