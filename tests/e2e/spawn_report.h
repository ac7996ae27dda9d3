// SPDX-License-Identifier: MIT
// What the spawner of measured end-to-end runs (spawner/spawn.cc) sends back
// to the harness through its report pipe, as raw bytes, once the program it
// started has ended.
#pragma once

namespace e2e {

struct SpawnReport {
  int wait_status;   // as wait4 gave it
  long max_rss_kib;  // the program's ru_maxrss
  int exec_error;    // the errno of a failed execve, 0 when the program ran
};

}  // namespace e2e
