// SPDX-License-Identifier: MIT
#include "text/utf8.h"

#include <gtest/gtest.h>

#include "cases/encoding_boundaries.h"
#include "same_bytes.h"
#include "shown_bytes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace bw {
namespace {

using namespace std::string_view_literals;

std::string lossy(std::string_view bytes) {
  InlineBuffer<8> out;  // small, so that longer results also leave the inline bytes
  append_lossy_utf8(out, bytes);
  return std::string(out.view());
}

struct PrefixCase {
  std::string_view input;
  std::size_t good;  // expected length of the well-formed prefix
  std::size_t bad;   // expected length of the ill-formed subsequence after it
};

TEST(Utf8, ValidPrefixStopsAtTheMaximalIllFormedSubsequence) {
  // clang-format off
  const PrefixCase cases[] = {
      {""sv, 0, 0},
      {"plain ascii"sv, 11, 0},
      {"\x00\x7F"sv, 2, 0},
      // Each lead-byte row at the edges of its first continuation range.
      {"\xC2\x80"sv, 2, 0},
      {"\xDF\xBF"sv, 2, 0},
      {"\xC2\x7F"sv, 0, 1},
      {"\xC2\xC0"sv, 0, 1},
      {"\xE0\xA0\x80"sv, 3, 0},
      {"\xE0\xBF\xBF"sv, 3, 0},
      {"\xE0\x9F\x80"sv, 0, 1},  // overlong
      {"\xE1\x80\x80"sv, 3, 0},
      {"\xEC\xBF\xBF"sv, 3, 0},
      {"\xEE\x80\x80"sv, 3, 0},
      {"\xEF\xBF\xBF"sv, 3, 0},
      {"\xED\x80\x80"sv, 3, 0},
      {"\xED\x9F\xBF"sv, 3, 0},
      {"\xED\xA0\x80"sv, 0, 1},  // surrogate
      {"\xF0\x90\x80\x80"sv, 4, 0},
      {"\xF0\xBF\xBF\xBF"sv, 4, 0},
      {"\xF0\x8F\xBF\xBF"sv, 0, 1},  // overlong
      {"\xF1\x80\x80\x80"sv, 4, 0},
      {"\xF3\xBF\xBF\xBF"sv, 4, 0},
      {"\xF4\x80\x80\x80"sv, 4, 0},
      {"\xF4\x8F\xBF\xBF"sv, 4, 0},
      {"\xF4\x90\x80\x80"sv, 0, 1},  // above U+10FFFF
      // Later continuation bytes take 80..BF only.
      {"\xE1\x80\x7F"sv, 0, 2},
      {"\xE1\x80\xC0"sv, 0, 2},
      {"\xF1\x80\x80\xC0"sv, 0, 3},
      {"\xF4\x8F\xBF\x41"sv, 0, 3},
      // Bytes that never start a character.
      {"\x80"sv, 0, 1},
      {"\xBF"sv, 0, 1},
      {"\xC0\x80"sv, 0, 1},
      {"\xC1\xBF"sv, 0, 1},
      {"\xF5\x80\x80\x80"sv, 0, 1},
      {"\xFF"sv, 0, 1},
      // Truncated characters at the end of the text.
      {"\xC3"sv, 0, 1},
      {"ab\xE2\x82"sv, 2, 2},
      {"ab\xF0\x9F\x98"sv, 2, 3},
      {"\xF0\x9F\x98" "A"sv, 0, 3},
      {"a\xE2\x82\xAC" "b\xFF"sv, 5, 1},
      {"h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80"sv, 15, 0},
  };
  // clang-format on
  for (const PrefixCase& c : cases) {
    SCOPED_TRACE(shown(c.input));
    std::size_t bad = 99;
    EXPECT_EQ(valid_utf8_prefix(c.input, &bad), c.good);
    EXPECT_EQ(bad, c.bad);
    EXPECT_EQ(is_valid_utf8(c.input), c.bad == 0);
  }
}

// The decoder's own contract, byte by byte: each character on an encoding
// boundary, ASCII included, needs every byte but its last and completes on
// that one with its value.
TEST(Utf8Decoder, CompletesEachBoundaryCharacterOnItsLastByte) {
  for (const cases::EncodedCharacter& c : cases::BOUNDARY_CHARACTERS) {
    SCOPED_TRACE(shown(c.bytes));
    Utf8Decoder decoder;
    for (std::size_t i = 0; i + 1 < c.bytes.size(); ++i) {
      EXPECT_EQ(decoder.feed(static_cast<unsigned char>(c.bytes[i])), Utf8Decoder::Step::More);
    }
    EXPECT_EQ(decoder.feed(static_cast<unsigned char>(c.bytes.back())),
              Utf8Decoder::Step::Complete);
    EXPECT_EQ(static_cast<unsigned long>(decoder.value()), static_cast<unsigned long>(c.value));
  }
}

struct LossyCase {
  std::string_view input;
  std::string_view output;
};

TEST(Utf8, LossyReplacesEachMaximalSubpartWithOneReplacementCharacter) {
  // clang-format off
  const LossyCase cases[] = {
      {""sv, ""sv},
      {"unchanged"sv, "unchanged"sv},
      {"h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"sv,
       "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"sv},
      {"\xEF\xBF\xBD"sv, "\xEF\xBF\xBD"sv},
      {"\xF0\x80\x80"sv, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"sv},
      {"\xE0\x80"sv, "\xEF\xBF\xBD\xEF\xBF\xBD"sv},
      {"\xF4\x90"sv, "\xEF\xBF\xBD\xEF\xBF\xBD"sv},
      {"\xED\xA0\x80"sv, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"sv},
      {"\xE2\x82"sv, "\xEF\xBF\xBD"sv},
      {"\xF0\x9F\x98"sv, "\xEF\xBF\xBD"sv},
      {"a\xF0\x9F\x98" "b"sv, "a\xEF\xBF\xBD" "b"sv},
      {"\xC0\xAF"sv, "\xEF\xBF\xBD\xEF\xBF\xBD"sv},
      {"\xF5\x80\x80\x80"sv, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"sv},
      {"--na\xFFme"sv, "--na\xEF\xBF\xBDme"sv},
      // A truncated character followed by a new one: the new one survives.
      {"\xE2\x82\xE2\x82\xAC"sv, "\xEF\xBF\xBD\xE2\x82\xAC"sv},
      // The mixed example of the Unicode Standard's substitution practice.
      {"a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d"sv,
       "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD" "d"sv},
  };
  // clang-format on
  for (const LossyCase& c : cases) {
    SCOPED_TRACE(shown(c.input));
    EXPECT_SAME_BYTES(lossy(c.input), c.output);
  }
}

// A character or a bad byte must be found wherever it falls in a longer
// ASCII text.
TEST(Utf8, FindsBytesAtEveryOffsetOfLongAsciiTexts) {
  for (std::size_t length = 0; length <= 80; ++length) {
    const std::string ascii(length, 'x');
    for (std::size_t at = 0; at <= length; ++at) {
      SCOPED_TRACE("length " + std::to_string(length) + ", at " + std::to_string(at));
      std::size_t bad = 99;

      const std::string head = ascii.substr(0, at);
      const std::string tail = ascii.substr(at);
      std::string text = head + "\xFF" + tail;
      EXPECT_EQ(valid_utf8_prefix(text, &bad), at);
      EXPECT_EQ(bad, 1U);

      text = head + "\xF0\x9F\x98\x80" + tail;
      EXPECT_EQ(valid_utf8_prefix(text, &bad), text.size());
      EXPECT_EQ(bad, 0U);

      text = head + "\xE2\x82";
      EXPECT_EQ(valid_utf8_prefix(text, &bad), at);
      EXPECT_EQ(bad, 2U);
    }
  }
}

// append_lossy_utf8 after text already in the buffer, whether the result
// stays inline or not, must give the result of converting sequence by
// sequence.
std::string lossy_by_prefixes(std::string_view bytes) {
  std::string out;
  for (;;) {
    std::size_t bad = 0;
    const std::size_t good = valid_utf8_prefix(bytes, &bad);
    out += bytes.substr(0, good);
    if (bad == 0) return out;
    out += REPLACEMENT_CHARACTER;
    bytes.remove_prefix(good + bad);
  }
}

TEST(AppendLossyUtf8, EveryRoomCaseMatchesSequenceBySequence) {
  constexpr std::string_view UNIT = "ab\xC3\xA9\xFF\xE2\x82z\xF0\x9F\x98\x80\xC0";
  for (std::size_t prefix : {0u, 5u, 15u}) {
    for (std::size_t length = 0; length <= 3 * UNIT.size(); ++length) {
      std::string bytes;
      while (bytes.size() < length) bytes += UNIT;
      bytes.resize(length);
      InlineBuffer<16> out;
      out.append(std::string(prefix, 'p'));
      append_lossy_utf8(out, bytes);
      EXPECT_SAME_BYTES(out.view(), std::string(prefix, 'p') + lossy_by_prefixes(bytes))
          << prefix << " + " << shown(bytes);
    }
  }
}

}  // namespace
}  // namespace bw
