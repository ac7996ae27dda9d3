// SPDX-License-Identifier: MIT
// The message of the general failure line for a text that could not be
// written: what failed and why, in the program's own fixed words, so that the
// bytes are the same whatever C library the program is built with (the
// wording of strerror differs between them). An error without words of its
// own is named by its number, which on Linux is the kernel's.
#pragma once

#include <string_view>

#include "text/buffer.h"

namespace bw {

// Returns "could not write <what> to <where>: <why>" for the errno `error`,
// for instance "could not write the help page to standard output: no space
// is left on the device".
[[nodiscard]] Text write_failure_message(std::string_view what, std::string_view where, int error);

}  // namespace bw
