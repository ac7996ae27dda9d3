// SPDX-License-Identifier: MIT
#include "docs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cases/fixture_flag.h"
#include "e2e/expected_output.h"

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
      {"try -h or --help.", "try \\-h or \\-\\-help."},
      {"usage-error 'x-y'", "usage\\-error \\(aqx\\-y\\(aq"},
      {"back\\slash", "back\\eslash"},
      {"'quoted' `tick` ^caret ~tilde", "\\(aqquoted\\(aq \\(gatick\\(ga \\(hacaret \\(titilde"},
      {".starts a request", "\\&.starts a request"},
      {"ends with a dot.", "ends with a dot."},
      {"one\n.two", "one\n\\&.two"},
      {"-x\n-y", "\\-x\n\\-y"},
      {"para one\n\npara two", "para one\n.PP\npara two"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\\[u00E9] \\[u20AC] \\[u1F600]"},
      {"\"double\" stays", "\"double\" stays"},  // only macro arguments need \(dq
  };
  for (const Case& c : cases) {
    EXPECT_SAME_BYTES(roff_escape(c.text), c.roff) << "text: " << c.text;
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
    EXPECT_SAME_BYTES(wrap_words(c.text, c.width), c.wrapped)
        << "text: " << c.text << ", width " << c.width;
  }
}

// The summary is a piece of the about text, never a second description: what
// follows its first ": ", or all of it, without the final full stop.
TEST(PackageSummary, IsTheAboutTextsClauseAfterItsColon) {
  const struct {
    std::optional<std::string_view> about;
    std::string_view summary;
  } CASES[] = {
      {"Tool for x: does y to z.", "does y to z"},
      {"Tool: a: b.", "a: b"},                // only the first colon
      {"does y to z", "does y to z"},         // no colon, no full stop
      {"Ratio 1:2 kept.", "Ratio 1:2 kept"},  // a colon without a space is no clause
      {std::nullopt, ""},
  };
  for (const auto& c : CASES) {
    CommandSpec command;
    command.about = c.about;
    EXPECT_EQ(package_summary(command), c.summary) << c.about.value_or("(none)");
  }
}

// The program's summary is the .deb's synopsis and the RPM's summary: it must
// pass lintian and rpmlint, which the package tests run only in CI.
TEST(PackageSummary, FitsThePackageRules) {
  const std::string summary = package_summary(cli_command_spec());
  EXPECT_NE(e2e::ABOUT.find(summary), std::string_view::npos) << summary;
  EXPECT_LE(summary.size(), 79U) << "rpmlint's summary-too-long: " << summary;
  EXPECT_FALSE(summary.ends_with('.')) << "lintian's synopsis-is-a-sentence: " << summary;
  EXPECT_EQ(summary.find("brimwhistle"), std::string::npos)
      << "rpmlint's name-repeated-in-summary: " << summary;
  for (const std::string_view article : {"a ", "an ", "the "}) {
    EXPECT_FALSE(summary.starts_with(article))
        << "lintian's description-synopsis-starts-with-article: " << summary;
  }
}

// The manual page, the completions and the package description list the
// flags in the help page's order, not the definition's: here the command's
// own flag comes first in the definition, and after help by its letter.
TEST(Documents, ListFlagsInTheHelpPageOrder) {
  CommandSpec command;  // without the program's own flags or a version
  command.name = "sample";
  cases::add_fixture_flag(command);
  command.complete();
  ASSERT_SAME_BYTES(command.flags()[0].id, "test-fixture");
  const ManualTexts texts = {
      .summary = "s", .package_details = "d", .date = "2001-02-03", .copyright_holder = "c"};
  const std::string man_page = render_man_page(command, texts);
  const struct {
    const char* document;
    std::string text;
    std::string_view section;  // where to look, or "" for everywhere
    std::string_view help;
    std::string_view fixture;
  } cases[] = {
      {"manual page", man_page, ".SH SYNOPSIS", "\\-\\-help", "\\-\\-test\\-fixture"},
      {"manual page", man_page, ".SH OPTIONS", "\\-\\-help", "\\-\\-test\\-fixture"},
      {"bash completion", render_bash_completion(command), "", "--help", "--test-fixture"},
      {"zsh completion", render_zsh_completion(command), "", "--help", "--test-fixture"},
      {"fish completion", render_fish_completion(command), "", "-l 'help'", "-l 'test-fixture'"},
      {"package description", render_package_description(command, texts), "", "--help",
       "--test-fixture"},
  };
  for (const auto& c : cases) {
    const std::size_t start = c.text.find(c.section);
    ASSERT_NE(start, std::string::npos) << c.document << " " << c.section;
    const std::size_t help = c.text.find(c.help, start);
    const std::size_t fixture = c.text.find(c.fixture, start);
    ASSERT_NE(fixture, std::string::npos) << c.document << " " << c.section << ":\n" << c.text;
    EXPECT_LT(help, fixture) << c.document << " " << c.section << ":\n" << c.text;
  }
  const std::string options = "Options: -h, --help (" + std::string(e2e::HELP_FLAG_HELP) +
                              "); -X, --test-fixture (For the tests).\n";
  EXPECT_NE(render_package_description(command, texts).find(options), std::string::npos)
      << render_package_description(command, texts);
}

