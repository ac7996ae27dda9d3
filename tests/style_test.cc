// SPDX-License-Identifier: MIT
#include "output/style.h"
#include "output/styled_text.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

TEST(DefaultPalette, ExactSequencesPerRole) {
  struct Case {
    StyleRole role;
    const char* name;
    std::string_view start;
    std::string_view reset;
  };
  static constexpr Case CASES[] = {
      {StyleRole::header, "header", "\x1b[1m\x1b[4m", "\x1b[0m"},
      {StyleRole::error, "error", "\x1b[1m\x1b[31m", "\x1b[0m"},
      {StyleRole::usage, "usage", "\x1b[1m\x1b[4m", "\x1b[0m"},
      {StyleRole::literal, "literal", "\x1b[1m", "\x1b[0m"},
      {StyleRole::placeholder, "placeholder", "", ""},
      {StyleRole::valid, "valid", "\x1b[32m", "\x1b[0m"},
      {StyleRole::invalid, "invalid", "\x1b[33m", "\x1b[0m"},
      {StyleRole::context, "context", "", ""},
      {StyleRole::context_value, "context_value", "", ""},
  };
  for (const Case& c : CASES) {
    const TerminalStyle& style = DEFAULT_PALETTE.style_of(c.role);
    EXPECT_EQ(style_start(style).view(), c.start) << c.name;
    EXPECT_EQ(style_reset(style), c.reset) << c.name;
  }
}

TEST(TerminalStyle, EveryAttributeIsItsOwnSequence) {
  struct Case {
    TerminalStyle style;
    std::string_view start;
  };
  const Case cases[] = {
      {{.foreground = 0, .bold = false, .underline = false}, "\x1b[30m"},
      {{.foreground = 7, .bold = false, .underline = false}, "\x1b[37m"},
      {{.foreground = 8, .bold = false, .underline = false}, "\x1b[90m"},
      {{.foreground = 15, .bold = true, .underline = true}, "\x1b[1m\x1b[4m\x1b[97m"},
      {{.foreground = std::nullopt, .bold = false, .underline = true}, "\x1b[4m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(style_start(c.style).view(), c.start) << std::string(c.start.substr(1));
    EXPECT_EQ(style_reset(c.style), "\x1b[0m");
  }
}

TEST(StylePalette, ContextValueFollowsContextUntilSet) {
  StylePalette palette = DEFAULT_PALETTE;
  palette.context = {.foreground = 4, .bold = false, .underline = false};
  EXPECT_EQ(style_start(palette.style_of(StyleRole::context_value)).view(), "\x1b[34m");
  palette.context_value = TerminalStyle{.foreground = 5, .bold = false, .underline = false};
  EXPECT_EQ(style_start(palette.style_of(StyleRole::context_value)).view(), "\x1b[35m");
}

TEST(StyledText, PiecesEmbedTheirSequences) {
  StyledText text;
  text.append_styled(DEFAULT_PALETTE, StyleRole::error, "error:");
  text.append_plain(" x ");
  text.append_styled(DEFAULT_PALETTE, StyleRole::placeholder, "<p>");
  text.append_styled(DEFAULT_PALETTE, StyleRole::invalid, "");
  StyledText tail;
  tail.append_styled(DEFAULT_PALETTE, StyleRole::literal, "--help");
  text.append_text(tail);
  EXPECT_EQ(text.bytes(), "\x1b[1m\x1b[31merror:\x1b[0m x <p>\x1b[33m\x1b[0m\x1b[1m--help\x1b[0m");
  EXPECT_EQ(plain_text(text).view(), "error: x <p>--help");
}

TEST(StyledText, LongTextsGrowPastTheInlineStorage) {
  StyledText text;
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    text.append_styled(DEFAULT_PALETTE, StyleRole::literal, "ab");
    expected += "\x1b[1mab\x1b[0m";
  }
  const StyledText copy = text;
  EXPECT_EQ(copy.bytes(), expected);
  EXPECT_EQ(plain_text(copy).size(), 400u);
}

TEST(StyledText, TrimEndRemovesUnicodeWhiteSpace) {
  struct Case {
    std::string_view text;
    std::string_view trimmed;
  };
  static constexpr Case CASES[] = {
      {"a \t\n\r\v\f", "a"},
      {"a\xC2\xA0\xE3\x80\x80 ", "a"},
      {"a\xE2\x80\x8B", "a\xE2\x80\x8B"},  // zero-width space is not white space
      {"   ", ""},
      {"a b", "a b"},
  };
  for (const Case& c : CASES) {
    StyledText text;
    text.append_plain(c.text);
    text.trim_end();
    EXPECT_EQ(text.bytes(), c.trimmed) << std::string(c.text);
  }
}

}  // namespace
}  // namespace bw
