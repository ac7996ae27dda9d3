// SPDX-License-Identifier: MIT
// Similar-flag suggestions: Jaro similarity between a mistyped long flag name
// and the command's long flag names. Texts are valid UTF-8 (were one not, it
// would be scored as its lossy conversion) and are compared as sequences of
// Unicode scalar values, exactly (case matters, no normalisation). Pure
// functions; the result of suggest_similar_flag points into the candidates
// the caller passed.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace bw {

// The IEEE 754 binary64 value nearest to this decimal (the suggestion tests
// pin its bits); a candidate is kept only when its score is strictly greater.
// The documents that state it are checked against it.
inline constexpr double SIMILARITY_THRESHOLD = 0.7;

// Returns the Jaro similarity of `a` and `b`, in [0, 1], rounded step by step
// in binary64 so that scores near the threshold land on the same side every
// time. Matching runs over `a`; callers pass the typed text there. Two texts
// of up to 128 characters together are scored without heap allocation;
// longer ones take one heap block; running out of memory ends the process
// through out_of_memory().
[[nodiscard]] double jaro_similarity(std::string_view a, std::string_view b);

// Returns the candidate most similar to `typed` among those scoring above
// SIMILARITY_THRESHOLD (ties go to the later candidate), or none. A
// candidate that could not score above the threshold even if every character
// of the shorter text matched is not scored, so a long typed name costs
// little more than counting its characters.
[[nodiscard]] std::optional<std::string_view> suggest_similar_flag(
    std::string_view typed, std::span<const std::string_view> candidates);

}  // namespace bw
