// SPDX-License-Identifier: MIT
#include "docs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cases/fixture_flag.h"
#include "cli/suggest.h"
#include "cli/version.h"
#include "color_rules.h"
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

// The documents whose prose the tests below hold to the code.
constexpr std::string_view DOCUMENTS[] = {
    "README.md",           "docs/design.md",   "docs/development.md", "docs/packaging.md",
    "docs/performance.md", "docs/mutation.md", "release/README.md"};

// The lines of a file of the source tree; a failure when it cannot be read.
std::vector<std::string> source_lines(const std::string& relative_path) {
  std::ifstream file(std::string(BRIMWHISTLE_SOURCE_DIR) + "/" + relative_path);
  EXPECT_TRUE(file.good()) << "cannot read " << relative_path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The lines of `rendered`, each without its line feed.
std::vector<std::string> lines_of(const std::string& rendered) {
  std::vector<std::string> lines;
  std::istringstream in(rendered);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// README.md holds `rendered` between the line that starts "<!-- NAME" and
// "<!-- /NAME -->", line by line; a failure names the stale line and prints
// the whole block to put there.
void expect_readme_block(std::string_view name, const std::string& rendered,
                         const std::string& source) {
  const std::vector<std::string> readme = source_lines("README.md");
  const std::string opening = "<!-- " + std::string(name);
  const std::string closing = "<!-- /" + std::string(name) + " -->";
  std::size_t start = 0;
  while (start < readme.size() && readme[start].rfind(opening, 0) != 0) ++start;
  ASSERT_LT(start, readme.size()) << "README.md has no " << opening << " --> block";
  std::size_t line = start + 1;
  bool shown = false;  // the whole block, printed with the first stale line only
  for (const std::string& want : lines_of(rendered)) {
    ASSERT_LT(line, readme.size()) << "README.md ends inside the " << name << " block";
    const ::testing::AssertionResult same =
        e2e::same_bytes_as(source)("README.md's line", "the rendered line", readme[line], want);
    if (!same) {
      ADD_FAILURE() << same.message() << "\nREADME.md:" << line + 1 << ": stale " << name << " line"
                    << (shown ? "" : "; the whole block is:\n")
                    << (shown ? std::string() : rendered);
      shown = true;
    }
    ++line;
  }
  ASSERT_LT(line, readme.size());
  EXPECT_SAME_BYTES(readme[line], closing)
      << "README.md:" << line + 1 << ": more lines than " << source << " gives:\n"
      << rendered;
}

// README.md's table of exit statuses is the one the definition gives, line by
// line, so a flag that changes how a run can end changes the table or fails
// here, naming the stale line and printing the table to put there.
TEST(Prose, ReadmeExitStatusesAreTheDefinitions) {
  CommandSpec command = cli_command_spec();
  command.complete();
  expect_readme_block("exit-status", render_exit_status_table(command),
                      "the exit statuses the definition gives");
}

// The colour rules are stated once, as data; every other statement of them is
// rendered from it and checked here, so a rule edited in one document alone
// fails, naming that document's line.
TEST(Prose, ReadmeColourRulesAreTheTables) {
  expect_readme_block("colour-rules", render_color_rules_markdown(),
                      std::string(color_rules::SOURCE_FILE));
}

// The words a reader sees of a line of roff: the font changes and the
// escapes of this page's renderer undone.
std::string roff_words(std::string_view line) {
  static constexpr std::pair<std::string_view, std::string_view> ESCAPES[] = {
      {"\\fB", ""},   {"\\fR", ""},   {"\\&", ""},    {"\\-", "-"}, {"\\(aq", "'"},
      {"\\(ga", "`"}, {"\\(ha", "^"}, {"\\(ti", "~"}, {"\\e", "\\"}};
  std::string words;
  while (!line.empty()) {
    bool escaped = false;
    for (const auto& [escape, shown] : ESCAPES) {
      if (!line.starts_with(escape)) continue;
      words += shown;
      line.remove_prefix(escape.size());
      escaped = true;
      break;
    }
    if (escaped) continue;
    words += line.front();
    line.remove_prefix(1);
  }
  return words;
}

// The manual page states the rules in the README's words and order, each a
// numbered paragraph: compared as a reader sees them, without the markup of
// either, so a rule reworded in the page's renderer alone fails.
TEST(Prose, ManualPageStatesTheColourRulesOfTheTable) {
  CommandSpec command = cli_command_spec();
  command.complete();
  const ManualTexts texts = {
      .summary = "s", .package_details = "d", .date = "2001-02-03", .copyright_holder = "c"};
  const std::string page = render_man_page(command, texts);
  const std::size_t start = page.find(".SH ENVIRONMENT\n");
  ASSERT_NE(start, std::string::npos) << page;
  const std::size_t end = page.find(".SH ", start + 1);
  const std::vector<std::string> section = lines_of(page.substr(start, end - start));
  std::vector<std::string> stated;
  for (std::size_t i = 0; i + 1 < section.size(); ++i) {
    if (!section[i].starts_with(".IP ")) continue;
    const std::string label = section[i].substr(4, section[i].find(' ', 4) - 4);
    stated.push_back(label.substr(1, label.size() - 2) + " " + roff_words(section[i + 1]));
  }
  std::vector<std::string> readme;
  for (std::string line : lines_of(render_color_rules_markdown())) {
    std::erase(line, '`');
    readme.push_back(line);
  }
  ASSERT_EQ(stated.size(), readme.size())
      << "the manual page's ENVIRONMENT (tools/docs.cc, append_environment) states "
      << stated.size() << " rules; " << color_rules::SOURCE_FILE << " holds " << readme.size();
  for (std::size_t i = 0; i < readme.size(); ++i) {
    EXPECT_PRED_FORMAT2(e2e::same_bytes_as(std::string(color_rules::SOURCE_FILE)), stated[i],
                        readme[i])
        << "the manual page's ENVIRONMENT (tools/docs.cc, append_environment) states rule " << i + 1
        << " in other words than README.md's list";
  }
}

// docs/design.md names the order in which the writer asks; the line that says
// so must hold the order the rules give.
TEST(Prose, DesignStatesTheColourOrderOfTheTable) {
  const std::vector<std::string> design = source_lines("docs/design.md");
  const std::string order = render_color_order_markdown();
  constexpr std::string_view STATEMENT = "the colour rules, in order:";
  std::size_t found = 0;
  for (std::size_t i = 0; i < design.size(); ++i) {
    if (design[i].find(STATEMENT) == std::string::npos) continue;
    ++found;
    EXPECT_NE(design[i].find(order), std::string::npos)
        << "docs/design.md:" << i + 1 << ": the order of the colour rules is stale; "
        << color_rules::SOURCE_FILE << " gives: " << order;
  }
  EXPECT_EQ(found, 1U) << "docs/design.md: one line says \"" << STATEMENT << "\" and then "
                       << order;
}

// The header of the decision lists the variables it reads, field by field:
// the same names, in the order the rules first ask them.
TEST(Prose, ColorHeaderNamesTheVariablesOfTheTable) {
  const std::vector<std::string> header = source_lines("src/output/color.h");
  std::string named;
  std::size_t first = 0;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string& text = header[i];
    if (text.find("std::optional<std::string_view>") == std::string::npos) continue;
    const std::size_t comment = text.find("// ");
    if (comment == std::string::npos) continue;
    if (first == 0) first = i + 1;
    named += (named.empty() ? "" : ", ") + text.substr(comment + 3);
  }
  std::string want = color_variable_list();
  const std::size_t last_and = want.rfind(" and ");
  if (last_and != std::string::npos) want.replace(last_and, 5, ", ");
  EXPECT_PRED_FORMAT2(e2e::same_bytes_as(std::string(color_rules::SOURCE_FILE)), named, want)
      << "src/output/color.h:" << first << ": ColorEnvironment's fields name other variables";
}

// The similarity threshold with the fewest digits that read back as it.
std::string threshold_text() {
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, SIMILARITY_THRESHOLD);
  return std::string(digits, written.ptr);
}

