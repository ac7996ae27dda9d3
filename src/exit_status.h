// SPDX-License-Identifier: MIT
// The only statuses the process ever exits with.
#pragma once

#include <cstdint>

namespace bw {

using ExitStatus = std::uint8_t;

inline constexpr ExitStatus STATUS_SUCCESS = 0;  // the run did what was asked
inline constexpr ExitStatus STATUS_FAILURE = 1;  // a failure that is not a usage error
inline constexpr ExitStatus STATUS_USAGE = 2;    // the command line was not understood

}  // namespace bw
