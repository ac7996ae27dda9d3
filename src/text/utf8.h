// SPDX-License-Identifier: MIT
// UTF-8 helpers over raw bytes. Well-formed means the byte sequences the
// Unicode Standard allows (no overlongs, no surrogates, nothing above
// U+10FFFF). Lossy conversion replaces each maximal ill-formed subsequence
// ("maximal subpart") with one U+FFFD and leaves every other byte unchanged.
// Nothing here allocates; the caller owns every buffer.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/buffer.h"

namespace bw {

inline constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

// Returns the length of the longest well-formed prefix of `bytes`. When that
// prefix is not all of `bytes`, *bad_length is set to the length (1 to 3) of
// the maximal ill-formed subsequence that follows it; otherwise to 0. A
// character cut short by the end of `bytes` is such a subsequence too.
std::size_t valid_utf8_prefix(std::string_view bytes, std::size_t* bad_length);

// Returns true iff `bytes` is well-formed UTF-8 (the empty string is).
[[nodiscard]] inline bool is_valid_utf8(std::string_view bytes) {
  std::size_t bad = 0;
  return valid_utf8_prefix(bytes, &bad) == bytes.size();
}

// Writes `bytes` to `out`, each maximal ill-formed subsequence turned into
// one U+FFFD, in one pass; returns how many bytes it wrote.
// REQUIRES: `out` has room for 3 * bytes.size() bytes and overlaps nothing.
std::size_t write_lossy_utf8(std::string_view bytes, char* out);

// Appends `bytes` to `out`, each maximal ill-formed subsequence turned into
// one U+FFFD.
template <std::size_t N>
void append_lossy_utf8(InlineBuffer<N>& out, std::string_view bytes) {
  // Room for the worst case (every byte invalid, each turned into three):
  // inside the object when it fits there, up front on the heap when the text
  // cannot stay inline anyway (a long token is never copied while it grows,
  // and the pages it never writes cost no memory), else on the stack first.
  const std::size_t worst = 3 * bytes.size();
  const std::size_t room = N > out.size() ? N - out.size() : 0;
  if (worst <= room || bytes.size() > room) {
    out.reserve(out.size() + worst);
    out.set_size(out.size() + write_lossy_utf8(bytes, out.data() + out.size()));
    return;
  }
  char converted[3 * N];
  out.append(std::string_view(converted, write_lossy_utf8(bytes, converted)));
}

}  // namespace bw
