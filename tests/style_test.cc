// SPDX-License-Identifier: MIT
#include "output/style.h"
#include "output/styled_text.h"
#include "same_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

TEST(DefaultPalette, ExactSequencesPerRole) {
  struct Case {
    StyleRole role;
    const char* name;
    std::string_view start;
  };
  // A role styled plain has no sequence at all, not even the reset.
  const Case CASES[] = {
      {StyleRole::Header, "Header", e2e::HEADER_STYLE},
      {StyleRole::Error, "Error", e2e::ERROR_STYLE},
      {StyleRole::Usage, "Usage", e2e::USAGE_STYLE},
      {StyleRole::Literal, "Literal", e2e::LITERAL_STYLE},
      {StyleRole::Placeholder, "Placeholder", e2e::PLACEHOLDER_STYLE},
      {StyleRole::Valid, "Valid", e2e::VALID_STYLE},
      {StyleRole::Invalid, "Invalid", e2e::INVALID_STYLE},
      {StyleRole::Context, "Context", e2e::CONTEXT_STYLE},
      {StyleRole::ContextValue, "ContextValue", e2e::CONTEXT_STYLE},
  };
  for (const Case& c : CASES) {
    const TerminalStyle& style = DEFAULT_PALETTE.style_of(c.role);
    EXPECT_SAME_BYTES(style_start(style).view(), c.start) << c.name;
    EXPECT_SAME_BYTES(style_reset(style), c.start.empty() ? "" : e2e::STYLE_RESET) << c.name;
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
    EXPECT_SAME_BYTES(style_start(c.style).view(), c.start) << std::string(c.start.substr(1));
    EXPECT_SAME_BYTES(style_reset(c.style), e2e::STYLE_RESET);
  }
}

TEST(StylePalette, ContextValueFollowsContextUntilSet) {
  StylePalette palette = DEFAULT_PALETTE;
  palette.context = {.foreground = 4, .bold = false, .underline = false};
  EXPECT_SAME_BYTES(style_start(palette.style_of(StyleRole::ContextValue)).view(), "\x1b[34m");
  palette.context_value = TerminalStyle{.foreground = 5, .bold = false, .underline = false};
  EXPECT_SAME_BYTES(style_start(palette.style_of(StyleRole::ContextValue)).view(), "\x1b[35m");
}

TEST(StyledText, PiecesEmbedTheirSequences) {
  StyledText text;
  text.append_styled(DEFAULT_PALETTE, StyleRole::Error, "error:");
  text.append_plain(" x ");
  text.append_styled(DEFAULT_PALETTE, StyleRole::Placeholder, "<p>");
  text.append_styled(DEFAULT_PALETTE, StyleRole::Invalid, "");
  StyledText tail;
  tail.append_styled(DEFAULT_PALETTE, StyleRole::Literal, "--help");
  text.append_text(tail);
  EXPECT_SAME_BYTES(text.bytes(), e2e::styled(e2e::ERROR_STYLE, "error:") + " x " +
                                      e2e::styled(e2e::PLACEHOLDER_STYLE, "<p>") +
                                      e2e::styled(e2e::INVALID_STYLE, "") +
                                      e2e::styled(e2e::LITERAL_STYLE, "--help"));
  EXPECT_SAME_BYTES(plain_text(text).view(), "error: x <p>--help");
}

TEST(StyledText, LongTextsGrowPastTheInlineStorage) {
  StyledText text;
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    text.append_styled(DEFAULT_PALETTE, StyleRole::Literal, "ab");
    expected += e2e::styled(e2e::LITERAL_STYLE, "ab");
  }
  const StyledText copy = text;
  EXPECT_SAME_BYTES(copy.bytes(), expected);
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
    EXPECT_SAME_BYTES(text.bytes(), c.trimmed) << std::string(c.text);
  }
}

}  // namespace
}  // namespace bw
