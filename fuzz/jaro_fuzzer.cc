// SPDX-License-Identifier: MIT
// Jaro similarity and the flag suggestion on arbitrary texts: the score lies
// in [0, 1], is exactly 1 for equal non-empty texts, and is bit for bit the
// score of a naive implementation that follows the textbook steps literally
// (whole-row scans, explicit lists of matched characters). The suggestion
// agrees with a naive pick over the same scores.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/suggest.h"
#include "fuzz_check.h"
#include "reference_utf8.h"

namespace {

double naive_jaro(const std::u32string& a, const std::u32string& b) {
  if (a.empty() && b.empty()) return 1.0;
  if (a.empty() || b.empty()) return 0.0;
  const long longer = static_cast<long>(std::max(a.size(), b.size()));
  const long window = std::max(longer / 2 - 1, 0L);
  std::vector<bool> matched_a(a.size(), false);
  std::vector<bool> matched_b(b.size(), false);
  std::size_t matches = 0;
  for (long i = 0; i < static_cast<long>(a.size()); ++i) {
    const long stop = std::min(static_cast<long>(b.size()), i + window + 1);
    for (long j = 0; j < stop; ++j) {
      if (j < i - window) continue;
      if (matched_b[static_cast<std::size_t>(j)]) continue;
      if (b[static_cast<std::size_t>(j)] != a[static_cast<std::size_t>(i)]) continue;
      matched_a[static_cast<std::size_t>(i)] = true;
      matched_b[static_cast<std::size_t>(j)] = true;
      ++matches;
      break;
    }
  }
  if (matches == 0) return 0.0;
  std::u32string order_a;
  std::u32string order_b;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (matched_a[i]) order_a.push_back(a[i]);
  }
  for (std::size_t j = 0; j < b.size(); ++j) {
    if (matched_b[j]) order_b.push_back(b[j]);
  }
  std::size_t differing = 0;
  for (std::size_t k = 0; k < order_a.size(); ++k) {
    if (order_a[k] != order_b[k]) ++differing;
  }
  const double m = static_cast<double>(matches);
  const double t = static_cast<double>(differing / 2);
  const double shares = m / static_cast<double>(a.size()) + m / static_cast<double>(b.size());
  return (shares + (m - t) / m) / 3.0;
}

// The highest score above the threshold; among equal ones, the later name.
std::optional<std::string_view> naive_suggestion(const std::string& typed) {
  constexpr std::string_view NAMES[] = {"help", "version"};
  std::optional<std::string_view> best;
  double best_score = -1.0;
  for (const std::string_view name : NAMES) {
    const double score = naive_jaro(fuzz::code_points(typed), fuzz::code_points(name));
    if (score > bw::SIMILARITY_THRESHOLD && score >= best_score) {
      best = name;
      best_score = score;
    }
  }
  return best;
}

}  // namespace

// The input is the two texts separated by the first NUL byte (the second is
// empty when there is none); each is made valid UTF-8 first, as the caller
// promises.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = std::min(input.find('\0'), input.size());
  const std::string a = fuzz::lossy_utf8(input.substr(0, split));
  const std::string b = fuzz::lossy_utf8(input.substr(std::min(split + 1, input.size())));

  const double score = bw::jaro_similarity(a, b);
  FUZZ_CHECK(score >= 0.0 && score <= 1.0);
  FUZZ_CHECK(score == naive_jaro(fuzz::code_points(a), fuzz::code_points(b)));
  if (!a.empty()) FUZZ_CHECK(bw::jaro_similarity(a, a) == 1.0);

  constexpr std::string_view CANDIDATES[] = {"help", "version"};
  FUZZ_CHECK(bw::suggest_similar_flag(a, CANDIDATES) == naive_suggestion(a));
  return 0;
}
