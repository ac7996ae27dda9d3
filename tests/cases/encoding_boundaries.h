// SPDX-License-Identifier: MIT
// Characters on both sides of each boundary of the UTF-8 encoding (one, two,
// three and four bytes, the C1 controls, the surrogates and the last
// character) with their bytes. The unit tests of the encoder and decoder and
// of the escape filter walk the same table.
#pragma once

#include <string_view>

namespace cases {

struct EncodedCharacter {
  char32_t value;
  std::string_view bytes;
};

// clang-format off
inline constexpr EncodedCharacter BOUNDARY_CHARACTERS[] = {
    {0x0000, std::string_view("\x00", 1)},
    {0x007F, "\x7F"},
    {0x0080, "\xC2\x80"},
    {0x009F, "\xC2\x9F"},
    {0x00A0, "\xC2\xA0"},
    {0x07FF, "\xDF\xBF"},
    {0x0800, "\xE0\xA0\x80"},
    {0x0FFF, "\xE0\xBF\xBF"},
    {0x1000, "\xE1\x80\x80"},
    {0xD7FF, "\xED\x9F\xBF"},  // the last character before the surrogates
    {0xE000, "\xEE\x80\x80"},  // the first after them
    {0xFFFF, "\xEF\xBF\xBF"},
    {0x10000, "\xF0\x90\x80\x80"},
    {0x3FFFF, "\xF0\xBF\xBF\xBF"},
    {0x40000, "\xF1\x80\x80\x80"},
    {0xFFFFF, "\xF3\xBF\xBF\xBF"},
    {0x100000, "\xF4\x80\x80\x80"},
    {0x10FFFF, "\xF4\x8F\xBF\xBF"},
};
// clang-format on

}  // namespace cases
