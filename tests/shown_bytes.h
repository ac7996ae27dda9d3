// SPDX-License-Identifier: MIT
// Spelling out bytes for failure messages, of the tests and the fuzzers
// alike: printable ASCII as itself, a line feed as \n and a tab as \t, every
// other byte (and the backslash) as \xHH, so a failure shows exactly what was
// fed in and never writes a control byte to the terminal that shows it.
#pragma once

#include <algorithm>
#include <cstddef>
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
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
      out += HEX[byte >> 4];
      out += HEX[byte & 0x0F];
    }
  }
  return out;
}

// How `actual` differs from `expected`, for the one comparison of the tests
// and the fuzzers: `expected_source`, the file that holds the expected bytes,
// both sizes, where they first differ, and both sides spelled out. Past a few
// hundred bytes only the stretch around the first difference is shown, the
// same stretch of each side. Empty when they are the same.
inline std::string byte_difference(std::string_view actual, std::string_view expected,
                                   std::string_view expected_source) {
  if (actual == expected) return {};
  const std::size_t common = std::min(actual.size(), expected.size());
  std::size_t at = 0;
  while (at < common && actual[at] == expected[at]) ++at;
  constexpr std::size_t WHOLE = 400;  // either side longer is shown around `at`
  constexpr std::size_t BEFORE = 80;
  constexpr std::size_t AFTER = 240;
  const bool whole = actual.size() <= WHOLE && expected.size() <= WHOLE;
  const std::size_t from = whole || at < BEFORE ? 0 : at - BEFORE;
  const auto side = [&](std::string_view bytes) {
    if (whole) return "\"" + shown(bytes) + "\"";
    const std::string_view part = bytes.substr(std::min(from, bytes.size()), BEFORE + AFTER);
    return std::string(from > 0 ? "..." : "") + "\"" + shown(part) + "\"" +
           (from + part.size() < bytes.size() ? "..." : "");
  };
  std::string out = "expected bytes: " + std::string(expected_source) +
                    "\n  first difference at byte " + std::to_string(at);
  if (!whole) out += ", showing bytes " + std::to_string(from) + " on";
  out += "\n  actual,   " + std::to_string(actual.size()) + " bytes: " + side(actual) +
         "\n  expected, " + std::to_string(expected.size()) + " bytes: " + side(expected);
  return out;
}

}  // namespace bw
