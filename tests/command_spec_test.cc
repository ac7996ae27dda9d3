#include "cli/command_spec.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(CommandSpec, MadeWithoutFlags) {
  const CommandSpec spec = cli_command_spec();
  EXPECT_EQ(spec.name, "brimwhistle");
  EXPECT_FALSE(spec.bin_name);
  EXPECT_EQ(spec.version, "0.0.1");
  EXPECT_EQ(spec.about,
            "CLI for the brimwhistle pattern: non-interactive agents converge specs into code "
            "without human review.");
  EXPECT_FALSE(spec.long_about);
  EXPECT_TRUE(spec.flags().empty());
  EXPECT_FALSE(spec.completed);
  EXPECT_EQ(spec.color, ColorMode::Auto);
  EXPECT_TRUE(spec.colored_help);
  ASSERT_EQ(spec.groups().size(), 1u);
  EXPECT_EQ(spec.groups()[0].id, "Cli");
  EXPECT_TRUE(spec.groups()[0].members.empty());
  EXPECT_FALSE(spec.groups()[0].required);
  EXPECT_TRUE(spec.groups()[0].multiple);
}

TEST(CommandSpec, CompletionAddsHelpThenVersionOnce) {
  CommandSpec spec = cli_command_spec();
  spec.complete();
  spec.complete();

  EXPECT_TRUE(spec.completed);
  EXPECT_FALSE(spec.long_help_exists);
  ASSERT_EQ(spec.flags().size(), 2u);
  EXPECT_EQ(spec.index_size(), 4u);

  const FlagSpec& help = spec.flags()[0];
  EXPECT_EQ(help.id, "help");
  EXPECT_EQ(help.short_name, U'h');
  EXPECT_EQ(help.long_name, "help");
  EXPECT_EQ(help.help, "Print help");
  EXPECT_FALSE(help.long_help);
  EXPECT_EQ(help.action, FlagAction::ShowHelp);
  EXPECT_FALSE(help.takes_value);
  EXPECT_FALSE(help.display_order);

  const FlagSpec& version = spec.flags()[1];
  EXPECT_EQ(version.id, "version");
  EXPECT_EQ(version.short_name, U'V');
  EXPECT_EQ(version.long_name, "version");
  EXPECT_EQ(version.help, "Print version");
  EXPECT_FALSE(version.long_help);
  EXPECT_EQ(version.action, FlagAction::ShowVersion);
  EXPECT_FALSE(version.takes_value);
}

TEST(CommandSpec, LookupIsExact) {
  CommandSpec spec = cli_command_spec();
  spec.complete();
  EXPECT_EQ(spec.find_short(U'h'), &spec.flags()[0]);
  EXPECT_EQ(spec.find_short(U'V'), &spec.flags()[1]);
  EXPECT_EQ(spec.find_short(U'v'), nullptr);
  EXPECT_EQ(spec.find_short(U'H'), nullptr);
  EXPECT_EQ(spec.find_long("help"), &spec.flags()[0]);
  EXPECT_EQ(spec.find_long("version"), &spec.flags()[1]);
  EXPECT_EQ(spec.find_long("HELP"), nullptr);
  EXPECT_EQ(spec.find_long("hel"), nullptr);
  EXPECT_EQ(spec.find_long(""), nullptr);
}

TEST(CommandSpec, NoVersionMeansNoVersionFlag) {
  CommandSpec spec = cli_command_spec();
  spec.version = std::nullopt;
  spec.complete();
  ASSERT_EQ(spec.flags().size(), 1u);
  EXPECT_EQ(spec.flags()[0].id, "help");
  EXPECT_EQ(spec.find_short(U'V'), nullptr);
}

TEST(CommandSpec, LongAboutGivesTheLongHelpTexts) {
  CommandSpec spec = cli_command_spec();
  spec.long_about = "More.";
  spec.complete();
  EXPECT_TRUE(spec.long_help_exists);
  EXPECT_EQ(spec.flags()[0].help, "Print help (see more with '--help')");
  EXPECT_EQ(spec.flags()[0].long_help, "Print help (see a summary with '-h')");
}

}  // namespace
}  // namespace bw
