// SPDX-License-Identifier: MIT
#include "text/utf8.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace bw {
namespace {

constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ULL;

// What a lead byte asks of the bytes after it. Only the first continuation
// byte has a narrowed range: that is where overlongs, surrogates and values
// above U+10FFFF are ruled out.
struct LeadRule {
  std::uint8_t continuation_bytes;  // 0: the byte cannot start a character
  std::uint8_t first_low;
  std::uint8_t first_high;
};

constexpr LeadRule lead_rule(unsigned byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {1, 0x80, 0xBF};
  if (byte == 0xE0) return {2, 0xA0, 0xBF};
  if (byte == 0xED) return {2, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {2, 0x80, 0xBF};
  if (byte == 0xF0) return {3, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {3, 0x80, 0xBF};
  if (byte == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};
}

constexpr std::array<LeadRule, 256> LEAD_RULES = [] {
  std::array<LeadRule, 256> rules{};
  for (unsigned byte = 0; byte < 256; ++byte) rules[byte] = lead_rule(byte);
  return rules;
}();

std::uint64_t load_word(const unsigned char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Returns the index of the first byte (in memory order) of a word whose
// flag bit is set in `flags` (not 0).
std::size_t first_flagged_byte(std::uint64_t flags) {
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<std::size_t>(std::countr_zero(flags)) / 8;
  } else {
    return static_cast<std::size_t>(std::countl_zero(flags)) / 8;
  }
}

// Returns the first byte at or after `p` that is not ASCII, or `end`. Whole
// words are tested first because plain ASCII is by far the common input.
const unsigned char* skip_ascii(const unsigned char* p, const unsigned char* end) {
  while (end - p >= 32) {
    const std::uint64_t any =
        load_word(p) | load_word(p + 8) | load_word(p + 16) | load_word(p + 24);
    if ((any & HIGH_BITS) != 0) break;
    p += 32;
  }
  while (end - p >= 8) {
    const std::uint64_t high = load_word(p) & HIGH_BITS;
    if (high != 0) {
      if constexpr (std::endian::native == std::endian::little) {
        return p + std::countr_zero(high) / 8;
      }
      break;
    }
    p += 8;
  }
  while (p != end && *p < 0x80) ++p;
  return p;
}

// Returns the byte length of the character that starts at `p` (not ASCII)
// when it is well-formed and ends before `end`, with *well_formed set; else
// the length of the maximal ill-formed subsequence there (a lone bad lead
// byte, or a character cut short by a byte that does not fit or by the end).
// Inlined: called once per character outside ASCII, where a call would cost
// as much as the test itself.
[[gnu::always_inline]] inline std::size_t sequence_at(const unsigned char* p,
                                                      const unsigned char* end, bool* well_formed) {
  const LeadRule rule = LEAD_RULES[*p];
  std::size_t fitted = 1;
  unsigned low = rule.first_low;
  unsigned high = rule.first_high;
  for (; fitted <= rule.continuation_bytes; ++fitted) {
    if (fitted == static_cast<std::size_t>(end - p) || p[fitted] < low || p[fitted] > high) {
      break;
    }
    low = 0x80;
    high = 0xBF;
  }
  *well_formed = rule.continuation_bytes != 0 && fitted > rule.continuation_bytes;
  return fitted;
}

}  // namespace

std::size_t valid_utf8_prefix(std::string_view bytes, std::size_t* bad_length) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const unsigned char* p = begin;
  for (;;) {
    p = skip_ascii(p, end);
    if (p == end) break;
    bool well_formed = false;
    const std::size_t length = sequence_at(p, end, &well_formed);
    if (!well_formed) {
      *bad_length = length;
      return static_cast<std::size_t>(p - begin);
    }
    p += length;
  }
  *bad_length = 0;
  return bytes.size();
}

// ASCII is copied a word at a time: `out` has room for three bytes per
// input byte, so eight more never pass its end while eight are left to read.
std::size_t write_lossy_utf8(std::string_view bytes, char* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  char* const out_begin = out;
  while (p != end) {
    if (end - p >= 8) {
      const std::uint64_t word = load_word(p);
      std::memcpy(out, &word, sizeof word);
      const std::uint64_t high = word & HIGH_BITS;
      if (high == 0) {
        p += 8;
        out += 8;
        continue;
      }
      // The bytes stored past the ASCII ones are overwritten next.
      const std::size_t ascii = first_flagged_byte(high);
      p += ascii;
      out += ascii;
    } else {
      while (p != end && *p < 0x80) *out++ = static_cast<char>(*p++);
      if (p == end) break;
    }
    bool well_formed = false;
    const std::size_t length = sequence_at(p, end, &well_formed);
    // A few bytes at most: stored here, a call would cost more.
    if (well_formed) {
      for (std::size_t i = 0; i < length; ++i) out[i] = static_cast<char>(p[i]);
      out += length;
    } else {
      for (const char byte : REPLACEMENT_CHARACTER) *out++ = byte;
    }
    p += length;
  }
  return static_cast<std::size_t>(out - out_begin);
}

}  // namespace bw
