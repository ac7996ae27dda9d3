// SPDX-License-Identifier: MIT
#include "cli/command_spec.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "cases/fixture_flag.h"
#include "cli/version.h"
#include "e2e/expected_output.h"
#include "saved_counts.h"

namespace bw {
namespace {

TEST(CommandSpec, MadeWithoutFlags) {
  const CommandSpec command = cli_command_spec();
  EXPECT_SAME_BYTES(command.name, "brimwhistle");
  EXPECT_FALSE(command.bin_name);
  EXPECT_SAME_BYTES(command.version, PROGRAM_VERSION);
  EXPECT_SAME_BYTES(command.about, e2e::ABOUT);
  EXPECT_FALSE(command.long_about);
  EXPECT_TRUE(command.flags().empty());
  EXPECT_FALSE(command.completed);
  EXPECT_EQ(command.color, ColorMode::Auto);
  EXPECT_TRUE(command.colored_help);
  // An ASSERT, not an EXPECT: with any other count the test stops here instead of indexing a group
  // that may not exist.
  ASSERT_EQ(command.groups().size(), 1u);
  EXPECT_SAME_BYTES(command.groups()[0].id, "Cli");
  EXPECT_TRUE(command.groups()[0].members.empty());
  EXPECT_FALSE(command.groups()[0].required);
  EXPECT_TRUE(command.groups()[0].multiple);
}

TEST(CommandSpec, CompletionAddsHelpThenVersionOnce) {
  CommandSpec command = cli_command_spec();
  command.complete();
  // The repeated call must change nothing. Were the automatic flags added again, the count below
  // would not be 2, and the fixed flag storage would overrun.
  command.complete();

  EXPECT_TRUE(command.completed);
  EXPECT_FALSE(command.long_help_exists);
  ASSERT_EQ(command.flags().size(), 2u);
  // One entry for each form a flag can be typed in: h, help, V and version, so two flags give 2 +
  // 2 = 4.
  EXPECT_EQ(command.index_size(), 4u);

  const FlagSpec& help = command.flags()[0];
  EXPECT_SAME_BYTES(help.id, "help");
  EXPECT_EQ(help.short_name, U'h');
  EXPECT_SAME_BYTES(help.long_name, "help");
  EXPECT_SAME_BYTES(help.help, e2e::HELP_FLAG_HELP);
  EXPECT_FALSE(help.long_help);
  EXPECT_EQ(help.action, FlagAction::ShowHelp);
  EXPECT_FALSE(help.takes_value);
  EXPECT_FALSE(help.display_order);

  const FlagSpec& version = command.flags()[1];
  EXPECT_SAME_BYTES(version.id, "version");
  EXPECT_EQ(version.short_name, U'V');
  EXPECT_SAME_BYTES(version.long_name, "version");
  EXPECT_SAME_BYTES(version.help, e2e::VERSION_FLAG_HELP);
  EXPECT_FALSE(version.long_help);
  EXPECT_EQ(version.action, FlagAction::ShowVersion);
  EXPECT_FALSE(version.takes_value);
}

TEST(CommandSpec, LookupIsExact) {
  CommandSpec command = cli_command_spec();
  command.complete();
  EXPECT_EQ(command.find_short(U'h'), &command.flags()[0]);
  // Addresses are compared, so a lookup has to return the element held in flags() itself, not an
  // equal copy.
  EXPECT_EQ(command.find_short(U'V'), &command.flags()[1]);
  EXPECT_EQ(command.find_short(U'v'), nullptr);
  EXPECT_EQ(command.find_short(U'H'), nullptr);
  EXPECT_EQ(command.find_long("help"), &command.flags()[0]);
  EXPECT_EQ(command.find_long("version"), &command.flags()[1]);
  EXPECT_EQ(command.find_long("HELP"), nullptr);
  EXPECT_EQ(command.find_long("hel"), nullptr);
  EXPECT_EQ(command.find_long(""), nullptr);
}

TEST(CommandSpec, NoVersionMeansNoVersionFlag) {
  CommandSpec command = cli_command_spec();
  // Completion reads the version to decide whether to add its flag, so it has to be cleared before
  // complete().
  command.version = std::nullopt;
  command.complete();
  ASSERT_EQ(command.flags().size(), 1u);
  EXPECT_SAME_BYTES(command.flags()[0].id, "help");
  EXPECT_EQ(command.find_short(U'V'), nullptr);
}

TEST(CommandSpec, LongAboutGivesTheLongHelpTexts) {
  CommandSpec command = cli_command_spec();
  // Set before completion, because that is when the help flag gets its texts: with a long about it
  // has a different short text and also a long one.
  command.long_about = "More.";
  command.complete();
  EXPECT_TRUE(command.long_help_exists);
  EXPECT_SAME_BYTES(command.flags()[0].help, e2e::HELP_FLAG_HELP_WITH_LONG);
  EXPECT_SAME_BYTES(command.flags()[0].long_help, e2e::HELP_FLAG_LONG_HELP);
}

// The way a new flag enters the definition: added before completion, listed
// before the automatic flags and found by both lookups.
TEST(CommandSpec, OwnFlagComesBeforeTheAutomaticOnes) {
  // The storage holds two flags, so the fixture leaves room for one automatic flag. With no
  // version set, completion adds help alone and the total is exactly 2; a version would make it 3
  // and abort.
  CommandSpec command;  // without the program's own flags or a version
  command.name = "sample";
  cases::add_fixture_flag(command);
  command.complete();
  ASSERT_EQ(command.flags().size(), 2u);
  EXPECT_SAME_BYTES(command.flags()[0].id, "test-fixture");
  EXPECT_SAME_BYTES(command.flags()[1].id, "help");
  EXPECT_EQ(command.find_short(U'X'), &command.flags()[0]);
  EXPECT_EQ(command.find_long("test-fixture"), &command.flags()[0]);
  EXPECT_EQ(command.find_long("help"), &command.flags()[1]);
}

// A flag may have only a letter or only a long name: each lookup finds it by
// the form it has and nothing else, the empty long name included.
TEST(CommandSpec, FlagWithOneFormIsFoundByThatFormAlone) {
  const struct {
    const char* name;
    std::optional<char32_t> letter;
    std::optional<std::string_view> long_name;
  } CASES[] = {
      {"letter only", U'X', std::nullopt},
      {"long name only", std::nullopt, "test-fixture"},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    CommandSpec command;
    command.name = "sample";
    command.add_flag({.id = "test-fixture",
                      .short_name = c.letter,
                      .long_name = c.long_name,
                      .action = FlagAction::ShowVersion});
    command.complete();
    // Added before completion, the fixture is at index 0 and the automatic help flag follows at 1.
    // The pointer is taken after complete(), once the list is final.
    const FlagSpec* fixture = &command.flags()[0];
    EXPECT_EQ(command.find_short(U'X'), c.letter ? fixture : nullptr);
    EXPECT_EQ(command.find_long("test-fixture"), c.long_name ? fixture : nullptr);
    // Matters most for the letter-only row: a missing long name must not be indexed as an empty
    // one, or this lookup would find the fixture.
    EXPECT_EQ(command.find_long(""), nullptr);
    EXPECT_EQ(command.find_short(U'h'), &command.flags()[1]);
  }
}

// A definition that outgrows its fixed storage stops the program at once,
// saying why, instead of writing past the end of the object.
TEST(CommandSpecDeathTest, OverrunAborts) {
  const FlagSpec fixture{.id = "test-fixture",
                         .short_name = U'X',
                         .long_name = "test-fixture",
                         .action = FlagAction::ShowVersion};
  // EXPECT_DEATH runs its block in a child process and matches the message against what that child
  // writes to standard error, so the abort leaves this test running. The coverage call comes first
  // in each block because nothing after the aborting call is reached. Here the fixture takes one
  // of two places, and help and version need two more.
  EXPECT_DEATH(
      {
        test_support::save_coverage_counts_on_abort();
        CommandSpec command = cli_command_spec();
        command.add_flag(fixture);
        command.complete();  // help and version no longer fit
      },
      "more flags than MAX_FLAGS");
  // Without completion, the limit is met in add_flag itself: the first two calls fill the storage
  // and the third aborts. The repeated fixture is no obstacle, since names are not what stops it.
  EXPECT_DEATH(
      {
        test_support::save_coverage_counts_on_abort();
        CommandSpec command = cli_command_spec();
        command.add_flag(fixture);
        command.add_flag(fixture);
        command.add_flag(fixture);
      },
      "more flags than MAX_FLAGS");
  // Dropping the version leaves help as the only flag and one place free, so the abort can only
  // come from adding after completion, not from a full list.
  EXPECT_DEATH(
      {
        test_support::save_coverage_counts_on_abort();
        CommandSpec command = cli_command_spec();
        command.version = std::nullopt;
        command.complete();
        command.add_flag(fixture);
      },
      "a flag added after completion");
  // The program's definition already holds the group Cli, which fills the group storage, so a
  // single further group overruns it.
  EXPECT_DEATH(
      {
        test_support::save_coverage_counts_on_abort();
        CommandSpec command = cli_command_spec();
        command.add_group({.id = "Second"});
      },
      "more groups than MAX_GROUPS");
}

// A flag nobody could type is a fault of the definition, stopped on the
// first run like an overrun.
TEST(CommandSpecDeathTest, FlagWithoutAnyNameAborts) {
  // An id alone does not count as a name, since it is not something a user types; the letter and
  // the long name are both left unset here.
  EXPECT_DEATH(
      {
        test_support::save_coverage_counts_on_abort();
        CommandSpec command = cli_command_spec();
        command.add_flag({.id = "test-fixture", .action = FlagAction::ShowVersion});
      },
      "a flag without a letter or a long name");
  // The long name is present, so the check for a missing name passes and its encoding is what
  // fails: EF opens a three-byte sequence, but the next byte is the letter v (76), not a
  // continuation byte in 80 to BF.
  EXPECT_DEATH(
      {
        test_support::save_coverage_counts_on_abort();
        CommandSpec command = cli_command_spec();
        command.add_flag(
            {.id = "test-fixture", .long_name = "na\xEFve", .action = FlagAction::ShowVersion});
      },
      "a flag whose long name is not valid UTF-8");
}

}  // namespace
}  // namespace bw
