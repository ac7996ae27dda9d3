// SPDX-License-Identifier: MIT
// UsageError: the record interpretation hands downstream when it stops at an
// argument, a help or version request included. It owns copies of every text
// its output needs (the items of a report, or the rendered help page or
// version line) and never refers back to the CommandSpec, so the renderers
// and the exit path read it without knowing the grammar that made it. Help
// and version requests are kinds of it: the one shape every stop of
// interpretation takes, kept so later commands need no second path.
#pragma once

#include <cstdint>
#include <optional>

#include "output/color.h"
#include "output/style.h"
#include "output/styled_text.h"
#include "text/buffer.h"

namespace bw {

enum class UsageErrorKind : std::uint8_t {
  HelpRequested,
  VersionRequested,
  UnexpectedArgument,
  UnexpectedValue,
};

// The items a usage-error report is composed from; each may be absent.
struct ErrorContext {
  std::optional<Text> invalid_arg;
  std::optional<Text> invalid_value;
  std::optional<Text> suggested_flag;
  std::optional<StyledText> usage_line;
};

struct UsageError {
  UsageErrorKind kind = UsageErrorKind::UnexpectedArgument;
  ErrorContext details;
  // The complete text to print; present for help and version requests only.
  std::optional<StyledText> message;
  StylePalette palette = DEFAULT_PALETTE;
  ColorMode color = ColorMode::Auto;
  ColorMode help_color = ColorMode::Auto;
  // The flag the closing line of a report names ("--help").
  std::optional<Text> help_flag;
};

}  // namespace bw
