// SPDX-License-Identifier: MIT
// A plain UTF-8 decoder that the fuzz targets check the library against. It
// works from code point values (which prefixes can still complete to a scalar
// value of their length) instead of a table of byte ranges, so that it shares
// no mistake with the fast decoder. Slow and simple on purpose.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fuzz {

struct DecodedPrefix {
  std::size_t length;  // the character, or the maximal ill-formed subsequence
  bool valid;
  char32_t value;  // the scalar value when valid
};

// Decodes the front of `bytes`, which must not be empty.
DecodedPrefix decode_front(std::string_view bytes);

// Returns true iff every byte of `bytes` belongs to a well-formed character.
bool is_valid_utf8(std::string_view bytes);

// Returns `bytes` with each maximal ill-formed subsequence replaced by U+FFFD.
std::string lossy_utf8(std::string_view bytes);

// Returns the scalar values of valid UTF-8 text.
std::u32string code_points(std::string_view valid);

}  // namespace fuzz
