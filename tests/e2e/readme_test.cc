// SPDX-License-Identifier: MIT
// The README's transcripts are the program's own output: each line
// "$ brimwhistle ARGS" in a fenced block is run (the words split at spaces)
// and the lines after it, up to the next "$ " line or the end of the block,
// must be exactly what it prints. The help page sits between the markers
// <!-- help-page --> and <!-- /help-page -->, so the README always shows it.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "run_program.h"
#include "same_bytes.h"

namespace e2e {
namespace {

constexpr std::string_view PROMPT = "$ brimwhistle";

struct Transcript {
  std::size_t line = 0;  // of the command, counted from 1
  std::string command;
  std::vector<std::string> args;
  std::string shown;  // the output the README shows, every line ending in "\n"
  bool in_help_page_markers = false;
};

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> split;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) split.push_back(word);
  return split;
}

// Every "$ brimwhistle ..." transcript of the README's fenced blocks; other
// commands are never run. Counts the help-page markers in `markers`.
std::vector<Transcript> transcripts(std::istream& readme, int& markers) {
  std::vector<Transcript> found;
  bool in_fence = false, in_markers = false, in_output = false;
  std::size_t number = 0;
  for (std::string line; std::getline(readme, line);) {
    ++number;
    if (line == "<!-- help-page -->" || line == "<!-- /help-page -->") {
      in_markers = line == "<!-- help-page -->";
      ++markers;
      continue;
    }
    if (line.starts_with("```")) {
      in_fence = !in_fence;
      in_output = false;
      continue;
    }
    if (!in_fence) continue;
    if (line.starts_with("$ ")) {
      in_output = line == PROMPT || line.starts_with(std::string(PROMPT) + " ");
      if (in_output) {
        std::vector<std::string> args = words(line.substr(PROMPT.size()));
        found.push_back({number, line.substr(2), args, "", in_markers});
      }
      continue;
    }
    if (in_output) found.back().shown += line + "\n";
  }
  return found;
}

TEST(Readme, TranscriptsAreWhatTheProgramPrints) {
  std::ifstream readme(BRIMWHISTLE_README);
  ASSERT_TRUE(readme) << BRIMWHISTLE_README << " cannot be read";
  int markers = 0;
  const std::vector<Transcript> found = transcripts(readme, markers);
  EXPECT_EQ(markers, 2) << "README.md: the help page belongs between one pair of markers, "
                           "<!-- help-page --> and <!-- /help-page -->";
  bool help_page_shown = false;
  for (const Transcript& t : found) {
    const RunResult run = run_program(program_with(t.args));
    const std::string printed = run.out + run.err;
    EXPECT_PRED_FORMAT2(same_bytes_as("README.md:" + std::to_string(t.line)), printed, t.shown)
        << "the output README.md shows for `" << t.command << "` is a stale copy";
    const bool help_request = t.args.size() == 1 && (t.args[0] == "--help" || t.args[0] == "-h");
    help_page_shown |= t.in_help_page_markers && help_request;
  }
  EXPECT_TRUE(help_page_shown) << "README.md: no `$ brimwhistle --help` transcript between "
                                  "<!-- help-page --> and <!-- /help-page -->";
}

}  // namespace
}  // namespace e2e
