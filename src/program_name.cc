#include "program_name.h"

namespace bw {

// A leading "." piece only ever stands for the current directory, which is no
// name either, so every "." piece can be skipped alike.
std::optional<std::string_view> last_path_component(std::string_view path) {
  std::optional<std::string_view> last;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::size_t length = slash == std::string_view::npos ? path.size() : slash;
    const std::string_view piece(path.data(), length);
    path.remove_prefix(slash == std::string_view::npos ? length : length + 1);
    if (!piece.empty() && piece != ".") last = piece;
  }
  if (last == "..") return std::nullopt;
  return last;
}

}  // namespace bw