// Wherever the documents give the suggestion's threshold ("above 0.7"), it is
// the program's SIMILARITY_THRESHOLD; the README, docs/design.md and the
// manual page each state it.
TEST(Prose, DocumentsStateTheProgramsSimilarityThreshold) {
  const std::regex stated("above ([0-9]+\\.[0-9]+)");
  const std::string threshold = threshold_text();
  CommandSpec command = cli_command_spec();
  command.complete();
  const ManualTexts texts = {
      .summary = "s", .package_details = "d", .date = "2001-02-03", .copyright_holder = "c"};
  std::vector<std::pair<std::string, std::vector<std::string>>> documents;
  for (const std::string_view document : DOCUMENTS) {
    documents.emplace_back(document, source_lines(std::string(document)));
  }
  documents.emplace_back("the manual page (tools/docs.cc)",
                         lines_of(render_man_page(command, texts)));
  for (const auto& [document, lines] : documents) {
    std::size_t statements = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      for (std::sregex_iterator it(lines[i].begin(), lines[i].end(), stated), end; it != end;
           ++it) {
        ++statements;
        EXPECT_EQ((*it)[1].str(), threshold)
            << document << ":" << i + 1 << ": states the similarity threshold as " << (*it)[1].str()
            << "; SIMILARITY_THRESHOLD (src/cli/suggest.h) is " << threshold;
      }
    }
    const bool must_state = document == "README.md" || document == "docs/design.md" ||
                            document.starts_with("the manual page");
    if (must_state) {
      EXPECT_GT(statements, 0U) << document << " no longer states the threshold";
    }
  }
}

