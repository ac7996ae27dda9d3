// SPDX-License-Identifier: MIT
#include "docs.h"

#include <gtest/gtest.h>

#include <string_view>

namespace bw {
namespace {

TEST(RoffEscape, PrintsEveryCharacterLiterally) {
  struct Case {
    std::string_view text;
    std::string_view roff;
  };
  const Case cases[] = {
      {"plain words", "plain words"},
      {"--help", "\\-\\-help"},
      {"back\\slash", "back\\eslash"},
      {"'quoted' `tick` ^caret ~tilde", "\\(aqquoted\\(aq \\(gatick\\(ga \\(hacaret \\(titilde"},
      {".starts a request", "\\&.starts a request"},
      {"ends with a dot.", "ends with a dot."},
      {"one\n.two", "one\n\\&.two"},
      {"para one\n\npara two", "para one\n.PP\npara two"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\\[u00E9] \\[u20AC] \\[u1F600]"},
      {"\"double\" stays", "\"double\" stays"},  // only macro arguments need \(dq
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roff_escape(c.text), c.roff) << "text: " << c.text;
  }
}

}  // namespace
}  // namespace bw
