// SPDX-License-Identifier: MIT
#include "output/style.h"
#include "output/styled_text.h"
#include "same_bytes.h"
#include "text/code_point.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

// Checks the terminal styling code byte for byte: the escape sequences a style turns into, the
// palette's choice of style for a role, and the text that carries those sequences within it. The
// first tests compare a style's start and reset sequences with expected constants or literals. The
// later ones build a StyledText piece by piece and compare its raw bytes, its plain form with the
// sequences taken out, or what is left after trimming its end. Each test builds its own values, so
// they can run in any order.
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
    // The expected start decides the expected reset: an empty start means nothing was switched on,
    // so nothing may be switched off.
    EXPECT_SAME_BYTES(style_reset(style), c.start.empty() ? "" : e2e::STYLE_RESET) << c.name;
  }
}

TEST(TerminalStyle, EveryAttributeIsItsOwnSequence) {
  struct Case {
    TerminalStyle style;
    std::string_view start;
  };
  // Foregrounds 0 to 7 map to codes 30 to 37 and 8 to 15 to codes 90 to 97, so 8 gives 90 and 15
  // gives 97. Bold comes first, then underline, then the colour, each as a sequence of its own.
  // Every case sets at least one attribute, which is why the loop can expect a reset for all of
  // them.
  const Case cases[] = {
      {{.foreground = 0, .bold = false, .underline = false}, "\x1b[30m"},
      {{.foreground = 7, .bold = false, .underline = false}, "\x1b[37m"},
      {{.foreground = 8, .bold = false, .underline = false}, "\x1b[90m"},
      {{.foreground = 15, .bold = true, .underline = true}, "\x1b[1m\x1b[4m\x1b[97m"},
      {{.foreground = std::nullopt, .bold = false, .underline = true}, "\x1b[4m"},
  };
  for (const Case& c : cases) {
    // The label drops the leading escape byte, so the first case reads [30m. A case with an empty
    // start would make substr(1) throw.
    EXPECT_SAME_BYTES(style_start(c.style).view(), c.start) << std::string(c.start.substr(1));
    EXPECT_SAME_BYTES(style_reset(c.style), e2e::STYLE_RESET);
  }
}

TEST(StylePalette, ContextValueFollowsContextUntilSet) {
  StylePalette palette = DEFAULT_PALETTE;
  // Only context changes here, yet the ContextValue role must give its colour: foreground 4 is
  // code 34.
  palette.context = {.foreground = 4, .bold = false, .underline = false};
  EXPECT_SAME_BYTES(style_start(palette.style_of(StyleRole::ContextValue)).view(), "\x1b[34m");
  // Once set, context_value wins over context, which still holds 4: the result is code 35.
  palette.context_value = TerminalStyle{.foreground = 5, .bold = false, .underline = false};
  EXPECT_SAME_BYTES(style_start(palette.style_of(StyleRole::ContextValue)).view(), "\x1b[35m");
}

TEST(StyledText, PiecesEmbedTheirSequences) {
  StyledText text;
  text.append_styled(DEFAULT_PALETTE, StyleRole::Error, "error:");
  text.append_plain(" x ");
  text.append_styled(DEFAULT_PALETTE, StyleRole::Placeholder, "<p>");
  // An empty piece must add nothing visible, as the plain text checked at the end shows.
  text.append_styled(DEFAULT_PALETTE, StyleRole::Invalid, "");
  StyledText tail;
  tail.append_styled(DEFAULT_PALETTE, StyleRole::Literal, "--help");
  // The appended text brings its own sequences along, so no palette is passed.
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
  // The copy is made after the text has grown, so the checks below cover copying long contents
  // too.
  const StyledText copy = text;
  EXPECT_SAME_BYTES(copy.bytes(), expected);
  // 200 pieces of two characters each; the sequences do not count.
  EXPECT_EQ(plain_text(copy).size(), 400u);
}

TEST(StyledText, TrimEndRemovesUnicodeWhiteSpace) {
  struct Case {
    std::string_view text;
    std::string_view trimmed;
  };
  // The second case ends in U+00A0, U+3000 and a space, so one call must remove a mixed run of
  // one-, two- and three-byte characters. A text of spaces alone becomes empty, and a space inside
  // the text stays.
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

// Unicode's White_Space property (PropList.txt): the characters trim_end
// removes, and no others.
constexpr char32_t UNICODE_WHITE_SPACE[] = {
    0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085, 0x00A0, 0x1680,
    0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
    0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
};

bool is_unicode_white_space(char32_t c) {
  for (const char32_t space : UNICODE_WHITE_SPACE) {
    if (c == space) return true;
  }
  return false;
}

// Every scalar value after a letter: a white-space character goes, with all
// of its bytes, and so do two of them; any other character stays whole,
// whatever bytes it shares with one (U+0185 ends in NEL's last byte, U+2085
// has the first and last bytes of U+2005).
TEST(StyledText, TrimEndRemovesExactlyUnicodeWhiteSpace) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // surrogates are not characters
    Text character;
    append_code_point(character, c);
    const bool white = is_unicode_white_space(c);
    // White space is tried twice in a row to show that trimming goes on after the first character.
    for (int times = 1; times <= (white ? 2 : 1); ++times) {
      StyledText text;
      text.append_plain("a");
      for (int i = 0; i < times; ++i) text.append_plain(character.view());
      // Copied before trim_end changes the text, because expected is a view into this copy. For
      // U+00A0 twice it holds five bytes, of which only the "a" is expected to stay.
      const Text untrimmed(text.bytes());  // inline: the loop allocates nothing
      const std::string_view expected = white ? untrimmed.view().substr(0, 1) : untrimmed.view();
      text.trim_end();
      // A plain comparison first keeps the loop, over a million characters long, from building an
      // assertion's strings on every pass.
      if (text.bytes() != expected) {
        // One failure is enough to read; the rest would repeat it.
        EXPECT_SAME_BYTES(text.bytes(), expected)
            << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c) << ", " << times
            << " time(s) after \"a\"; white space is UNICODE_WHITE_SPACE in this file";
        return;
      }
    }
  }
}

}  // namespace
}  // namespace bw
