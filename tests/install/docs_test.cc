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

TEST(WrapWords, FillsLinesUpToTheWidth) {
  struct Case {
    std::string_view text;
    std::size_t width;
    std::string_view wrapped;
  };
  const Case cases[] = {
      {"", 10, ""},
      {"one two three", 13, "one two three"},
      {"one two three", 12, "one two\nthree"},
      {"one two three", 7, "one two\nthree"},
      {"  spaced   out  ", 20, "spaced out"},
      {"short averyveryverylongword end", 8, "short\naveryveryverylongword\nend"},
      {"para one\n\npara two", 20, "para one\n\npara two"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrap_words(c.text, c.width), c.wrapped)
        << "text: " << c.text << ", width " << c.width;
  }
}

}  // namespace
}  // namespace bw
