// SPDX-License-Identifier: MIT
#include "docs.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cases/quiet_flag.h"

namespace bw {
namespace {

TEST(RoffEscape, PrintsEveryCharacterLiterally) {
  struct Case {
    std::string_view text;
    std::string_view roff;
  };
  const Case cases[] = {
      {"plain words", "plain words"},
      {"--help", "\\%\\-\\-help"},
      {"try -h or --help.", "try \\%\\-h or \\%\\-\\-help."},
      {"usage-error 'x-y'", "\\%usage\\-error \\%\\(aqx\\-y\\(aq"},
      {"back\\slash", "back\\eslash"},
      {"'quoted' `tick` ^caret ~tilde", "\\(aqquoted\\(aq \\(gatick\\(ga \\(hacaret \\(titilde"},
      {".starts a request", "\\&.starts a request"},
      {"ends with a dot.", "ends with a dot."},
      {"one\n.two", "one\n\\&.two"},
      {"-x\n-y", "\\%\\-x\n\\%\\-y"},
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

// The manual page, the completions and the package description list the
// flags in the help page's order, not the definition's: here the command's
// own flag comes first in the definition, and after help by its letter.
TEST(Documents, ListFlagsInTheHelpPageOrder) {
  CommandSpec command;  // without the program's own flags or a version
  command.name = "sample";
  cases::add_quiet_flag(command);
  command.complete();
  ASSERT_EQ(command.flags()[0].id, "quiet");
  const ManualTexts texts = {
      .summary = "s", .package_details = "d", .date = "2001-02-03", .copyright_holder = "c"};
  const std::string man_page = render_man_page(command, texts);
  const struct {
    const char* document;
    std::string text;
    std::string_view section;  // where to look, or "" for everywhere
    std::string_view help;
    std::string_view quiet;
  } cases[] = {
      {"manual page", man_page, ".SH SYNOPSIS", "\\-\\-help", "\\-\\-quiet"},
      {"manual page", man_page, ".SH OPTIONS", "\\-\\-help", "\\-\\-quiet"},
      {"bash completion", render_bash_completion(command), "", "--help", "--quiet"},
      {"zsh completion", render_zsh_completion(command), "", "--help", "--quiet"},
      {"fish completion", render_fish_completion(command), "", "-l 'help'", "-l 'quiet'"},
      {"package description", render_package_description(command, texts), "", "--help", "--quiet"},
  };
  for (const auto& c : cases) {
    const std::size_t start = c.text.find(c.section);
    ASSERT_NE(start, std::string::npos) << c.document << " " << c.section;
    const std::size_t help = c.text.find(c.help, start);
    const std::size_t quiet = c.text.find(c.quiet, start);
    ASSERT_NE(quiet, std::string::npos) << c.document << " " << c.section << ":\n" << c.text;
    EXPECT_LT(help, quiet) << c.document << " " << c.section << ":\n" << c.text;
  }
  EXPECT_NE(render_package_description(command, texts)
                .find("Options: -h, --help (Print help); -q, --quiet (Say less).\n"),
            std::string::npos);
}

}  // namespace
}  // namespace bw
