// SPDX-License-Identifier: MIT
// UTF-8 over raw bytes. Utf8Decoder holds the well-formed byte sequences of
// the Unicode Standard (no overlongs, no surrogates, nothing above U+10FFFF)
// once; validation, lossy conversion and the similarity scores all decode
// with it. (The escape filter spells the same sequences out as states of its
// byte table, which its unit tables check at every boundary.) Lossy conversion replaces each
// maximal ill-formed subsequence ("maximal subpart") with one U+FFFD and leaves every other byte
// unchanged. Nothing here allocates but append_lossy_utf8, in the caller's buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/buffer.h"

namespace bw {

inline constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

// Decodes one character a byte at a time.
class Utf8Decoder {
 public:
  enum class Step : std::uint8_t {
    More,      // the byte fits; the character needs more
    Complete,  // the byte completes the character: value() is its scalar value
    Invalid,   // the byte cannot start a character, or does not fit the one begun
  };

  // Takes the next byte. Outside a character the byte is a lead byte: ASCII
  // completes a character at once. Inside one, a byte outside the range the
  // sequence allows next is Invalid and the decoder is outside a character
  // again; whether that byte belongs to the bad sequence or starts the next
  // is the caller's choice.
  Step feed(unsigned char byte) {
    if (pending_ == 0) return lead(byte);
    if (byte < low_ || byte > high_) {
      pending_ = 0;
      return Step::Invalid;
    }
    low_ = 0x80;
    high_ = 0xBF;
    value_ = (value_ << 6) | (byte & 0x3Fu);
    return --pending_ == 0 ? Step::Complete : Step::More;
  }

  [[nodiscard]] char32_t value() const { return value_; }

 private:
  // Only the byte after the lead byte has a narrowed range: that is where
  // overlongs, surrogates and values above U+10FFFF are ruled out.
  Step lead(unsigned char byte) {
    value_ = byte;
    if (byte < 0x80) return Step::Complete;
    low_ = 0x80;
    high_ = 0xBF;
    if (byte >= 0xC2 && byte <= 0xDF) {
      pending_ = 1;
      value_ = byte & 0x1Fu;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      pending_ = 2;
      value_ = byte & 0x0Fu;
      if (byte == 0xE0) low_ = 0xA0;
      if (byte == 0xED) high_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      pending_ = 3;
      value_ = byte & 0x07u;
      if (byte == 0xF0) low_ = 0x90;
      if (byte == 0xF4) high_ = 0x8F;
    } else {
      return Step::Invalid;
    }
    return Step::More;
  }

  std::uint8_t pending_ = 0;  // continuation bytes the character still needs
  std::uint8_t low_ = 0x80;   // the range the next one must fall in
  std::uint8_t high_ = 0xBF;
  char32_t value_ = 0;
};

// The sequence at the front of a text: one well-formed character, or the
// maximal ill-formed subsequence there.
struct Utf8Sequence {
  std::size_t length;  // 1 to 4 bytes
  bool well_formed;
  char32_t value;  // the character's scalar value when well-formed
};

// Returns the sequence at the front of `bytes`. A lead byte that cannot start
// a character is a subsequence of its own; a character cut short by a byte
// that does not fit, or by the end of `bytes`, is one up to that point.
// REQUIRES: !bytes.empty().
inline Utf8Sequence front_utf8_sequence(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // ASCII is a character alone, as the decoder would say, without its set-up
  // (docs/performance.md, "Fast paths").
  // Measured: a 128 KiB mistyped long flag, 69 instructions a byte, not 71 (musl).
  if (lead < 0x80) return {1, true, lead};
  Utf8Decoder decoder;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const Utf8Decoder::Step step = decoder.feed(static_cast<unsigned char>(bytes[i]));
    if (step == Utf8Decoder::Step::Complete) return {i + 1, true, decoder.value()};
    if (step == Utf8Decoder::Step::Invalid) return {i == 0 ? 1 : i, false, 0};
  }
  return {bytes.size(), false, 0};
}

// Returns the length of the longest well-formed prefix of `bytes`. When that
// prefix is not all of `bytes`, *bad_length is set to the length (1 to 3) of
// the maximal ill-formed subsequence that follows it; otherwise to 0. A
// character cut short by the end of `bytes` is such a subsequence too.
std::size_t valid_utf8_prefix(std::string_view bytes, std::size_t* bad_length);

// Returns true iff `bytes` is well-formed UTF-8 (the empty string is).
[[nodiscard]] inline bool is_valid_utf8(std::string_view bytes) {
  std::size_t bad = 0;
  return valid_utf8_prefix(bytes, &bad) == bytes.size();
}

// Appends the lossy conversion of `bytes` to `out`.
template <std::size_t N>
void append_lossy_utf8(InlineBuffer<N>& out, std::string_view bytes) {
  for (;;) {
    std::size_t bad = 0;
    const std::size_t good = valid_utf8_prefix(bytes, &bad);
    out.append(std::string_view(bytes.data(), good));
    if (bad == 0) return;
    out.append(REPLACEMENT_CHARACTER);
    bytes.remove_prefix(good + bad);
  }
}

}  // namespace bw
