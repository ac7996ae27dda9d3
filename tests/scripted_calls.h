// SPDX-License-Identifier: MIT
// Scripted failures of the two system calls the library waits and writes
// with. The unit test runner is linked with --wrap=poll and --wrap=write, so
// every poll() and write() its own code and the library make comes here
// first: each scripted result is returned once, in the order scripted,
// without calling the kernel, and then the real call runs again. A failure
// the kernel gives only in a race (EINTR) or on a device a test cannot make
// (a write that takes nothing) is then one line of a test. Script in the
// process (or forked child) that makes the call, just before it.
#pragma once

namespace test_support {

// The next poll() fails with `error`.
void fail_next_poll(int error);

// The next write() fails with `error`; with 0 it returns 0 (took nothing).
void fail_next_write(int error);

}  // namespace test_support
