#include "output/style.h"

namespace bw {
namespace {

void append(StyleSequence& sequence, std::string_view bytes) {
  for (char byte : bytes) sequence.bytes[sequence.size++] = byte;
}

}  // namespace

StyleSequence style_start(const TerminalStyle& style) {
  StyleSequence sequence;
  if (style.bold) append(sequence, "\x1b[1m");
  if (style.underline) append(sequence, "\x1b[4m");
  if (style.foreground) {
    const unsigned color = *style.foreground & 15u;
    const unsigned code = color < 8 ? 30 + color : 90 + (color - 8);
    const char digits[2] = {static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10)};
    append(sequence, "\x1b[");
    append(sequence, std::string_view(digits, 2));
    append(sequence, "m");
  }
  return sequence;
}

std::string_view style_reset(const TerminalStyle& style) {
  return style.is_plain() ? std::string_view() : std::string_view("\x1b[0m");
}

const TerminalStyle& StylePalette::style_of(StyleRole role) const {
  switch (role) {
    case StyleRole::header: return header;
    case StyleRole::error: return error;
    case StyleRole::usage: return usage;
    case StyleRole::literal: return literal;
    case StyleRole::placeholder: return placeholder;
    case StyleRole::valid: return valid;
    case StyleRole::invalid: return invalid;
    case StyleRole::context: return context;
    case StyleRole::context_value: return context_value ? *context_value : context;
  }
  return context;
}

}  // namespace bw
