// SPDX-License-Identifier: MIT
// Terminal styles and the palette of style roles. A TerminalStyle turns into
// ECMA-48 select-graphic-rendition sequences: one sequence per attribute
// (bold, underline, foreground colour, in that order) to start a styled piece
// and ESC[0m to reset it. A plain style produces no bytes at all. The palette
// has a role for every kind of piece a command's output can hold, kept for
// later commands: today's output uses no placeholder and no context.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace bw {

struct TerminalStyle {
  std::optional<std::uint8_t> foreground;  // 0..7 basic colours, 8..15 bright
  bool bold = false;
  bool underline = false;

  [[nodiscard]] constexpr bool is_plain() const { return !foreground && !bold && !underline; }
};

// Longest start sequence: ESC[1m ESC[4m ESC[9Xm.
inline constexpr std::size_t MAX_STYLE_START_SIZE = 13;

// What ends every styled piece of a style that is not plain.
inline constexpr std::string_view RESET_SEQUENCE = "\x1b[0m";

// A start sequence, held by value so that rendering never allocates.
struct StyleSequence {
  char bytes[MAX_STYLE_START_SIZE] = {};
  std::uint8_t size = 0;

  [[nodiscard]] std::string_view view() const { return {bytes, size}; }
};

// Returns the bytes written before a piece in `style`, from a table made at
// compile time (valid for the whole run).
[[nodiscard]] const StyleSequence& style_start(const TerminalStyle& style);

// Returns the bytes written after a piece in `style`: ESC[0m, or nothing for
// a plain style.
[[nodiscard]] std::string_view style_reset(const TerminalStyle& style);

enum class StyleRole : std::uint8_t {
  Header,
  Error,
  Usage,
  Literal,
  Placeholder,
  Valid,
  Invalid,
  Context,
  ContextValue,
};

// One style per role; while `context_value` is absent its pieces take the
// style of `context`.
struct StylePalette {
  TerminalStyle header;
  TerminalStyle error;
  TerminalStyle usage;
  TerminalStyle literal;
  TerminalStyle placeholder;
  TerminalStyle valid;
  TerminalStyle invalid;
  TerminalStyle context;
  std::optional<TerminalStyle> context_value;

  [[nodiscard]] const TerminalStyle& style_of(StyleRole role) const;
};

inline constexpr std::uint8_t COLOR_RED = 1;
inline constexpr std::uint8_t COLOR_GREEN = 2;
inline constexpr std::uint8_t COLOR_YELLOW = 3;

inline constexpr TerminalStyle PLAIN_STYLE{
    .foreground = std::nullopt, .bold = false, .underline = false};
inline constexpr TerminalStyle EMPHASIS_STYLE{
    .foreground = std::nullopt, .bold = true, .underline = true};

inline constexpr StylePalette DEFAULT_PALETTE{
    .header = EMPHASIS_STYLE,
    .error = {.foreground = COLOR_RED, .bold = true, .underline = false},
    .usage = EMPHASIS_STYLE,
    .literal = {.foreground = std::nullopt, .bold = true, .underline = false},
    .placeholder = PLAIN_STYLE,
    .valid = {.foreground = COLOR_GREEN, .bold = false, .underline = false},
    .invalid = {.foreground = COLOR_YELLOW, .bold = false, .underline = false},
    .context = PLAIN_STYLE,
    .context_value = std::nullopt,
};

}  // namespace bw
