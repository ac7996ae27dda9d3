// SPDX-License-Identifier: MIT
// A second, deliberately simple implementation of the escape filter for the
// fuzz target to compare the fast one against: the terminal-parser byte table
// written out as plain comparisons, looked up one byte at a time, and the
// skip/run scan done literally, with the two bytes of a C1 control written
// in UTF-8 taken as one control before any lookup, and each character looked
// ahead to its end: kept only when whole; when cut short, its bytes dropped
// and the byte that broke it read again. Slow on purpose; kept apart from
// src/.
#pragma once

#include <string_view>
#include <vector>

namespace fuzz {

// Returns the printable runs of `text` in order, as slices of it.
std::vector<std::string_view> reference_runs(std::string_view text);

// Returns true iff `text` holds a C1 control (U+0080 to U+009F) written in
// UTF-8, which no filtered text may.
bool holds_utf8_c1(std::string_view text);

}  // namespace fuzz
