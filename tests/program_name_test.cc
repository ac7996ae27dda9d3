// SPDX-License-Identifier: MIT
#include "program_name.h"
#include "same_bytes.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

// Checks, over a table of paths, that trailing slashes and "." parts are passed over to reach the
// last name, so "tools/bw/." gives "bw", while a final ".." gives none, not the directory before
// it.
TEST(LastPathComponent, NamesAndNonNames) {
  struct Case {
    std::string_view path;
    // Holds nullopt where the path has no name to give; no case expects an empty one.
    std::optional<std::string_view> component;
  };
  static constexpr Case CASES[] = {
      {"/usr/local/bin/brimwhistle", "brimwhistle"},
      {"brimwhistle", "brimwhistle"},
      {"./bw", "bw"},
      {"tools/bw/", "bw"},
      {"tools/bw//", "bw"},
      {"tools/bw/.", "bw"},
      {"tools//bw", "bw"},
      {"/opt/x/bw", "bw"},
      {"bw ", "bw "},
      {"..bw", "..bw"},
      {".bw", ".bw"},
      {"", std::nullopt},
      {"/", std::nullopt},
      {"///", std::nullopt},
      {".", std::nullopt},
      {"./", std::nullopt},
      {"./.", std::nullopt},
      {"..", std::nullopt},
      {"tools/..", std::nullopt},
      {"/usr/bin/../", std::nullopt},
  };
  for (const Case& c : CASES) {
    // The quotes make an empty path or the trailing space of "bw " visible in a failure.
    EXPECT_SAME_BYTES(last_path_component(c.path), c.component) << "path \"" << c.path << '"';
  }
}

}  // namespace
}  // namespace bw
