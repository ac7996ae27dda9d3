// SPDX-License-Identifier: MIT
#include "output/typed_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "same_bytes.h"
#include "shown_bytes.h"

namespace bw {
namespace {

using namespace std::string_view_literals;

// The piece is filtered on its own from the filter's initial state: a
// sequence left open at its end is dropped to the end, and the style's own
// sequences always frame what is appended.
TEST(TypedText, KeepsOnlyWhatTheFilterKeepsOfThePiece) {
  struct Case {
    std::string_view typed;
    std::string_view kept;
  };
  // clang-format off
  static constexpr Case CASES[] = {
      {"--verison", "--verison"},
      {"x\x1b]2;TITLE\x07\x1b[2J", "x"},
      {"a\x1b[31mb\x07", "ab"},
      {"a\tb\nc\fd\re", "a\tb\nc\fd\re"},
      {"caf\xC3\xA9 \xC2\x9B", "caf\xC3\xA9 "},
      {"\xC2\x9D" "0;PWNED\xC2\x9C" "x", "x"},
      {"a\xC2\x9B" "2Jb\xC2\x85" "c", "abc"},
      {"a\xC2\x9D" "0;never ends", "a"},
      {"a\x1b]0;never ends", "a"},
      {"a\x1bP1|data", "a"},
      {"a\x1b", "a"},
      {"\x1b[2J\x1b[H", ""},
      {"", ""},
      {"nul\0 bell\x07 del\x7F"sv, "nul bell del"},
  };
  // clang-format on
  for (const Case& c : CASES) {
    Text filtered(c.typed);
    filter_typed(filtered);
    EXPECT_SAME_BYTES(filtered.view(), c.kept) << shown(c.typed);
    StyledText text;
    append_typed(text, DEFAULT_PALETTE, StyleRole::Invalid, c.typed);
    EXPECT_SAME_BYTES(text.bytes(), e2e::styled(e2e::INVALID_STYLE, c.kept)) << shown(c.typed);
  }
}

// Filtering each typed piece on its own removes exactly the bytes that
// filtering the whole text removes, so colour-off output is unchanged.
TEST(TypedText, PlainTextIsTheWholeTextFiltered) {
  // clang-format off
  static constexpr std::string_view PIECES[] = {
      "x\x1b]2;TITLE\x07\x1b[2J",
      "a\x1b]0;never ends",
      "a\x1bP1|data",
      "\x1b[",
      "a\x1b",
      "\x1bX sos",
      "a\xC2\x9D" "0;never ends",
      "a\xC2\x90q",
      "\xC2\x9B",
  };
  // clang-format on
  for (const std::string_view piece : PIECES) {
    for (const StyleRole role : {StyleRole::Invalid, StyleRole::Literal}) {
      StyledText typed;
      StyledText unfiltered;
      for (StyledText* text : {&typed, &unfiltered}) text->append_plain("'");
      append_typed(typed, DEFAULT_PALETTE, role, piece);
      unfiltered.append_styled(DEFAULT_PALETTE, role, piece);
      for (StyledText* text : {&typed, &unfiltered}) text->append_plain("' found\n");
      EXPECT_SAME_BYTES(plain_text(typed).view(), plain_text(unfiltered).view()) << shown(piece);
    }
  }
}

}  // namespace
}  // namespace bw
