// SPDX-License-Identifier: MIT
#include "cli/suggest.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cases/flag_suggestion.h"
#include "cases/similarity_edges.h"
#include "same_bytes.h"
#include "saved_counts.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef UNDER_ADDRESS_SANITIZER
#define UNDER_ADDRESS_SANITIZER 0
#endif

namespace bw {
namespace {

constexpr std::array<std::string_view, 2> FLAG_NAMES = {"help", "version"};

std::string repeated(std::string_view piece, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// The same cases run through the program in the end-to-end tests.
using cases::MISTYPE_CASES;
using cases::MISTYPE_SOURCE;
using cases::MistypeCase;

// The threshold is a fact of the program's behaviour: the binary64 value
// nearest to 0.7, exactly, not whatever an edit of the literal rounds to
// (0.7f would be another). A new threshold changes these bits and then the
// texts and rows the other failures name (docs/design.md, "Changing the
// similarity threshold").
TEST(SuggestSimilarFlag, ThresholdHasItsPinnedBits) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(SIMILARITY_THRESHOLD), 0x3FE6666666666666u)
      << "tests/suggest_test.cc: SIMILARITY_THRESHOLD (src/cli/suggest.h) is "
      << SIMILARITY_THRESHOLD;
}

// A case's row as it reads at the program's threshold, to copy into the
// case table when a new threshold changes its answer.
std::string row_at_threshold(std::string_view typed) {
  char scores[64];
  std::snprintf(scores, sizeof scores, "%.4f, %.4f", jaro_similarity(typed, "help"),
                jaro_similarity(typed, "version"));
  const std::optional<std::string_view> answer = suggest_similar_flag(typed, FLAG_NAMES);
  return "{\"" + bw::shown(typed) + "\", " + scores + ", " +
         (answer ? "\"" + std::string(*answer) + "\"" : std::string("std::nullopt")) + "},";
}

TEST(JaroSimilarity, ScoresMistypedNamesAgainstFlagNames) {
  for (const MistypeCase& c : MISTYPE_CASES) {
    SCOPED_TRACE(testing::Message() << MISTYPE_SOURCE << ": typed \"" << c.typed << "\"");
    EXPECT_NEAR(jaro_similarity(c.typed, "help"), c.help_score, 5e-5);
    EXPECT_NEAR(jaro_similarity(c.typed, "version"), c.version_score, 5e-5);
  }
}

TEST(SuggestSimilarFlag, OffersTheClosestFlagAboveTheThreshold) {
  for (const MistypeCase& c : MISTYPE_CASES) {
    EXPECT_PRED_FORMAT2(e2e::same_bytes_as(std::string(MISTYPE_SOURCE)),
                        suggest_similar_flag(c.typed, FLAG_NAMES), c.answer)
        << "at SIMILARITY_THRESHOLD " << SIMILARITY_THRESHOLD << " the row reads "
        << row_at_threshold(c.typed);
  }
}

// A score just above the threshold is kept and one at or just under it is
// not: texts computed from the threshold (cases/similarity_edges.h), so a new
// threshold keeps this test at its edge. At 0.7, "help" and 36 letters x
// score 0.7000000000000001 and one more x 0.6992.
TEST(SuggestSimilarFlag, KeepsOnlyScoresStrictlyAboveTheThreshold) {
  const std::string above = cases::just_above(SIMILARITY_THRESHOLD, "help");
  const std::string under = cases::just_under(SIMILARITY_THRESHOLD, "help");
  ASSERT_GT(jaro_similarity(above, "help"), SIMILARITY_THRESHOLD) << above;
  ASSERT_LE(jaro_similarity(under, "help"), SIMILARITY_THRESHOLD) << under;
  ASSERT_LE(jaro_similarity(above, "version"), SIMILARITY_THRESHOLD) << above;
  EXPECT_PRED_FORMAT2(e2e::same_bytes_as("tests/cases/similarity_edges.h"),
                      suggest_similar_flag(above, FLAG_NAMES), "help")
      << above;
  EXPECT_PRED_FORMAT2(e2e::same_bytes_as("tests/cases/similarity_edges.h"),
                      suggest_similar_flag(under, FLAG_NAMES), std::nullopt)
      << under;
}

// Exact binary64 results. Most rows are chosen so that adding the three
// terms in another order, or dividing each by 3, gives a different value;
// the others pin the edges of matching: empty texts, the window (clamped at
// 0 for short texts) and characters rather than bytes.
struct ExactCase {
  std::string_view a;
  std::string_view b;
  double score;
};

constexpr ExactCase EXACT_CASES[] = {
    {"helpxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "help", 0.7000000000000001},
    {"hel\xEF\xBF\xBDp", "version", 0.44761904761904764},
    {"hxxxxx", "help", 0.47222222222222215},
    {"ervsnioxxxxxx", "version", 0.7032967032967031},  // six pairs: t = 3
    {"helxxxxxx", "help", 0.6944444444444443},
    {"", "", 1.0},
    {"", "help", 0.0},
    {"help", "", 0.0},
    {"a", "a", 1.0},                                  // window clamped at 0, not negative
    {"ab", "ba", 0.0},                                // window 0: neighbours do not match
    {"abcd", "dxxa", 0.0},                            // window 1: ends are too far apart
    {"aaaa", "aa", 0.8333333333333334},               // each character of b matches once
    {"\xC3\xA9", "\xC3\xA8", 0.0},                    // U+00E9 and U+00E8 share a byte
    {"a\xF0\x9F\x98\x80z", "az", 0.611111111111111},  // U+1F600 counts 1
    {"h\xC3\xA9lp", "help", 0.8333333333333334},
};

TEST(JaroSimilarity, GivesExactBinary64Scores) {
  for (const ExactCase& c : EXACT_CASES) {
    SCOPED_TRACE(testing::Message() << "a \"" << c.a << "\", b \"" << c.b << "\"");
    EXPECT_EQ(jaro_similarity(c.a, c.b), c.score);
  }
}

// Matching from either side pairs the same characters, so swapping the texts
// cannot change the score; a window or bound taken from one text only would.
TEST(JaroSimilarity, GivesTheSameScoreEitherWayRound) {
  constexpr std::string_view PAIRS[][2] = {
      {"hepl", "help"},        {"verosin", "version"},
      {"abcdefgh", "ba"},      {"xxab", "abxxxxxx"},
      {"aaaa", "aa"},          {"ervsnioxxxxxx", "version"},
      {"helpversion", "help"}, {"a\xF0\x9F\x98\x80z", "az"},
  };
  for (const auto& pair : PAIRS) {
    SCOPED_TRACE(testing::Message() << "\"" << pair[0] << "\" and \"" << pair[1] << "\"");
    EXPECT_EQ(jaro_similarity(pair[0], pair[1]), jaro_similarity(pair[1], pair[0]));
  }
}

TEST(JaroSimilarity, ScoresTextsLongerThanTheShortPath) {
  // 128 KiB typed after "--" scores like the 40-character case.
  const std::string huge = "help" + repeated("x", 128 * 1024 - 4);
  EXPECT_EQ(jaro_similarity(huge, "help"), (2.0 + 0x1p-15) / 3.0);
  EXPECT_NEAR(jaro_similarity(huge, "version"), 0.3810, 5e-5);

  // Both texts long and made of two-byte characters, with the odd one out
  // moved from the end to the front: 70 of 71 match and none is out of step.
  const std::string umlauts = repeated("\xC3\xBC", 70);
  EXPECT_EQ(jaro_similarity(umlauts + "z", "z" + umlauts), 0.9906103286384976);
}

// Texts are scored as characters, not bytes: mapping each letter to a
// two-byte character keeps every match and transposition, so the mapped texts
// score the same binary64 value.
std::string as_two_byte_characters(std::string_view ascii) {
  std::string out;
  for (const char c : ascii) {
    out += static_cast<char>(0xC4);
    out += static_cast<char>(0x80 + (c - 'a'));
  }
  return out;
}

TEST(JaroSimilarity, ScoresCharactersNotBytes) {
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  const auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>(state >> 33);
  };
  const auto random_text = [&next](std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + next() % 4);
    return text;
  };
  for (int round = 0; round < 500; ++round) {
    // Lengths up to 64 characters, and so past the texts scored on the stack.
    const std::string a = random_text(round % 4 == 0 ? 64 : 1 + next() % 64);
    const std::string b = random_text(round % 4 == 1 ? 64 : 1 + next() % 64);
    EXPECT_EQ(jaro_similarity(a, b),
              jaro_similarity(as_two_byte_characters(a), as_two_byte_characters(b)))
        << a << " / " << b;
  }
}