// The lines of a file of the source tree; a failure when it cannot be read.
std::vector<std::string> source_lines(const std::string& relative_path) {
  std::ifstream file(std::string(BRIMWHISTLE_SOURCE_DIR) + "/" + relative_path);
  EXPECT_TRUE(file.good()) << "cannot read " << relative_path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// README.md's table of exit statuses is the one the definition gives, line by
// line, so a flag that changes how a run can end changes the table or fails
// here, naming the stale line and printing the table to put there.
TEST(Prose, ReadmeExitStatusesAreTheDefinitions) {
  CommandSpec command = cli_command_spec();
  command.complete();
  const std::string table = render_exit_status_table(command);
  std::vector<std::string> expected;
  std::istringstream table_lines(table);
  for (std::string line; std::getline(table_lines, line);) expected.push_back(line);

  const std::vector<std::string> readme = source_lines("README.md");
  std::size_t start = 0;
  while (start < readme.size() && readme[start].rfind("<!-- exit-status", 0) != 0) ++start;
  ASSERT_LT(start, readme.size()) << "README.md has no <!-- exit-status --> block";
  std::size_t line = start + 1;
  for (const std::string& want : expected) {
    ASSERT_LT(line, readme.size()) << "README.md ends inside the exit-status block";
    EXPECT_PRED_FORMAT2(e2e::same_bytes_as("the exit statuses the definition gives"), readme[line],
                        want)
        << "README.md:" << line + 1 << ": stale exit status; the whole table is:\n"
        << table;
    ++line;
  }
  ASSERT_LT(line, readme.size());
  EXPECT_SAME_BYTES(readme[line], "<!-- /exit-status -->")
      << "README.md:" << line + 1 << ": more rows than the definition gives:\n"
      << table;
}

// Every file or directory of the source tree that the user and developer
// documents name in backquotes exists, so a renamed file cannot leave a
// recipe or a note pointing at nothing.
TEST(Prose, NamedSourceFilesExist) {
  static constexpr std::string_view DOCUMENTS[] = {"README.md",           "docs/design.md",
                                                   "docs/development.md", "docs/packaging.md",
                                                   "docs/performance.md", "docs/mutation.md"};
  static constexpr std::string_view TREES[] = {"src/",  "tests/",   "tools/", "fuzz/", "bench/",
                                               "docs/", "release/", "cmake/", "ci/"};
  for (const std::string_view document : DOCUMENTS) {
    const std::vector<std::string> lines = source_lines(std::string(document));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& text = lines[i];
      for (std::size_t open = text.find('`'); open != std::string::npos;) {
        const std::size_t close = text.find('`', open + 1);
        if (close == std::string::npos) break;
        const std::string named = text.substr(open + 1, close - open - 1);
        open = text.find('`', close + 1);
        bool in_tree = false;
        for (const std::string_view tree : TREES) in_tree |= named.rfind(tree, 0) == 0;
        if (!in_tree || named.find_first_of(" *<>$") != std::string::npos) continue;
        EXPECT_TRUE(std::filesystem::exists(std::string(BRIMWHISTLE_SOURCE_DIR) + "/" + named))
            << document << ":" << i + 1 << ": names " << named << ", which does not exist";
      }
    }
  }
}

}  // namespace
}  // namespace bw
