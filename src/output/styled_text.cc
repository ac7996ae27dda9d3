// SPDX-License-Identifier: MIT
#include "output/styled_text.h"

#include "output/escape_filter.h"

namespace bw {
namespace {

// Unicode White_Space characters above ASCII, as UTF-8.
constexpr std::string_view WIDE_WHITE_SPACE[] = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

// Returns the byte length of the white-space character that ends `text`, or 0.
std::size_t trailing_white_space(std::string_view text) {
  if (text.empty()) return 0;
  switch (text.back()) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r': return 1;
    default: break;
  }
  // Every wide white-space character ends with a continuation byte.
  if (static_cast<unsigned char>(text.back()) < 0x80) return 0;
  for (std::string_view space : WIDE_WHITE_SPACE) {
    if (text.ends_with(space)) return space.size();
  }
  return 0;
}

}  // namespace

void StyledText::append_styled(const StylePalette& palette, StyleRole role, std::string_view text) {
  const TerminalStyle& style = palette.style_of(role);
  bytes_.append(style_start(style).view());
  bytes_.append(text);
  bytes_.append(style_reset(style));
}

void StyledText::trim_end() {
  std::string_view text = bytes_.view();
  while (const std::size_t size = trailing_white_space(text)) text.remove_suffix(size);
  bytes_.truncate(text.size());
}

void StyledText::make_plain() { bytes_.truncate(filter_in_place(bytes_.data(), bytes_.size())); }

Text plain_text(const StyledText& text) {
  Text plain(text.bytes());
  plain.truncate(filter_in_place(plain.data(), plain.size()));
  return plain;
}

}  // namespace bw