// The machines the release has a tarball for, as `uname -m` names them:
// column 1 of release/architectures.tsv.
std::vector<std::string> release_machines() {
  std::vector<std::string> machines;
  for (const std::string& row : source_lines("release/architectures.tsv")) {
    if (row.empty() || row[0] == '#') continue;
    machines.push_back(row.substr(0, row.find('\t')));
  }
  return machines;
}

// Every tarball README.md names is one the release makes: this version (or
// "<version>") and a machine of the release, and its table lists each machine
// once. A version change that leaves the install command behind fails here.
TEST(Prose, ReadmeTarballNamesAreTheReleases) {
  const std::vector<std::string> machines = release_machines();
  ASSERT_FALSE(machines.empty());
  const std::regex named("brimwhistle-([^ /`]+)-([A-Za-z0-9_]+)(\\.tar\\.gz|/)");
  const std::vector<std::string> readme = source_lines("README.md");
  std::vector<std::string> listed;
  std::size_t names = 0;
  for (std::size_t i = 0; i < readme.size(); ++i) {
    for (std::sregex_iterator it(readme[i].begin(), readme[i].end(), named), end; it != end; ++it) {
      ++names;
      const std::string version = (*it)[1].str();
      const std::string machine = (*it)[2].str();
      EXPECT_TRUE(version == PROGRAM_VERSION || version == "<version>")
          << "README.md:" << i + 1 << ": names " << it->str() << "; the version is "
          << PROGRAM_VERSION << " (CMakeLists.txt)";
      EXPECT_NE(std::find(machines.begin(), machines.end(), machine), machines.end())
          << "README.md:" << i + 1 << ": names " << it->str() << ", a machine the release has "
          << "no tarball for";
      if (readme[i].starts_with("| `brimwhistle-")) listed.push_back(machine);
    }
  }
  EXPECT_GT(names, 0U) << "README.md names no tarball";
  std::vector<std::string> want = machines;
  std::sort(want.begin(), want.end());
  std::sort(listed.begin(), listed.end());
  std::string want_text, listed_text;
  for (const std::string& machine : want) want_text += machine + " ";
  for (const std::string& machine : listed) listed_text += machine + " ";
  EXPECT_PRED_FORMAT2(e2e::same_bytes_as("the release's machines"), listed_text, want_text)
      << "README.md's table of tarballs lists one row per machine of the release";
}

// Every file or directory of the source tree that the user and developer
// documents name in backquotes exists, so a renamed file cannot leave a
// recipe or a note pointing at nothing.
TEST(Prose, NamedSourceFilesExist) {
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

// docs/development.md's map of the checks names every stage .ci/run runs, in
// its order, and every script in ci/ is one of them: a stage added, renamed or
// dropped without the map (or the map without the script) fails here.
TEST(Prose, CiMapNamesEveryStage) {
  std::vector<std::string> stages;
  const std::vector<std::string> run = source_lines(".ci/run");
  bool in_list = false;
  for (const std::string& line : run) {
    std::string rest = line;
    if (!in_list && rest.rfind("stages=(", 0) == 0) {
      in_list = true;
      rest = rest.substr(8);
    }
    if (!in_list) continue;
    const std::size_t end = rest.find(')');
    std::istringstream words(rest.substr(0, end));
    for (std::string word; words >> word;) stages.push_back(word);
    if (end != std::string::npos) break;
  }
  ASSERT_FALSE(stages.empty()) << ".ci/run has no stages=(...) list";

  std::vector<std::string> rows;
  const std::vector<std::string> map = source_lines("docs/development.md");
  bool in_map = false;
  for (const std::string& line : map) {
    if (line == "<!-- ci-map -->") in_map = true;
    if (line == "<!-- /ci-map -->") break;
    if (in_map && line.rfind("| `ci/", 0) == 0) {
      const std::size_t end = line.find(".sh", 6);
      if (end != std::string::npos) rows.push_back(line.substr(6, end - 6));
    }
  }
  std::string want;
  for (const std::string& stage : stages) want += stage + "\n";
  std::string have;
  for (const std::string& row : rows) have += row + "\n";
  EXPECT_PRED_FORMAT2(e2e::same_bytes_as(".ci/run's stages=(...) list"), have, want)
      << "docs/development.md: the map of the checks (between <!-- ci-map --> and "
         "<!-- /ci-map -->) names other stages than .ci/run runs, or in another order";

  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(BRIMWHISTLE_SOURCE_DIR) + "/ci")) {
    const std::filesystem::path path = entry.path();
    if (path.extension() != ".sh") continue;
    const std::string stage = path.stem().string();
    EXPECT_NE(std::find(stages.begin(), stages.end(), stage), stages.end())
        << "ci/" << stage << ".sh is not a stage of .ci/run";
  }
}

}  // namespace
}  // namespace bw
