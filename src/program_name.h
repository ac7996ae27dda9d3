// SPDX-License-Identifier: MIT
// The binary name: the last component of the program path (element 0 of the
// argument vector), used in usage lines in place of the command's name.
#pragma once

#include <optional>
#include <string_view>

namespace bw {

// Returns the last component of `path` read as a path, or none when there is
// no ordinary name at its end: the empty path, only slashes, a path ending in
// "..", or just the current directory ("." or "./"). Empty and "." pieces are
// skipped, so "tools/bw/" and "tools/bw/." give "bw". The result points into
// `path`.
[[nodiscard]] std::optional<std::string_view> last_path_component(std::string_view path);

}  // namespace bw
