// SPDX-License-Identifier: MIT
// Encoding and decoding single Unicode scalar values as UTF-8.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/buffer.h"
#include "text/utf8.h"

namespace bw {

// Appends the UTF-8 encoding of the scalar value `c`.
// REQUIRES: c is a Unicode scalar value (not a surrogate, at most U+10FFFF).
template <std::size_t N>
void append_code_point(InlineBuffer<N>& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Decodes the first character of `text`, which must start with a well-formed
// UTF-8 sequence; sets *length to its byte length.
// REQUIRES: !text.empty() and the first sequence is well-formed.
inline char32_t decode_first_code_point(std::string_view text, std::size_t* length) {
  const Utf8Sequence sequence = front_utf8_sequence(text);
  *length = sequence.length;
  return sequence.value;
}

}  // namespace bw
