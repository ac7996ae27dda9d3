// SPDX-License-Identifier: MIT
#include "program_name.h"

namespace bw {

// Works from the end: trailing slashes and "." pieces are no names, and a
// leading "." stands only for the current directory, which is none either.
std::optional<std::string_view> last_path_component(std::string_view path) {
  for (;;) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (path == ".") return std::nullopt;
    if (!path.ends_with("/.")) break;
    path.remove_suffix(2);
  }
  const std::size_t slash = path.rfind('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  if (path.empty() || path == "..") return std::nullopt;
  return path;
}

}  // namespace bw