// A candidate is scored only when the bound on its score (every character
// of the shorter text matched, none out of step) is above the threshold. The
// answer must be the one every score would give: typed names around the
// lengths where the bound starts to rule a candidate out, made of the
// candidates' own letters so that their scores land near the threshold. The lengths follow from the
// threshold (cases/similarity_edges.h): at 0.7 a typed name of 41 characters
// is the first that help cannot pass, 71 the first for version.
std::optional<std::string_view> answer_from_every_score(std::string_view typed) {
  std::optional<std::string_view> best;
  double best_score = 0.0;
  for (const std::string_view name : FLAG_NAMES) {
    const double score = jaro_similarity(typed, name);
    if (score > SIMILARITY_THRESHOLD && (!best || score >= best_score)) {
      best = name;
      best_score = score;
    }
  }
  return best;
}

TEST(SuggestSimilarFlag, BoundRulesOutOnlyCandidatesThatCannotBeKept) {
  std::uint64_t state = 0x853C49E6748FEA9BULL;
  const auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>(state >> 33);
  };
  std::size_t offered = 0;
  // From ten characters short of where the bound starts to rule help out to
  // twenty beyond where it rules out version; then up to 210 further, where
  // it rules out both.
  const std::size_t help_edge = cases::first_length_ruled_out(SIMILARITY_THRESHOLD, 4);
  const std::size_t version_edge = cases::first_length_ruled_out(SIMILARITY_THRESHOLD, 7);
  const std::size_t shortest = help_edge > 11 ? help_edge - 10 : 1;
  const std::size_t both_ruled_out = version_edge + 20;
  for (int round = 0; round < 22000; ++round) {
    const std::string_view name = FLAG_NAMES[next() % 2];
    const std::string_view filler = next() % 2 == 0 ? "x" : "helpversion";
    std::string typed(name.substr(0, next() % (name.size() + 1)));
    const std::size_t length = round < 20000 ? shortest + next() % (both_ruled_out - shortest)
                                             : both_ruled_out + next() % 210;
    while (typed.size() < length) typed += filler[next() % filler.size()];
    const std::optional<std::string_view> answer = suggest_similar_flag(typed, FLAG_NAMES);
    ASSERT_SAME_BYTES(answer, answer_from_every_score(typed)) << typed;
    if (answer) ++offered;
  }
  EXPECT_GT(offered, 0U) << "no typed name of " << shortest << " to " << both_ruled_out
                         << " characters scored above the threshold; the lengths come from "
                            "tests/cases/similarity_edges.h";
}

