// SPDX-License-Identifier: MIT
// Writes the documents of a sample command whose texts hold every character
// the renderers must escape, so the tests can check that each shell and
// groff gets them back unchanged. Also writes flags.tsv: each flag spelling,
// a tab and its help text, straight from the definition.

#include <cstdio>
#include <string>

#include "cli/command_spec.h"
#include "docs.h"
#include "text/code_point.h"

namespace {

bool write_file(const std::string& path, const std::string& contents) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 1;
  bw::CommandSpec command = bw::cli_command_spec();
  command.name = "sample-tool";
  command.version = "1.0-rc.1";
  command.about =
      "A 'quoted' \\ back-slash, -dash, \"double\", ^caret ~tilde `tick` [bracket] caf\u00e9.";
  // A long about text gives the help flag texts with quotes in them.
  command.long_about =
      ".A line that starts with a dot, a -dash, a \\ back-slash and caf\u00e9.\n"
      "\n"
      "'A line that starts with a quote, after a blank line.";
  command.complete();

  std::string flags;
  for (const bw::FlagSpec& flag : command.flags()) {
    const std::string help(flag.help.value_or(""));
    bw::Text short_form("-");
    if (flag.short_name) bw::append_code_point(short_form, *flag.short_name);
    if (flag.short_name) flags += std::string(short_form.view()) + "\t" + help + "\n";
    if (flag.long_name) flags += std::string("--").append(*flag.long_name) + "\t" + help + "\n";
  }
  const std::string details = "Details with a word too long for a line: " + std::string(80, 'x');
  const bw::ManualTexts texts = {
      .summary = "a \\ back-slash, -dash, 'quote' and \"double\" summary",
      .package_details = details,
      .date = "2001-02-03",
      .copyright_holder = "the 'sample' developers",
  };
  const std::string dir = std::string(argv[1]) + "/";
  const std::string name(command.name);
  const bool ok =
      write_file(dir + name + ".1", bw::render_man_page(command, texts)) &&
      write_file(dir + name + ".bash", bw::render_bash_completion(command)) &&
      write_file(dir + "_" + name, bw::render_zsh_completion(command)) &&
      write_file(dir + name + ".fish", bw::render_fish_completion(command)) &&
      write_file(dir + name + ".summary", std::string(texts.summary) + "\n") &&
      write_file(dir + name + ".description", bw::render_package_description(command, texts)) &&
      write_file(dir + "flags.tsv", flags);
  return ok ? 0 : 1;
}
