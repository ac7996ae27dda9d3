// SPDX-License-Identifier: MIT
#include "cli/interpret.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/help.h"

namespace bw {
namespace {

using Kind = UsageErrorKind;

struct Expected {
  std::vector<const char*> args;  // after the program path
  std::optional<Kind> kind;       // none: success
  std::optional<std::string_view> invalid_arg = std::nullopt;
  std::optional<std::string_view> invalid_value = std::nullopt;
  std::optional<std::string_view> suggested_flag = std::nullopt;
  std::optional<std::string_view> usage_line = std::nullopt;
};

std::string describe(const std::vector<const char*>& args) {
  std::string text;
  for (const char* arg : args) text += std::string("[") + arg + "]";
  return text;
}

ParseOutcome interpret(const std::vector<const char*>& args) {
  std::vector<const char*> argv{"brimwhistle"};
  argv.insert(argv.end(), args.begin(), args.end());
  CommandSpec command = cli_command_spec();
  return interpret_arguments(command, ArgumentList(argv.size(), argv.data()), 1);
}

std::optional<std::string_view> view(const std::optional<Text>& text) {
  if (!text) return std::nullopt;
  return text->view();
}

constexpr std::string_view USAGE = "Usage: brimwhistle";
constexpr std::string_view USAGE_HELP = "Usage: brimwhistle --help";
constexpr std::string_view USAGE_VERSION = "Usage: brimwhistle --version";
constexpr std::string_view FFFD = "\xEF\xBF\xBD";

TEST(InterpretArguments, EveryClassOfArgument) {
  const std::string fffd(FFFD);
  const std::string dash_fffd_h = "-" + fffd + "h";
  const std::string dashes_fffd = "--" + fffd;
  const std::string hel_fffd_p = "--hel" + fffd + "p";
  const Expected cases[] = {
      {{}, std::nullopt},
      {{"--"}, std::nullopt},
      {{"--help"}, Kind::HelpRequested},
      {{"-h"}, Kind::HelpRequested},
      {{"--version"}, Kind::VersionRequested},
      {{"-V"}, Kind::VersionRequested},
      {{"-hV"}, Kind::HelpRequested},
      {{"-hx"}, Kind::HelpRequested},
      {{"-h=x"}, Kind::HelpRequested},
      {{"-hfoo"}, Kind::HelpRequested},
      {{"-h", "--foo"}, Kind::HelpRequested},
      {{"-Vh"}, Kind::VersionRequested},
      {{"--version", "--help"}, Kind::VersionRequested},
      {{"--help", "--foo"}, Kind::HelpRequested},
      {{"--help=x"}, Kind::UnexpectedValue, "--help", "x", std::nullopt, USAGE_HELP},
      {{"--help="}, Kind::UnexpectedValue, "--help", "", std::nullopt, USAGE_HELP},
      {{"--help=a=b"}, Kind::UnexpectedValue, "--help", "a=b", std::nullopt, USAGE_HELP},
      {{"--version=x"}, Kind::UnexpectedValue, "--version", "x", std::nullopt, USAGE_VERSION},
      {{"--help=\xFF"}, Kind::UnexpectedValue, "--help", FFFD, std::nullopt, USAGE_HELP},
      {{"--he"}, Kind::UnexpectedArgument, "--he", std::nullopt, "--help", USAGE_HELP},
      {{"--v"}, Kind::UnexpectedArgument, "--v", std::nullopt, "--version", USAGE_VERSION},
      {{"--hel=x"}, Kind::UnexpectedArgument, "--hel", std::nullopt, "--help", USAGE_HELP},
      {{"--verison"},
       Kind::UnexpectedArgument,
       "--verison",
       std::nullopt,
       "--version",
       USAGE_VERSION},
      {{"--HELP"}, Kind::UnexpectedArgument, "--HELP", std::nullopt, std::nullopt, USAGE},
      {{"--foo"}, Kind::UnexpectedArgument, "--foo", std::nullopt, std::nullopt, USAGE},
      {{"--foo=bar"}, Kind::UnexpectedArgument, "--foo", std::nullopt, std::nullopt, USAGE},
      {{"--=x"}, Kind::UnexpectedArgument, "--", std::nullopt, std::nullopt, USAGE},
      {{"--="}, Kind::UnexpectedArgument, "--", std::nullopt, std::nullopt, USAGE},
      {{"---"}, Kind::UnexpectedArgument, "---", std::nullopt, std::nullopt, USAGE},
      {{"-x"}, Kind::UnexpectedArgument, "-x", std::nullopt, std::nullopt, USAGE},
      {{"-xh"}, Kind::UnexpectedArgument, "-x", std::nullopt, std::nullopt, USAGE},
      {{"-x", "-h"}, Kind::UnexpectedArgument, "-x", std::nullopt, std::nullopt, USAGE},
      {{"-="}, Kind::UnexpectedArgument, "-=", std::nullopt, std::nullopt, USAGE},
      {{"-1"}, Kind::UnexpectedArgument, "-1", std::nullopt, std::nullopt, USAGE},
      {{"-12"}, Kind::UnexpectedArgument, "-1", std::nullopt, std::nullopt, USAGE},
      {{"-1.5"}, Kind::UnexpectedArgument, "-1", std::nullopt, std::nullopt, USAGE},
      {{"-\xC3\xA9x"}, Kind::UnexpectedArgument, "-\xC3\xA9", std::nullopt, std::nullopt, USAGE},
      {{"-"}, Kind::UnexpectedArgument, "-", std::nullopt, std::nullopt, USAGE},
      {{"x"}, Kind::UnexpectedArgument, "x", std::nullopt, std::nullopt, USAGE},
      {{"help"}, Kind::UnexpectedArgument, "help", std::nullopt, std::nullopt, USAGE},
      {{"version"}, Kind::UnexpectedArgument, "version", std::nullopt, std::nullopt, USAGE},
      {{""}, Kind::UnexpectedArgument, "", std::nullopt, std::nullopt, USAGE},
      {{"--", "x"}, Kind::UnexpectedArgument, "x", std::nullopt, std::nullopt, USAGE},
      {{"--", "--"}, Kind::UnexpectedArgument, "--", std::nullopt, std::nullopt, USAGE},
      {{"--", "--help"}, Kind::UnexpectedArgument, "--help", std::nullopt, std::nullopt, USAGE},
      {{"--", "-h"}, Kind::UnexpectedArgument, "-h", std::nullopt, std::nullopt, USAGE},
      {{"--foo", "--help"}, Kind::UnexpectedArgument, "--foo", std::nullopt, std::nullopt, USAGE},
      {{"x", "--help"}, Kind::UnexpectedArgument, "x", std::nullopt, std::nullopt, USAGE},
      {{"\xFF"}, Kind::UnexpectedArgument, FFFD, std::nullopt, std::nullopt, USAGE},
      {{"-\xFFh"}, Kind::UnexpectedArgument, dash_fffd_h, std::nullopt, std::nullopt, USAGE},
      {{"-h\xFF"}, Kind::HelpRequested},
      {{"--\xFF"}, Kind::UnexpectedArgument, dashes_fffd, std::nullopt, std::nullopt, USAGE},
      {{"--hel\xFFp"}, Kind::UnexpectedArgument, hel_fffd_p, std::nullopt, "--help", USAGE_HELP},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(describe(c.args));
    const ParseOutcome outcome = interpret(c.args);
    if (!c.kind) {
      EXPECT_TRUE(outcome.is_success());
      continue;
    }
    ASSERT_FALSE(outcome.is_success());
    const UsageError& error = outcome.error();
    EXPECT_EQ(error.kind, *c.kind);
    EXPECT_EQ(view(error.details.invalid_arg), c.invalid_arg);
    EXPECT_EQ(view(error.details.invalid_value), c.invalid_value);
    EXPECT_EQ(view(error.details.suggested_flag), c.suggested_flag);
    if (c.usage_line) {
      ASSERT_TRUE(error.details.usage_line);
      EXPECT_EQ(plain_text(*error.details.usage_line).view(), *c.usage_line);
    } else {
      EXPECT_FALSE(error.details.usage_line);
    }
    const bool request = *c.kind == Kind::HelpRequested || *c.kind == Kind::VersionRequested;
    EXPECT_EQ(error.message.has_value(), request);
    EXPECT_EQ(error.color, ColorMode::Auto);
    EXPECT_EQ(error.help_color, ColorMode::Auto);
    EXPECT_EQ(view(error.help_flag), "--help");
  }
}

TEST(InterpretArguments, RequestsCarryTheirRenderedText) {
  CommandSpec reference = cli_command_spec();
  reference.complete();
  const StyledText help = render_help_page(reference, true);
  const StyledText version = render_version_line(reference);
  struct Case {
    const char* argument;
    std::string_view text;
  };
  const Case cases[] = {{"-h", help.bytes()},
                        {"--help", help.bytes()},
                        {"-V", version.bytes()},
                        {"--version", version.bytes()}};
  for (const Case& c : cases) {
    const ParseOutcome outcome = interpret({c.argument});
    ASSERT_FALSE(outcome.is_success()) << c.argument;
    ASSERT_TRUE(outcome.error().message) << c.argument;
    EXPECT_EQ(outcome.error().message->bytes(), c.text) << c.argument;
  }
}

TEST(InterpretArguments, EmptyVectorAndStartPastTheEnd) {
  CommandSpec command = cli_command_spec();
  EXPECT_TRUE(interpret_arguments(command, ArgumentList(), 1).is_success());
  EXPECT_TRUE(command.completed);
  const char* argv[] = {"brimwhistle", "--bogus"};
  CommandSpec again = cli_command_spec();
  EXPECT_TRUE(interpret_arguments(again, ArgumentList(2, argv), 2).is_success());
}

TEST(InterpretArguments, HelpColourIsNeverWhenHelpIsUncoloured) {
  CommandSpec command = cli_command_spec();
  command.colored_help = false;
  command.color = ColorMode::Always;
  const char* argv[] = {"brimwhistle", "-h"};
  const ParseOutcome outcome = interpret_arguments(command, ArgumentList(2, argv), 1);
  ASSERT_FALSE(outcome.is_success());
  EXPECT_EQ(outcome.error().color, ColorMode::Always);
  EXPECT_EQ(outcome.error().help_color, ColorMode::Never);
}

TEST(InterpretArguments, LongArgumentIsKeptWhole) {
  std::string huge = "--";
  std::size_t invalid_bytes = 0;
  for (int i = 0; i < 131072; ++i) {
    const bool invalid = i % 3 == 0;
    invalid_bytes += invalid;
    huge += static_cast<char>(invalid ? '\xFF' : 'a' + i % 26);
  }
  const ParseOutcome outcome = interpret({huge.c_str()});
  ASSERT_FALSE(outcome.is_success());
  const std::string_view shown = outcome.error().details.invalid_arg->view();
  // Each lone 0xFF becomes one three-byte U+FFFD; nothing else changes.
  EXPECT_EQ(shown.size(), huge.size() + 2 * invalid_bytes);
  EXPECT_TRUE(
      shown.starts_with("--\xEF\xBF\xBD"
                        "bc"));
}

}  // namespace
}  // namespace bw