TEST(SuggestSimilarFlag, PrefersTheLaterCandidateOnEqualScores) {
  // Two candidates that score the same above the threshold, computed from
  // it. At 0.7, "vhelprsinxxxxx" also ties help and version (0.7619), but
  // the program's two names need not have a tie above another threshold.
  const cases::Tie tie = cases::tie_above(SIMILARITY_THRESHOLD);
  const std::string_view tied[] = {tie.first, tie.second};
  ASSERT_EQ(jaro_similarity(tie.typed, tie.first), jaro_similarity(tie.typed, tie.second));
  ASSERT_GT(jaro_similarity(tie.typed, tie.first), SIMILARITY_THRESHOLD);
  EXPECT_PRED_FORMAT2(e2e::same_bytes_as("tests/cases/similarity_edges.h"),
                      suggest_similar_flag(tie.typed, tied), tie.second);

  // Identical names tell the candidates apart only by where they live.
  const std::string first = "help";
  const std::string second = "help";
  const std::string_view twins[] = {first, second};
  const std::optional<std::string_view> answer = suggest_similar_flag("hepl", twins);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->data(), second.data());
}

TEST(SuggestSimilarFlag, IgnoresLowerScoresKeptLater) {
  // Scores 1.0, 0.9167 and 0.8333: all kept, the first is the highest.
  constexpr std::string_view CANDIDATES[] = {"help", "hepl", "helo"};
  EXPECT_SAME_BYTES(suggest_similar_flag("help", CANDIDATES), "help");
  // The highest in the middle wins over both neighbours.
  constexpr std::string_view REORDERED[] = {"helo", "help", "hepl"};
  const std::optional<std::string_view> answer = suggest_similar_flag("help", REORDERED);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->data(), REORDERED[1].data());
}

