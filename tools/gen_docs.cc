// SPDX-License-Identifier: MIT
// Writes the manual page, the shell completion scripts and the package
// summary and description of the program into the directory given as the only
// argument, all rendered from the program's own command definition and the
// manual's texts below. Run by the build; exits 1 on any failure.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/command_spec.h"
#include "cli/version.h"
#include "docs.h"

namespace {

bool write_file(const std::string& path, const std::string& contents) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    std::fprintf(stderr, "gen_docs: %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
  if (std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "gen_docs: %s: write failed\n", path.c_str());
    return false;
  }
  return true;
}

// These say what comes with the program; what it is for is the definition's
// about text (the summary is taken from it), and what it accepts is its
// flags, both rendered from the definition wherever they appear.
constexpr bw::ManualTexts MANUAL_TEXTS = {
    .summary = "",
    .package_details =
        "This release gives the tool its command line and nothing more: the options below, and "
        "for an argument it does not know a usage-error report that names the flag a mistyped "
        "one was probably meant to be. A manual page and completions for bash, zsh and fish come "
        "with it.",
    .date = bw::RELEASE_DATE,
    .copyright_holder = "the brimwhistle developers",
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_docs OUTPUT_DIRECTORY\n");
    return 1;
  }
  bw::CommandSpec command = bw::cli_command_spec();
  command.complete();

  const std::string summary = bw::package_summary(command);
  bw::ManualTexts texts = MANUAL_TEXTS;
  texts.summary = summary;

  const std::string dir = std::string(argv[1]) + "/";
  const std::string name(command.name);
  const bool ok =
      write_file(dir + name + ".1", bw::render_man_page(command, texts)) &&
      write_file(dir + name + ".bash", bw::render_bash_completion(command)) &&
      write_file(dir + "_" + name, bw::render_zsh_completion(command)) &&
      write_file(dir + name + ".fish", bw::render_fish_completion(command)) &&
      write_file(dir + name + ".summary", summary + "\n") &&
      write_file(dir + name + ".description", bw::render_package_description(command, texts));
  return ok ? 0 : 1;
}
