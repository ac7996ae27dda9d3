// SPDX-License-Identifier: MIT
// A second, deliberately simple implementation of the escape filter for the
// fuzz target to compare the fast one against: the terminal-parser byte table
// written out as plain comparisons, looked up one byte at a time, and the
// skip/run scan done literally. Slow on purpose; kept apart from src/.
#pragma once

#include <string_view>
#include <vector>

namespace fuzz {

// Returns the printable runs of `text` in order, as slices of it.
std::vector<std::string_view> reference_runs(std::string_view text);

}  // namespace fuzz
