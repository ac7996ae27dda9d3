// SPDX-License-Identifier: MIT
#include "cli/suggest.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "text/out_of_memory.h"
#include "text/utf8.h"

namespace bw {
namespace {

// Mistyped flags are short: two texts of up to this many characters together
// are scored from stack storage alone.
constexpr std::size_t SHORT_PAIR_CHARS = 128;

constexpr char32_t REPLACEMENT = 0xFFFD;

// Calls on_char(char32_t) for each character of `text`. Texts are promised to
// be valid UTF-8; should one not be, each maximal ill-formed subsequence is
// taken as U+FFFD, the character its lossy conversion would show.
template <class F>
void for_each_char(std::string_view text, F&& on_char) {
  std::size_t i = 0;
  while (i < text.size()) {
    const Utf8Sequence sequence =
        front_utf8_sequence(std::string_view(text.data() + i, text.size() - i));
    on_char(sequence.well_formed ? sequence.value : REPLACEMENT);
    i += sequence.length;
  }
}

// Counts the characters for_each_char would give.
std::size_t count_chars(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    i += front_utf8_sequence(std::string_view(text.data() + i, text.size() - i)).length;
  }
  return count;
}

void decode_all(std::string_view text, char32_t* out) {
  for_each_char(text, [&out](char32_t c) { *out++ = c; });
}

// Characters and match flags of both texts, on the stack when they are short
// and in one heap block otherwise. Out of memory is not a condition the
// caller can act on, so it ends the process through out_of_memory().
class Scratch {
 public:
  explicit Scratch(std::size_t chars) {
    if (chars <= SHORT_PAIR_CHARS) {
      chars_ = stack_chars_;
      flags_ = stack_flags_;
      return;
    }
    // calloc fails, rather than wraps, when the size would not fit.
    heap_ = std::calloc(chars, sizeof(char32_t) + sizeof(bool));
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
  char32_t stack_chars_[SHORT_PAIR_CHARS];
  bool stack_flags_[SHORT_PAIR_CHARS];
  void* heap_ = nullptr;
  char32_t* chars_ = nullptr;
  bool* flags_ = nullptr;
};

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

// The highest score two texts of these lengths (neither 0) can reach: every
// character of the shorter one matched, none out of step. Each step of
// score_of rounds a value that cannot grow when the matches fall or the
// differing pairs rise, so no score is ever above this bound.
double score_bound(std::size_t len_a, std::size_t len_b) {
  return score_of(std::min(len_a, len_b), 0, len_a, len_b);
}

// The Jaro similarity of `a` and `b`, of len_a and len_b characters.
double jaro_of(std::string_view a, std::size_t len_a, std::string_view b, std::size_t len_b) {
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

}  // namespace

double jaro_similarity(std::string_view a, std::string_view b) {
  return jaro_of(a, count_chars(a), b, count_chars(b));
}

std::optional<std::string_view> suggest_similar_flag(std::string_view typed,
                                                     std::span<const std::string_view> candidates) {
  // The answer is the last entry of a list kept in ascending score order
  // with equal scores in arrival order: that is the highest score, and among
  // equal highest scores the one kept last. Tracking that one entry gives the
  // same answer without storing the list.
  const std::size_t typed_chars = count_chars(typed);
  std::optional<std::string_view> best;
  double best_score = 0.0;
  for (const std::string_view candidate : candidates) {
    const std::size_t candidate_chars = count_chars(candidate);
    // A candidate whose bound is not above the threshold cannot be kept, so
    // it is not scored, and a typed name far longer than every flag name
    // needs no scratch block of its length (docs/performance.md, "Fast paths").
    // Measured: a 128 KiB mistyped long flag, 69 instructions a byte, not 196 (musl).
    if (typed_chars != 0 && candidate_chars != 0 &&
        !(score_bound(typed_chars, candidate_chars) > SIMILARITY_THRESHOLD)) {
      continue;
    }
    const double score = jaro_of(typed, typed_chars, candidate, candidate_chars);
    if (!(score > SIMILARITY_THRESHOLD)) continue;
    if (!best || score >= best_score) {
      best = candidate;
      best_score = score;
    }
  }
  return best;
}

}  // namespace bw
