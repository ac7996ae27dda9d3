// SPDX-License-Identifier: MIT
#include "output/style.h"

#include <array>
#include <cstddef>

namespace bw {
namespace {

// There is no bounds check here: the longest start, bold, underline and a colour, takes 4 + 4 + 5
// = 13 bytes and fills the array exactly. A longer one would fail to compile, since the table
// below is built in a constant expression.
constexpr void append(StyleSequence& sequence, std::string_view bytes) {
  for (char byte : bytes) sequence.bytes[sequence.size++] = byte;
}

constexpr StyleSequence make_style_start(const TerminalStyle& style) {
  StyleSequence sequence;
  if (style.bold) append(sequence, "\x1b[1m");
  if (style.underline) append(sequence, "\x1b[4m");
  if (style.foreground) {
    const unsigned color = *style.foreground & 15u;
    // Colour 3 gives 33 and colour 9 gives 91; the mask keeps codes within 30 to 37 or 90 to 97,
    // so two digits suffice.
    const unsigned code = color < 8 ? 30 + color : 90 + (color - 8);
    const char digits[2] = {static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10)};
    append(sequence, "\x1b[");
    append(sequence, std::string_view(digits, 2));
    append(sequence, "m");
  }
  return sequence;
}

// Every start sequence, made once at compile time: bold and underline in the
// low two bits of the index, then no colour or one of the 16 colours.
constexpr std::size_t ATTRIBUTE_COMBINATIONS = 4;
constexpr std::size_t COLOR_CHOICES = 17;

// Bold with foreground 1 gives 1 + 0 + 4 * 2 = 9; the largest index is 3 + 4 * 16 = 67, the
// table's last. The mask must match the one in make_style_start.
constexpr std::size_t start_index(const TerminalStyle& style) {
  const std::size_t color = style.foreground ? 1 + (*style.foreground & 15u) : 0;
  return (style.bold ? 1 : 0) + (style.underline ? 2 : 0) + ATTRIBUTE_COMBINATIONS * color;
}

constexpr auto START_SEQUENCES = [] {
  std::array<StyleSequence, ATTRIBUTE_COMBINATIONS * COLOR_CHOICES> sequences{};
  for (std::size_t color = 0; color < COLOR_CHOICES; ++color) {
    for (std::size_t attributes = 0; attributes < ATTRIBUTE_COMBINATIONS; ++attributes) {
      TerminalStyle style;
      style.bold = (attributes & 1) != 0;
      style.underline = (attributes & 2) != 0;
      if (color > 0) style.foreground = static_cast<std::uint8_t>(color - 1);
      // Storing through start_index, which style_start also uses, keeps the table's layout and its
      // lookup in step.
      sequences[start_index(style)] = make_style_start(style);
    }
  }
  return sequences;
}();

}  // namespace

const StyleSequence& style_start(const TerminalStyle& style) {
  return START_SEQUENCES[start_index(style)];
}

// A plain style's start sequence is empty too, so such a piece gains no bytes on either side.
std::string_view style_reset(const TerminalStyle& style) {
  return style.is_plain() ? std::string_view() : RESET_SEQUENCE;
}

const TerminalStyle& StylePalette::style_of(StyleRole role) const {
  switch (role) {
    case StyleRole::Header: return header;
    case StyleRole::Error: return error;
    case StyleRole::Usage: return usage;
    case StyleRole::Literal: return literal;
    case StyleRole::Placeholder: return placeholder;
    case StyleRole::Valid: return valid;
    case StyleRole::Invalid: return invalid;
    // The reference points into this palette either way, so it must not outlive the palette.
    case StyleRole::ContextValue: return context_value ? *context_value : context;
    case StyleRole::Context:
    default: return context;  // -Wswitch-enum still names a role left out
  }
}

}  // namespace bw
