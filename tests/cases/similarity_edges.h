// SPDX-License-Identifier: MIT
// Texts whose similarity scores sit at the suggestion threshold, computed from
// the threshold rather than written for one value of it, so that the tests
// which show a score just above and one at or just under the threshold keep
// showing that when SIMILARITY_THRESHOLD changes. A name followed by letters
// it lacks keeps every character of the name matched and none out of step,
// so its score against the name has a closed form; it is computed here in
// the order in which the score itself is rounded, apart from the program's
// code. The unit and end-to-end tests both use these.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cases {

// The score against a name of `name_chars` characters of that name followed
// by `padding` letters it lacks: ((m/|a| + m/|b|) + (m - 0)/m) / 3, m = |b|.
constexpr double padded_score(std::size_t name_chars, std::size_t padding) {
  const double m = static_cast<double>(name_chars);
  return (m / (m + static_cast<double>(padding)) + m / m + m / m) / 3.0;
}

// The most letters a name of `name_chars` characters can be followed by and
// still score above `threshold` (below 1) against itself.
constexpr std::size_t longest_padding_above(double threshold, std::size_t name_chars) {
  std::size_t padding = 0;
  while (padded_score(name_chars, padding + 1) > threshold) ++padding;
  return padding;
}

// `name` followed by letters x (which it must lack) scoring just above the
// threshold against it, and with one more x, at or just under it.
inline std::string just_above(double threshold, std::string_view name) {
  return std::string(name) + std::string(longest_padding_above(threshold, name.size()), 'x');
}
inline std::string just_under(double threshold, std::string_view name) {
  return just_above(threshold, name) + "x";
}

// The shortest typed name, in characters, that no candidate of
// `candidate_chars` characters can score above the threshold against, even
// with every character of the candidate matched: where the bound on the
// score starts to rule the candidate out.
constexpr std::size_t first_length_ruled_out(double threshold, std::size_t candidate_chars) {
  return candidate_chars + longest_padding_above(threshold, candidate_chars) + 1;
}

// A typed name and two candidates that score the same against it, above the
// threshold: the candidates are the typed name with one letter of its own
// after it, each scoring padded_score(typed length, 1).
struct Tie {
  std::string typed;
  std::string first;
  std::string second;
};
inline Tie tie_above(double threshold) {
  std::string typed = "a";
  while (!(padded_score(typed.size(), 1) > threshold)) typed += 'a';
  return {typed, typed + "y", typed + "z"};
}

}  // namespace cases
