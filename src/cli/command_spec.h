// SPDX-License-Identifier: MIT
// The command definition: one command, its flags and its argument group.
// cli_command_spec() makes it with the command's own flags, if it has any;
// complete() then adds the help flag, the version flag when there is a
// version, and the lookup index, once. After completion the definition is
// read-only. Whatever a run prints is copied out of it during interpretation,
// so the program releases it then. Groups, long texts and the colour
// override are the shape of a command, kept for later commands: today the
// one group is empty, no flag has a long text and colour is Auto. Its fixed texts are string
// literals; the recorded binary name is its own copy. Flags and groups live in fixed arrays: adding
// one past MAX_FLAGS or MAX_GROUPS, or a flag after completion, aborts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "output/color.h"
#include "text/buffer.h"

namespace bw {

// What meeting a flag does. A new action is handled where every switch over
// FlagAction is (the compiler names each one): the grammar (cli/interpret.cc),
// the manual page (tools/docs.cc) and the fuzzer's model of the grammar.
enum class FlagAction : std::uint8_t { ShowHelp, ShowVersion };

class CommandSpec;

// A FlagAction that a FlagSpec must name: a row that leaves it out does not
// compile ("private default constructor"), instead of quietly becoming a
// help flag. Reads as the FlagAction it holds.
class NamedAction {
 public:
  // Implicit both ways, so a row writes `.action = FlagAction::ShowHelp` and
  // a reader compares or switches on it as on the FlagAction itself.
  // NOLINTNEXTLINE(google-explicit-constructor)
  constexpr NamedAction(FlagAction action) : action_(action) {}
  // NOLINTNEXTLINE(google-explicit-constructor)
  constexpr operator FlagAction() const { return action_; }

 private:
  friend class CommandSpec;  // its fixed storage is made before the rows are copied in
  constexpr NamedAction() = default;
  FlagAction action_ = FlagAction::ShowHelp;
};

struct FlagSpec {
  std::string_view id;
  std::optional<char32_t> short_name;         // the letter after a single "-"
  std::optional<std::string_view> long_name;  // the name after "--", without dashes
  std::optional<std::string_view> help;
  std::optional<std::string_view> long_help;
  NamedAction action;
  bool takes_value = false;
  std::optional<int> display_order;
};

struct GroupSpec {
  std::string_view id;
  std::span<const std::string_view> members;
  bool required = false;
  bool multiple = true;
};

class CommandSpec {
 public:
  // The command's own flags and the help and version flags complete() adds.
  static constexpr std::size_t MAX_FLAGS = 2;
  static constexpr std::size_t MAX_GROUPS = 1;

  std::string_view name;
  std::optional<Text> bin_name;
  std::optional<std::string_view> version;
  std::optional<std::string_view> about;
  std::optional<std::string_view> long_about;
  ColorMode color = ColorMode::Auto;
  bool colored_help = true;
  bool long_help_exists = false;
  bool completed = false;

  // Adds the help flag, the version flag when there is a version, and the
  // lookup index. Calling it again does nothing.
  void complete();

  // Appends one of the command's own flags; complete() lists help and
  // version after them. MAX_FLAGS counts all of them: appending to a full
  // array, here or in complete(), adding a flag after completion, or adding
  // one with neither a letter nor a long name, or with a long name that is
  // not valid UTF-8, writes why to standard error and aborts. Names may hold
  // any character: the help page measures them in characters.
  void add_flag(const FlagSpec& flag);

  // Appends a group. More than MAX_GROUPS writes why to standard error and
  // aborts.
  void add_group(const GroupSpec& group);

  [[nodiscard]] std::span<const FlagSpec> flags() const { return {flags_, flag_count_}; }
  [[nodiscard]] std::span<const GroupSpec> groups() const { return {groups_, group_count_}; }

  // Lookups over the index built by complete(); nullptr when nothing matches.
  [[nodiscard]] const FlagSpec* find_short(char32_t letter) const;
  [[nodiscard]] const FlagSpec* find_long(std::string_view name) const;
  // The number of lookup entries: one per short letter and one per long name.
  [[nodiscard]] std::size_t index_size() const { return index_count_; }

 private:
  struct IndexEntry {
    std::optional<char32_t> short_name;
    std::string_view long_name;
    std::uint8_t flag;
  };

  void append_flag(const FlagSpec& flag);

  FlagSpec flags_[MAX_FLAGS] = {};
  std::size_t flag_count_ = 0;
  GroupSpec groups_[MAX_GROUPS];
  std::size_t group_count_ = 0;
  IndexEntry index_[2 * MAX_FLAGS];
  std::size_t index_count_ = 0;
};

// The colour mode of the help page: the command's, unless colored_help is off.
[[nodiscard]] inline ColorMode help_color_of(const CommandSpec& command) {
  return command.colored_help ? command.color : ColorMode::Never;
}

// Returns this program's command definition, not yet completed.
[[nodiscard]] CommandSpec cli_command_spec();

}  // namespace bw
