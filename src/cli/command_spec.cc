// SPDX-License-Identifier: MIT
#include "cli/command_spec.h"

#include <unistd.h>

#include <cstdlib>

#include "cli/version.h"
#include "text/utf8.h"

namespace bw {
namespace {

// A definition that does not fit its storage is a fault in the program
// itself, met on every run: stop before anything reads a half-made list.
[[noreturn]] void abort_definition(std::string_view message) {
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message.data(), message.size());
  std::abort();
}

}  // namespace

CommandSpec cli_command_spec() {
  CommandSpec command;
  command.name = "brimwhistle";
  command.add_group({.id = "Cli", .members = {}, .required = false, .multiple = true});
  command.version = PROGRAM_VERSION;
  command.about =
      "CLI for the brimwhistle pattern: non-interactive agents converge specs into code without "
      "human review.";
  command.long_about = std::nullopt;
  return command;
}

void CommandSpec::add_group(const GroupSpec& group) {
  if (group_count_ == MAX_GROUPS) abort_definition("brimwhistle: more groups than MAX_GROUPS\n");
  groups_[group_count_++] = group;
}

void CommandSpec::add_flag(const FlagSpec& flag) {
  if (completed) abort_definition("brimwhistle: a flag added after completion\n");
  // Nobody could type it, and the help page has no form to show for it.
  if (!flag.short_name && !flag.long_name) {
    abort_definition("brimwhistle: a flag without a letter or a long name\n");
  }
  // Nobody could type it either (a typed name is looked up only when it is
  // valid UTF-8), and the help page measures names in characters.
  if (flag.long_name && !is_valid_utf8(*flag.long_name)) {
    abort_definition("brimwhistle: a flag whose long name is not valid UTF-8\n");
  }
  append_flag(flag);
}

void CommandSpec::append_flag(const FlagSpec& flag) {
  if (flag_count_ == MAX_FLAGS) abort_definition("brimwhistle: more flags than MAX_FLAGS\n");
  flags_[flag_count_++] = flag;
}

void CommandSpec::complete() {
  if (completed) return;

  // Decided before the automatic flags exist, so they never influence it.
  long_help_exists = long_about.has_value();
  for (const FlagSpec& flag : flags()) long_help_exists |= flag.long_help.has_value();

  FlagSpec help{.id = "help",
                .short_name = U'h',
                .long_name = "help",
                .help = std::nullopt,
                .long_help = std::nullopt,
                .action = FlagAction::ShowHelp,
                .takes_value = false,
                .display_order = std::nullopt};
  if (long_help_exists) {
    help.help = "Print help (see more with '--help')";
    help.long_help = "Print help (see a summary with '-h')";
  } else {
    help.help = "Print help";
  }
  append_flag(help);

  if (version) {
    append_flag({.id = "version",
                 .short_name = U'V',
                 .long_name = "version",
                 .help = "Print version",
                 .long_help = std::nullopt,
                 .action = FlagAction::ShowVersion,
                 .takes_value = false,
                 .display_order = std::nullopt});
  }

  for (std::size_t i = 0; i < flag_count_; ++i) {
    const auto flag = static_cast<std::uint8_t>(i);
    if (flags_[i].short_name) index_[index_count_++] = {flags_[i].short_name, {}, flag};
    if (flags_[i].long_name) index_[index_count_++] = {std::nullopt, *flags_[i].long_name, flag};
  }
  completed = true;
}

const FlagSpec* CommandSpec::find_short(char32_t letter) const {
  for (std::size_t i = 0; i < index_count_; ++i) {
    if (index_[i].short_name == letter) return &flags_[index_[i].flag];
  }
  return nullptr;
}

const FlagSpec* CommandSpec::find_long(std::string_view long_name) const {
  for (std::size_t i = 0; i < index_count_; ++i) {
    if (!index_[i].short_name && index_[i].long_name == long_name) return &flags_[index_[i].flag];
  }
  return nullptr;
}

}  // namespace bw
