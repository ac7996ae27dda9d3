// SPDX-License-Identifier: MIT
// What users mistype after "--", scored against the command's flag names
// (help, version) and shown to four places, with the flag offered for each
// at the program's SIMILARITY_THRESHOLD. The unit tests check the scores and
// the choice; the end-to-end tests run the program with "--" and the typed
// name and compare the whole report, in which the tip and the usage line name
// the offered flag. A row whose answer a new threshold changes fails in both,
// naming this file, and the unit test prints the row as it now reads. The
// texts that must sit at the threshold are computed from it
// (cases/similarity_edges.h), not written here.
#pragma once

#include <optional>
#include <string_view>

namespace cases {

struct MistypeCase {
  std::string_view typed;
  double help_score;
  double version_score;
  std::optional<std::string_view> answer;
};

inline constexpr MistypeCase MISTYPE_CASES[] = {
    {"he", 0.8333, 0.5476, "help"},
    {"h", 0.7500, 0.0000, "help"},
    {"v", 0.0000, 0.7143, "version"},
    {"e", 0.7500, 0.7143, "help"},           // both kept, the higher score wins
    {"hepl", 0.9167, 0.4643, "help"},        // two differing pairs: t = 1
    {"verosin", 0.4643, 0.9524, "version"},  // three pairs: t = 1, not 1.5
    {"helpversion", 0.7879, 0.8312, "version"},
    {"Help", 0.8333, 0.4643, "help"},
    {"HELP", 0.0000, 0.0000, std::nullopt},  // case matters
    {"foo", 0.0000, 0.0000, std::nullopt},
    {"", 0.0000, 0.0000, std::nullopt},
    {"vv", 0.0000, 0.5476, std::nullopt},
    {"hel\xEF\xBF\xBDp", 0.9333, 0.4476, "help"},  // U+FFFD is one character
    // Under the threshold against help.
    {"helxxxxxx", 0.6944, 0.4180, std::nullopt},
};

inline constexpr std::string_view MISTYPE_SOURCE = "tests/cases/flag_suggestion.h";

}  // namespace cases
