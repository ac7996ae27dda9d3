// SPDX-License-Identifier: MIT
#include "cli/suggest.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "text/out_of_memory.h"

namespace bw {
namespace {

// The threshold must be exactly this binary64 value, not whatever a later
// edit of the literal happens to round to: scores of long typed texts land
// one unit above it.
static_assert(std::bit_cast<std::uint64_t>(SIMILARITY_THRESHOLD) == 0x3FE6666666666666u,
              "SIMILARITY_THRESHOLD must be the binary64 nearest to 0.7");

// Mistyped flags are short; two texts of up to this many characters each are
// scored from stack storage alone.
constexpr std::size_t SHORT_TEXT_CHARS = 64;

// Any value above U+10FFFF never equals a decoded scalar value.
constexpr char32_t NOT_A_SCALAR = 0x110000;

struct Decoded {
  std::size_t length;  // bytes taken from the input
  char32_t value;
};

// Decodes the character at the front of `bytes` (not empty). Input is
// promised to be valid UTF-8, but a broken promise must not read past the
// end, so a short or stray sequence becomes one value equal to no character.
Decoded decode_one(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {1, lead};
  std::size_t wanted = 0;
  char32_t value = 0;
  if (lead >= 0xC0 && lead < 0xE0) {
    wanted = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    wanted = 3;
    value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead < 0xF8) {
    wanted = 4;
    value = lead & 0x07u;
  } else {
    return {1, NOT_A_SCALAR + lead};
  }
  std::size_t length = 1;
  while (length < wanted && length < bytes.size()) {
    const auto next = static_cast<unsigned char>(bytes[length]);
    if ((next & 0xC0u) != 0x80u) break;
    value = (value << 6) | (next & 0x3Fu);
    ++length;
  }
  if (length < wanted) return {length, NOT_A_SCALAR + lead};
  return {length, value};
}

std::size_t count_chars(std::string_view bytes) {
  std::size_t count = 0;
  while (!bytes.empty()) {
    bytes.remove_prefix(decode_one(bytes).length);
    ++count;
  }
  return count;
}

void decode_all(std::string_view bytes, char32_t* out) {
  while (!bytes.empty()) {
    const Decoded d = decode_one(bytes);
    *out++ = d.value;
    bytes.remove_prefix(d.length);
  }
}

// Characters and match flags of both texts, on the stack when they are short
// and in one heap block otherwise. Out of memory is not a condition the
// caller can act on, so it ends the process through out_of_memory().
class Scratch {
 public:
  explicit Scratch(std::size_t chars) {
    if (chars <= 2 * SHORT_TEXT_CHARS) {
      chars_ = stack_chars_;
      flags_ = stack_flags_;
      return;
    }
    constexpr std::size_t PER_CHAR = sizeof(char32_t) + sizeof(bool);
    if (chars > SIZE_MAX / PER_CHAR) out_of_memory();
    heap_ = std::malloc(chars * PER_CHAR);
    if (heap_ == nullptr) out_of_memory();
    // Characters first keeps them aligned; the flags need no alignment.
    chars_ = static_cast<char32_t*>(heap_);
    flags_ = reinterpret_cast<bool*>(chars_ + chars);
  }
  ~Scratch() { std::free(heap_); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  char32_t* chars() { return chars_; }
  bool* flags() { return flags_; }

 private:
  char32_t stack_chars_[2 * SHORT_TEXT_CHARS];
  bool stack_flags_[2 * SHORT_TEXT_CHARS];
  void* heap_ = nullptr;
  char32_t* chars_ = nullptr;
  bool* flags_ = nullptr;
};

bool is_ascii(std::string_view text) {
  unsigned char any = 0;
  for (const char c : text) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

// The matching window: characters match only this far apart.
std::size_t window_of(std::size_t len_a, std::size_t len_b) {
  const std::size_t half = std::max(len_a, len_b) / 2;
  return half > 0 ? half - 1 : 0;
}

// Each operation rounds separately and in this order; reordering the sums
// moves some scores by one unit, and one such unit lifts the score of
// "help" followed by 36 letters above the threshold.
double score_of(std::size_t matches, std::size_t differing, std::size_t len_a, std::size_t len_b) {
  const double m = static_cast<double>(matches);
  const std::size_t half_differing = differing / 2;  // rounded down on purpose
  const double t = static_cast<double>(half_differing);
  const double share_sum = m / static_cast<double>(len_a) + m / static_cast<double>(len_b);
  return (share_sum + (m - t) / m) / 3.0;
}

// Short ASCII texts (flag names and nearly every typed one) are their own
// characters, and their match flags fit in one word each: no decoding, no
// copy, no scratch. REQUIRES: both texts ASCII, not empty, at most 64 bytes.
double jaro_of_short_ascii(std::string_view a, std::string_view b) {
  const std::size_t window = window_of(a.size(), b.size());
  std::uint64_t matched_a = 0;
  std::uint64_t matched_b = 0;
  std::size_t matches = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::size_t first = i > window ? i - window : 0;
    if (first >= b.size()) break;
    const std::size_t end = std::min(b.size(), i + window + 1);
    const char wanted = a[i];
    for (std::size_t j = first; j < end; ++j) {
      if (b[j] == wanted && (matched_b & (std::uint64_t{1} << j)) == 0) {
        matched_a |= std::uint64_t{1} << i;
        matched_b |= std::uint64_t{1} << j;
        ++matches;
        break;
      }
    }
  }
  if (matches == 0) return 0.0;
  // The n-th matched character of a against the n-th of b.
  std::size_t differing = 0;
  for (; matched_a != 0; matched_a &= matched_a - 1, matched_b &= matched_b - 1) {
    if (a[static_cast<std::size_t>(std::countr_zero(matched_a))] !=
        b[static_cast<std::size_t>(std::countr_zero(matched_b))]) {
      ++differing;
    }
  }
  return score_of(matches, differing, a.size(), b.size());
}

}  // namespace

double jaro_similarity(std::string_view a, std::string_view b) {
  if (a.size() <= SHORT_TEXT_CHARS && b.size() <= SHORT_TEXT_CHARS && is_ascii(a) && is_ascii(b)) {
    if (a.empty() && b.empty()) return 1.0;
    if (a.empty() || b.empty()) return 0.0;
    return jaro_of_short_ascii(a, b);
  }
  const std::size_t len_a = count_chars(a);
  const std::size_t len_b = count_chars(b);
  if (len_a == 0 && len_b == 0) return 1.0;
  if (len_a == 0 || len_b == 0) return 0.0;

  Scratch scratch(len_a + len_b);
  char32_t* const chars_a = scratch.chars();
  char32_t* const chars_b = chars_a + len_a;
  bool* const matched_a = scratch.flags();
  bool* const matched_b = matched_a + len_a;
  decode_all(a, chars_a);
  decode_all(b, chars_b);
  std::fill(matched_a, matched_a + len_a + len_b, false);

  const std::size_t window = window_of(len_a, len_b);
  std::size_t matches = 0;
  for (std::size_t i = 0; i < len_a; ++i) {
    const std::size_t first = i > window ? i - window : 0;
    // Every later character of a has its window further right still, so
    // nothing more can match; stopping keeps a long typed text linear.
    if (first >= len_b) break;
    const std::size_t end = std::min(len_b, i + window + 1);
    for (std::size_t j = first; j < end; ++j) {
      if (!matched_b[j] && chars_b[j] == chars_a[i]) {
        matched_a[i] = true;
        matched_b[j] = true;
        ++matches;
        break;
      }
    }
  }
  if (matches == 0) return 0.0;

  // Both texts have exactly `matches` flags set, so k stays inside b.
  std::size_t differing = 0;
  std::size_t k = 0;
  for (std::size_t i = 0; i < len_a; ++i) {
    if (!matched_a[i]) continue;
    while (!matched_b[k]) ++k;
    if (chars_a[i] != chars_b[k]) ++differing;
    ++k;
  }
  return score_of(matches, differing, len_a, len_b);
}

std::optional<std::string_view> suggest_similar_flag(std::string_view typed,
                                                     std::span<const std::string_view> candidates) {
  // The answer is the last entry of a list kept in ascending score order
  // with equal scores in arrival order: that is the highest score, and among
  // equal highest scores the one kept last. Tracking that one entry gives the
  // same answer without storing the list.
  std::optional<std::string_view> best;
  double best_score = 0.0;
  for (const std::string_view candidate : candidates) {
    const double score = jaro_similarity(typed, candidate);
    if (!(score > SIMILARITY_THRESHOLD)) continue;
    if (!best || score >= best_score) {
      best = candidate;
      best_score = score;
    }
  }
  return best;
}

}  // namespace bw