// Ill-formed UTF-8 scores as its lossy conversion: each maximal ill-formed
// subsequence is one U+FFFD.
TEST(JaroSimilarity, ScoresIllFormedTextAsItsLossyConversion) {
  const struct {
    std::string_view ill_formed;
    std::string_view lossy;
  } CASES[] = {
      {"he\xFFp", "he\xEF\xBF\xBDp"},
      {"\xE2\x80", "\xEF\xBF\xBD"},
      {"vers\xC3\xC3ion", "vers\xEF\xBF\xBD\xEF\xBF\xBDion"},
  };
  for (const auto& c : CASES) {
    for (const std::string_view name : {std::string_view("help"), c.lossy}) {
      EXPECT_EQ(jaro_similarity(c.ill_formed, name), jaro_similarity(c.lossy, name))
          << c.lossy << " against " << name;
    }
    EXPECT_EQ(jaro_similarity(c.ill_formed, c.lossy), 1.0) << c.lossy;
  }
}

// Empty names score as Jaro similarity defines them: two empty texts are
// equal (1), an empty and another text share nothing (0).
TEST(SuggestSimilarFlag, EmptyNamesScoreAsJaroDefinesThem) {
  constexpr std::string_view EMPTY_FIRST[] = {"", "help"};
  EXPECT_SAME_BYTES(suggest_similar_flag("", EMPTY_FIRST), "");
  EXPECT_SAME_BYTES(suggest_similar_flag("hepl", EMPTY_FIRST), "help");
  constexpr std::string_view EMPTY_ONLY[] = {""};
  EXPECT_EQ(suggest_similar_flag("help", EMPTY_ONLY), std::nullopt);
}

struct Ended {
  int status = -1;  // exit status, or -1 when killed
  std::string err;
};

// Runs `body` in a child whose data limit leaves it `headroom` bytes beyond
// what it uses at the call, standard error on a pipe.
template <class F>
Ended with_little_memory(std::size_t headroom, F body) {
  int err[2];
  if (pipe(err) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(err[1], STDERR_FILENO);
    std::size_t used_kib = 0;
    FILE* status = fopen("/proc/self/status", "r");
    char line[256];
    while (status != nullptr && fgets(line, sizeof line, status) != nullptr) {
      if (std::sscanf(line, "VmData: %zu kB", &used_kib) == 1) break;
    }
    if (status != nullptr) fclose(status);
    const rlim_t limit = used_kib * 1024 + headroom;
    const rlimit data = {limit, limit};
    if (used_kib == 0 || setrlimit(RLIMIT_DATA, &data) != 0) _exit(100);
    alarm(60);  // should the limit not hold, a failure rather than hours of scoring
    const int result = body();
    test_support::save_coverage_counts();
    _exit(result);
  }
  close(err[1]);
  Ended ended;
  char buffer[256];
  ssize_t length = 0;
  while ((length = read(err[0], buffer, sizeof buffer)) > 0) {
    ended.err.append(buffer, static_cast<std::size_t>(length));
  }
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) ended.status = WEXITSTATUS(status);
  return ended;
}

// A typed name far longer than every flag name is only counted, never
// scored: it needs no memory in proportion to its length (scoring it would
// take five bytes a character).
TEST(SuggestSimilarFlag, LongTypedNameNeedsNoScratchMemory) {
  if (UNDER_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the address sanitizer aborts where calloc would fail";
  const std::string typed = "help" + std::string(2 << 20, 'x');
  const Ended ended = with_little_memory(1 << 20, [&typed] {
    return suggest_similar_flag(typed, FLAG_NAMES) == std::nullopt ? 0 : 1;
  });
  EXPECT_EQ(ended.status, 0);
  EXPECT_SAME_BYTES(ended.err, "");
}

// Long texts take one heap block; when it cannot be had, the process ends
// through the general failure line for memory, status 1.
TEST(JaroSimilarity, OutOfMemoryEndsTheProcess) {
  if (UNDER_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the address sanitizer aborts where calloc would fail";
  const std::string text(1 << 20, 'x');
  const Ended ended =
      with_little_memory(2 << 20, [&text] { return jaro_similarity(text, text) > 0 ? 0 : 2; });
  EXPECT_EQ(ended.status, 1);
  EXPECT_SAME_BYTES(ended.err, "error: out of memory\n");
}

TEST(SuggestSimilarFlag, OffersNothingWithoutCandidates) {
  EXPECT_EQ(suggest_similar_flag("help", {}), std::nullopt);
}

}  // namespace
}  // namespace bw
