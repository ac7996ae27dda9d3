// SPDX-License-Identifier: MIT
#include "output/styled_text.h"

#include <cstdint>
#include <cstring>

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

// Short pieces are the common case, so the start sequence is copied at its
// storage's fixed size (an inlined move, not a call) into reserved room and
// the reset sequence at its fixed length; only the piece's own text is copied
// by length.
void StyledText::append_styled(const StylePalette& palette, StyleRole role, std::string_view text) {
  const TerminalStyle& style = palette.style_of(role);
  const StyleSequence& start = style_start(style);
  const std::string_view reset = style_reset(style);
  const std::size_t size = bytes_.size();
  bytes_.reserve(size + sizeof(start.bytes) + text.size() + reset.size());
  char* out = bytes_.data() + size;
  std::memcpy(out, start.bytes, sizeof(start.bytes));
  out += start.size;
  if (!text.empty()) std::memcpy(out, text.data(), text.size());
  out += text.size();
  if (reset.size() == RESET_SEQUENCE.size()) {
    std::memcpy(out, RESET_SEQUENCE.data(), RESET_SEQUENCE.size());
  }
  out += reset.size();
  bytes_.set_size(static_cast<std::size_t>(out - bytes_.data()));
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
