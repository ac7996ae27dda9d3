// SPDX-License-Identifier: MIT
// Spelling out bytes for test failure messages: printable ASCII as itself,
// every other byte (and the backslash) as \xHH, so a failure shows exactly
// what was fed in.
#pragma once

#include <string>
#include <string_view>

namespace bw {

inline std::string shown(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += HEX[byte >> 4];
      out += HEX[byte & 0x0F];
    }
  }
  return out;
}

}  // namespace bw
