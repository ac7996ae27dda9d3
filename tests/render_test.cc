// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "cases/fixture_flag.h"
#include "cli/command_spec.h"
#include "cli/interpret.h"
#include "e2e/expected_output.h"
#include "output/error_report.h"
#include "output/help.h"
#include "output/style.h"
#include "output/usage.h"
#include "shown_bytes.h"

namespace bw {
namespace {

using e2e::COLORED_HELP_PAGE;
using e2e::HELP_PAGE;

// A literal piece (a flag, the usage name) as written with colour on.
std::string literal(std::string_view piece) { return e2e::styled(e2e::LITERAL_STYLE, piece); }

CommandSpec completed_spec(std::optional<std::string_view> bin_name = std::nullopt) {
  CommandSpec command = cli_command_spec();
  if (bin_name) command.bin_name.emplace(*bin_name);
  command.complete();
  return command;
}

TEST(HelpPage, ExactBytesForBothRequests) {
  const CommandSpec command = completed_spec();
  for (const bool long_requested : {false, true}) {
    const StyledText page = render_help_page(command, long_requested);
    EXPECT_SAME_BYTES(page.bytes(), COLORED_HELP_PAGE) << "long_requested " << long_requested;
    EXPECT_SAME_BYTES(plain_text(page).view(), HELP_PAGE);
  }
}

TEST(HelpPage, BinaryNameMovesNothingElse) {
  const CommandSpec command = completed_spec("bw");
  std::string expected(HELP_PAGE);
  expected.replace(expected.find("Usage: brimwhistle"), 18, "Usage: bw");
  EXPECT_SAME_BYTES(plain_text(render_help_page(command, false)).view(), expected);
}

TEST(HelpPage, UsageNameEndingInSpaceIsKept) {
  const CommandSpec command = completed_spec("bw ");
  const Text page = plain_text(render_help_page(command, true));
  EXPECT_NE(page.view().find("\nUsage: bw \n\nOptions:\n"), std::string_view::npos)
      << std::string(page.view());
}

TEST(HelpPage, LongTextsOnlyWhereTheCommandDefinesThem) {
  CommandSpec with_long = cli_command_spec();
  with_long.long_about = "Long about.";
  with_long.complete();
  // The long page is the usual one with the long texts in place.
  std::string long_page(HELP_PAGE);
  long_page.replace(0, long_page.find('\n'), "Long about.");
  long_page.replace(long_page.find(e2e::HELP_FLAG_HELP), e2e::HELP_FLAG_HELP.size(),
                    e2e::HELP_FLAG_LONG_HELP);
  EXPECT_SAME_BYTES(plain_text(render_help_page(with_long, true)).view(), long_page);
  // The short page is the usual one but for the help flag's pointer to the
  // long texts, even where the definition has long ones.
  std::string short_page(HELP_PAGE);
  short_page.replace(short_page.find(e2e::HELP_FLAG_HELP), e2e::HELP_FLAG_HELP.size(),
                     e2e::HELP_FLAG_HELP_WITH_LONG);
  EXPECT_SAME_BYTES(plain_text(render_help_page(with_long, false)).view(), short_page);
}

// Flags are listed by display_order, lowest first (999 where a flag has
// none), then by letter; the definition order, the fixture's before help,
// never counts.
TEST(HelpPage, FlagsListedByDisplayOrderThenLetter) {
  struct Case {
    std::optional<int> fixture_order;
    bool fixture_first;
  };
  static constexpr Case CASES[] = {{std::nullopt, false}, {998, true}, {1000, false}};
  const std::string help = "  -h, --help          " + std::string(e2e::HELP_FLAG_HELP) + "\n";
  const std::string fixture = "  -X, --test-fixture  For the tests\n";
  for (const Case& c : CASES) {
    CommandSpec command;  // without the program's own flags or a version
    command.name = "brimwhistle";
    cases::add_fixture_flag(command, {.display_order = c.fixture_order});
    command.complete();
    const Text page = plain_text(render_help_page(command, false));
    const std::size_t options = page.view().find("Options:\n");
    ASSERT_NE(options, std::string_view::npos);
    EXPECT_SAME_BYTES(page.view().substr(options + 9),
                      c.fixture_first ? fixture + help : help + fixture)
        << "display_order " << c.fixture_order.value_or(-1);
  }
}

// The page ends with its last line's text and one line break: white space at
// the end of the last flag's help text goes, and so does the padding before a
// text that is nothing but white space; an earlier flag's keeps its own.
TEST(HelpPage, EndsWithoutTrailingWhiteSpace) {
  struct Case {
    int fixture_order;  // the help flag has none: 999
    std::string_view help;
    std::string_view fixture;  // the fixture's line
  };
  static constexpr Case CASES[] = {
      {1000, "For the tests \t\n", "  -X, --test-fixture  For the tests\n"},
      // NEL, then the ideographic space
      {1000, "For the tests\xC2\x85\xE3\x80\x80", "  -X, --test-fixture  For the tests\n"},
      {1000, " \r\n\xE2\x80\xA8", "  -X, --test-fixture\n"},
      {998, "For the tests \t", "  -X, --test-fixture  For the tests \t\n"},
  };
  const std::string help = "  -h, --help          " + std::string(e2e::HELP_FLAG_HELP) + "\n";
  for (const Case& c : CASES) {
    CommandSpec command;  // without the program's own flags or a version
    command.name = "brimwhistle";
    cases::add_fixture_flag(command, {.display_order = c.fixture_order, .help = c.help});
    command.complete();
    const Text page = plain_text(render_help_page(command, false));
    const std::size_t options = page.view().find("Options:\n");
    ASSERT_NE(options, std::string_view::npos) << shown(page.view());
    const bool fixture_first = c.fixture_order < 999;
    EXPECT_SAME_BYTES(page.view().substr(options + 9),
                      fixture_first ? std::string(c.fixture) + help : help + std::string(c.fixture))
        << "help text \"" << shown(c.help) << "\"";
  }
}

// A flag without a short letter keeps its long form in the column of the
// others, blank where "-X, " would be, and every help text starts in one
// column; a long help text stays whole on its flag's line. Coloured, only the
// forms are styled: the blank and the padding are plain.
TEST(HelpPage, FlagLinesLineUpWithoutAShortLetterAndWithALongHelp) {
  static constexpr std::string_view LONG_HELP =
      "Says in many words, more than any terminal is wide, what this flag of the tests would do "
      "if it did anything at all, which it never does";
  struct Case {
    std::optional<char32_t> short_name;
    std::string_view help;
    std::string plain;    // the fixture's line
    std::string colored;  // the same, coloured
  };
  const Case CASES[] = {
      {U'X', "For the tests", "  -X, --test-fixture  For the tests\n",
       "  " + literal("-X") + ", " + literal("--test-fixture") + "  For the tests\n"},
      {std::nullopt, "For the tests", "      --test-fixture  For the tests\n",
       "      " + literal("--test-fixture") + "  For the tests\n"},
      {std::nullopt, LONG_HELP, "      --test-fixture  " + std::string(LONG_HELP) + "\n",
       "      " + literal("--test-fixture") + "  " + std::string(LONG_HELP) + "\n"},
  };
  // The help flag's line: its help text starts in the same column.
  const std::string plain_help = "  -h, --help          " + std::string(e2e::HELP_FLAG_HELP) + "\n";
  const std::string colored_help = "  " + literal("-h") + ", " + literal("--help") + "          " +
                                   std::string(e2e::HELP_FLAG_HELP) + "\n";
  constexpr std::string_view PLAIN_HEADER = "Options:\n";
  const std::string colored_header = e2e::styled(e2e::HEADER_STYLE, "Options:") + "\n";
  const std::string_view COLORED_HEADER = colored_header;
  for (const Case& c : CASES) {
    CommandSpec command;  // without the program's own flags or a version
    command.name = "brimwhistle";
    cases::add_fixture_flag(command, {.short_name = c.short_name, .help = c.help});
    command.complete();
    const StyledText page = render_help_page(command, false);
    const std::string_view colored = page.bytes();
    const std::size_t colored_at = colored.find(COLORED_HEADER);
    ASSERT_NE(colored_at, std::string_view::npos) << shown(colored);
    EXPECT_SAME_BYTES(colored.substr(colored_at + COLORED_HEADER.size()),
                      colored_help + std::string(c.colored));
    const Text plain = plain_text(page);
    const std::size_t plain_at = plain.view().find(PLAIN_HEADER);
    ASSERT_NE(plain_at, std::string_view::npos) << shown(plain.view());
    EXPECT_SAME_BYTES(plain.view().substr(plain_at + PLAIN_HEADER.size()),
                      plain_help + std::string(c.plain));
  }
}

// A command of its own flag and the help flag (no version), completed.
CommandSpec with_own_flag(const FlagSpec& own) {
  CommandSpec command;
  command.name = "sample";
  command.add_flag(own);
  command.complete();
  return command;
}

// The sort key of a flag is its letter folded to lower case, then 0 for a
// lower-case ASCII letter and 1 for anything else; a flag without a letter
// sorts by its long name, one with neither first.
TEST(FlagListing, OrderedByTheKeyOfEachLetter) {
  struct Case {
    const char* name;
    std::optional<char32_t> letter;
    std::optional<std::string_view> long_name;
    bool before_help;
  };
  const Case CASES[] = {
      {"-H after -h", U'H', std::nullopt, false},
      {"-a before -h", U'a', std::nullopt, true},
      {"-I after -h", U'I', std::nullopt, false},
      {"-~ after -h", U'~', std::nullopt, false},
      {"-1 before -h", U'1', std::nullopt, true},
      {"--assist before -h", std::nullopt, "assist", true},
      {"--zap after -h", std::nullopt, "zap", false},
  };
  for (const Case& c : CASES) {
    const CommandSpec command = with_own_flag({.id = "own",
                                               .short_name = c.letter,
                                               .long_name = c.long_name,
                                               .action = FlagAction::ShowVersion});
    const FlagListing listing(command);
    ASSERT_EQ(listing.flags().size(), 2u) << c.name;
    EXPECT_SAME_BYTES(listing.flags()[0]->id, c.before_help ? "own" : "help") << c.name;
  }
}

// Every ASCII letter, in either case, against the help flag's "-h": letters
// fold to lower case, so those before h in the alphabet are listed first and
// all others after, "-H" and "-Z" included.
TEST(HelpPage, EveryAsciiLetterIsOrderedAsItsLowerCase) {
  for (char lower = 'a'; lower <= 'z'; ++lower) {
    const char upper = static_cast<char>(lower - 'a' + 'A');
    for (const char letter : {lower, upper}) {
      if (letter == 'h') continue;  // the help flag's own letter
      const CommandSpec command = with_own_flag({.id = "own",
                                                 .short_name = static_cast<char32_t>(letter),
                                                 .long_name = std::nullopt,
                                                 .action = FlagAction::ShowVersion});
      const Text page = plain_text(render_help_page(command, false));
      const std::string own_line = std::string("\n  -") + letter + "\n";
      const std::size_t own = page.view().find(own_line);
      const std::size_t help = page.view().find("\n  -h, --help");
      ASSERT_NE(own, std::string_view::npos) << shown(page.view());
      ASSERT_NE(help, std::string_view::npos) << shown(page.view());
      EXPECT_EQ(own < help, lower < 'h') << "-" << letter << " on the page:\n"
                                         << shown(page.view());
    }
  }
}

// A flag with a letter only shows no separator and no long form; one without
// help text shows none. The help column still counts the widest long form.
TEST(HelpPage, FlagWithALetterOnlyAndNoHelpText) {
  const CommandSpec command = with_own_flag({.id = "own",
                                             .short_name = U'z',
                                             .long_name = std::nullopt,
                                             .action = FlagAction::ShowVersion});
  const Text page = plain_text(render_help_page(command, false));
  const std::size_t options = page.view().find("Options:\n");
  ASSERT_NE(options, std::string_view::npos);
  EXPECT_SAME_BYTES(page.view().substr(options + 9),
                    "  -h, --help  " + std::string(e2e::HELP_FLAG_HELP) + "\n  -z\n");
}

// A line without help text ends with the flag's forms, not with the padding
// toward the help column, wherever it is listed.
TEST(HelpPage, LineWithoutHelpTextEndsWithItsForms) {
  const CommandSpec command = with_own_flag({.id = "own",
                                             .short_name = U'a',
                                             .long_name = "all",
                                             .action = FlagAction::ShowVersion,
                                             .display_order = 0});
  const Text page = plain_text(render_help_page(command, false));
  const std::size_t options = page.view().find("Options:\n");
  ASSERT_NE(options, std::string_view::npos);
  EXPECT_SAME_BYTES(page.view().substr(options + 9),
                    "  -a, --all\n  -h, --help  " + std::string(e2e::HELP_FLAG_HELP) + "\n");
}

// A flag with a letter only takes the room of "-z", and its help text starts
// in the help column of the others.
TEST(HelpPage, FlagWithALetterOnlyAndAHelpText) {
  const CommandSpec command = with_own_flag({.id = "own",
                                             .short_name = U'z',
                                             .long_name = std::nullopt,
                                             .help = "Zap it",
                                             .action = FlagAction::ShowVersion});
  const Text page = plain_text(render_help_page(command, false));
  const std::size_t options = page.view().find("Options:\n");
  ASSERT_NE(options, std::string_view::npos);
  EXPECT_SAME_BYTES(
      page.view().substr(options + 9),
      "  -h, --help  " + std::string(e2e::HELP_FLAG_HELP) + "\n  -z          Zap it\n");
}

// Names are measured in characters, not bytes: a long name of characters
// beyond ASCII moves the help column as far as an ASCII name as long.
TEST(HelpPage, NamesBeyondAsciiAreMeasuredInCharacters) {
  const CommandSpec command = with_own_flag({.id = "own",
                                             .short_name = U'\u00F1',
                                             .long_name = "na\u00EFve-m\u00F6de",
                                             .help = "Na\u00EFve",
                                             .action = FlagAction::ShowVersion});
  const Text page = plain_text(render_help_page(command, false));
  const std::size_t options = page.view().find("Options:\n");
  ASSERT_NE(options, std::string_view::npos);
  EXPECT_SAME_BYTES(page.view().substr(options + 9),
                    "  -h, --help        " + std::string(e2e::HELP_FLAG_HELP) +
                        "\n  -\u00F1, --na\u00EFve-m\u00F6de  Na\u00EFve\n");
}

// A flag without a letter shows its long form and its help text on its line.
TEST(HelpPage, FlagWithALongNameOnly) {
  const CommandSpec command = with_own_flag(
      {.id = "own", .long_name = "zap", .help = "Zap it", .action = FlagAction::ShowVersion});
  const Text page = plain_text(render_help_page(command, false));
  const std::string_view text = page.view();
  const std::size_t zap = text.find("--zap");
  ASSERT_NE(zap, std::string_view::npos);
  const std::size_t start = text.rfind('\n', zap) + 1;
  const std::string_view line = text.substr(start, text.find('\n', zap) - start);
  EXPECT_TRUE(line.starts_with("  ")) << line;
  EXPECT_EQ(line.find(','), std::string_view::npos) << line;
  EXPECT_TRUE(line.ends_with("Zap it")) << line;
}

// Long texts asked for (--help) where only a flag has one: that flag and the
// help flag show their long texts, the about text stays.
TEST(HelpPage, LongTextOfAFlagWithoutALongAbout) {
  CommandSpec command;
  command.name = "sample";
  command.about = "About.";
  command.add_flag({.id = "own",
                    .short_name = U'z',
                    .long_name = "zap",
                    .help = "Zap it",
                    .long_help = "Zap it, at length",
                    .action = FlagAction::ShowVersion});
  command.complete();
  const std::string head = "About.\n\nUsage: sample\n\nOptions:\n  -h, --help  ";
  EXPECT_SAME_BYTES(
      plain_text(render_help_page(command, true)).view(),
      head + std::string(e2e::HELP_FLAG_LONG_HELP) + "\n  -z, --zap   Zap it, at length\n");
  EXPECT_SAME_BYTES(plain_text(render_help_page(command, false)).view(),
                    head + std::string(e2e::HELP_FLAG_HELP_WITH_LONG) + "\n  -z, --zap   Zap it\n");
}

// Every text the definition alone makes fits inside the buffer that holds
// it, so a normal run never allocates: a flag too many fails here, with the
// size to raise, rather than only in the start-up measurements.
TEST(Definition, TextsFitTheirInlineBuffers) {
  const CommandSpec command = completed_spec();
  const auto fits = [](std::string_view what, std::size_t size, std::size_t room,
                       std::string_view constant) {
    EXPECT_LE(size, room) << what << " takes " << size << " bytes, more than the " << room << " of "
                          << constant << ": raise it, or every run that prints it allocates";
  };
  constexpr std::string_view STYLED = "STYLED_TEXT_INLINE_SIZE (src/output/styled_text.h)";
  constexpr std::string_view TEXT = "TEXT_INLINE_SIZE (src/text/buffer.h)";
  for (const bool long_requested : {false, true}) {
    fits("the coloured help page", render_help_page(command, long_requested).bytes().size(),
         STYLED_TEXT_INLINE_SIZE, STYLED);
  }
  fits("the version line", render_version_line(command).bytes().size(), STYLED_TEXT_INLINE_SIZE,
       STYLED);
  for (const FlagSpec& flag : command.flags()) {
    const FlagSpec* const used[] = {&flag};
    fits("the usage line naming --" + std::string(flag.long_name.value_or("")),
         render_usage_line(command, used).bytes().size(), STYLED_TEXT_INLINE_SIZE, STYLED);
    Text form;
    append_flag_display_form(form, flag);
    fits("the display form " + std::string(form.view()), form.view().size(), TEXT_INLINE_SIZE,
         TEXT);
  }
}

TEST(VersionLine, NameAndVersionUnstyled) {
  for (const auto bin_name :
       {std::optional<std::string_view>(), std::optional<std::string_view>("bw")}) {
    EXPECT_SAME_BYTES(render_version_line(completed_spec(bin_name)).bytes(), e2e::VERSION_LINE);
  }
}

TEST(UsageLine, UsedFlagsAndUsageName) {
  struct Case {
    std::optional<std::string_view> bin_name;
    std::string_view used;
    std::string bytes;
  };
  const std::string usage = e2e::styled(e2e::USAGE_STYLE, "Usage:") + " ";
  const Case CASES[] = {
      {std::nullopt, "", usage + literal("brimwhistle")},
      {std::nullopt, "help", usage + literal("brimwhistle") + " " + literal("--help")},
      {"bw", "version", usage + literal("bw") + " " + literal("--version")},
      {"bw ", "help", usage + literal("bw ") + " " + literal("--help")},
      // Only what the escape filter keeps of the name from element 0.
      {"b\x1b[31mw", "", usage + literal("bw")},
      // When it keeps nothing of it, the command's name stands in.
      {"\x1b[2J\x07", "", usage + literal("brimwhistle")},
      {"\xC2\x9B"
       "2J",
       "help", usage + literal("brimwhistle") + " " + literal("--help")},
  };
  for (const Case& c : CASES) {
    const CommandSpec command = completed_spec(c.bin_name);
    const FlagSpec* const flags[] = {command.find_long(c.used)};
    const std::span<const FlagSpec* const> used =
        c.used.empty() ? std::span<const FlagSpec* const>() : flags;
    EXPECT_SAME_BYTES(render_usage_line(command, used).bytes(), c.bytes);
  }
}

// A flag's display form is its long form, else its letter; every used flag
// follows in the order given.
TEST(UsageLine, DisplayFormsOfUsedFlags) {
  struct Case {
    const char* name;
    std::optional<char32_t> letter;
    std::optional<std::string_view> long_name;
    std::string_view line;
  };
  const Case CASES[] = {
      {"both forms", U'z', "zap", "Usage: sample --zap --help"},
      {"letter only", U'z', std::nullopt, "Usage: sample -z --help"},
  };
  for (const Case& c : CASES) {
    const CommandSpec command = with_own_flag({.id = "own",
                                               .short_name = c.letter,
                                               .long_name = c.long_name,
                                               .action = FlagAction::ShowVersion});
    // The command's own flag comes first among its flags.
    const FlagSpec* const used[] = {&command.flags()[0], command.find_long("help")};
    EXPECT_SAME_BYTES(plain_text(render_usage_line(command, used)).view(), c.line) << c.name;
  }
}

TEST(ErrorReport, ColouredReportWithSuggestion) {
  CommandSpec command = cli_command_spec();
  const char* argv[] = {"brimwhistle", "--verison"};
  ParseOutcome outcome = interpret_arguments(command, ArgumentList(2, argv), 1);
  ASSERT_FALSE(outcome.is_success());
  EXPECT_SAME_BYTES(render_error_report(outcome.error()).bytes(), e2e::COLORED_VERISON_REPORT);
}

TEST(ErrorReport, PlainReportsOfEachShape) {
  struct Case {
    const char* argument;
    std::string_view report;
  };
  static constexpr Case CASES[] = {
      {"foo",
       "error: unexpected argument 'foo' found\n\nUsage: brimwhistle\n\n"
       "For more information, try '--help'.\n"},
      {"--help=foo",
       "error: unexpected value 'foo' for '--help' found; no more were expected\n\n"
       "Usage: brimwhistle --help\n\nFor more information, try '--help'.\n"},
      {"--help=",
       "error: unexpected value '' for '--help' found; no more were expected\n\n"
       "Usage: brimwhistle --help\n\nFor more information, try '--help'.\n"},
      {"a\nb",
       "error: unexpected argument 'a\nb' found\n\nUsage: brimwhistle\n\n"
       "For more information, try '--help'.\n"},
  };
  for (const Case& c : CASES) {
    CommandSpec command = cli_command_spec();
    const char* argv[] = {"brimwhistle", c.argument};
    ParseOutcome outcome = interpret_arguments(command, ArgumentList(2, argv), 1);
    ASSERT_FALSE(outcome.is_success()) << c.argument;
    EXPECT_SAME_BYTES(plain_text(render_error_report(outcome.error())).view(), c.report)
        << c.argument;
  }
}

TEST(ErrorReport, EmptyValueIsStillStyled) {
  CommandSpec command = cli_command_spec();
  const char* argv[] = {"brimwhistle", "--help="};
  ParseOutcome outcome = interpret_arguments(command, ArgumentList(2, argv), 1);
  ASSERT_FALSE(outcome.is_success());
  EXPECT_SAME_BYTES(render_error_report(outcome.error()).bytes(),
                    e2e::colored_unexpected_value_report("--help", ""));
}

// A typed item may sit inside its buffer or in a small or a large heap block;
// the report's bytes are the same for every size and every shape that makes
// the item.
TEST(ErrorReport, ColouredBytesForTypedItemsOfEverySize) {
  struct Case {
    std::string_view before;  // the argument is before + typed text
    std::string_view shown_before;
  };
  static constexpr Case CASES[] = {{"", ""}, {"--", "--"}, {"-", "-"}, {"--help=", ""}};
  for (const std::size_t length : {std::size_t{5}, std::size_t{100}, std::size_t{1000}}) {
    // Starts with an undecodable byte, so every shape takes its lossy path.
    const std::string typed = "\xff" + std::string(length, 'x');
    const std::string shown = std::string(e2e::REPLACEMENT) + std::string(length, 'x');
    for (const Case& c : CASES) {
      const std::string argument = std::string(c.before) + typed;
      CommandSpec command = cli_command_spec();
      const char* argv[] = {"brimwhistle", argument.c_str()};
      ParseOutcome outcome = interpret_arguments(command, ArgumentList(2, argv), 1);
      ASSERT_FALSE(outcome.is_success()) << c.before << length;
      const std::string expected =
          c.before == "--help="
              ? e2e::colored_unexpected_value_report("--help", shown)
              : e2e::colored_unexpected_argument_report(std::string(c.shown_before) + shown);
      EXPECT_SAME_BYTES(render_error_report(outcome.error()).bytes(), expected)
          << c.before << length;
    }
  }
}

// Every styled piece of a report takes its style from the error's own
// palette: in another palette the report is the one in the default palette
// with the sequence of each role exchanged for that palette's. (The carried
// usage line is left out here: it was rendered before, in its own palette.)
TEST(ErrorReport, StyledByTheErrorsOwnPalette) {
  StylePalette palette = DEFAULT_PALETTE;
  // Each start sequence differs from the others and holds none of the
  // default ones, so exchanging one role's never touches another's.
  palette.error = {.foreground = 12, .bold = false, .underline = true};
  palette.invalid = {.foreground = 13, .bold = false, .underline = false};
  palette.valid = {.foreground = 14, .bold = false, .underline = true};
  palette.literal = {.foreground = std::nullopt, .bold = false, .underline = true};
  // The roles in the order they are exchanged: "error" before "literal",
  // since the default sequence of "error" begins with that of "literal".
  const struct {
    std::string_view default_start;
    const TerminalStyle& style;
  } ROLES[] = {{e2e::ERROR_STYLE, palette.error},
               {e2e::INVALID_STYLE, palette.invalid},
               {e2e::VALID_STYLE, palette.valid},
               {e2e::LITERAL_STYLE, palette.literal}};
  for (const UsageErrorKind kind :
       {UsageErrorKind::UnexpectedArgument, UsageErrorKind::UnexpectedValue}) {
    UsageError error;
    error.kind = kind;
    error.details.invalid_arg.emplace("--verison");
    error.details.invalid_value.emplace("value");
    if (kind == UsageErrorKind::UnexpectedArgument)
      error.details.suggested_flag.emplace("--version");
    error.help_flag.emplace("--help");
    std::string expected(render_error_report(error).bytes());
    for (const auto& role : ROLES) {
      const std::string_view start = style_start(role.style).view();
      for (std::size_t at = expected.find(role.default_start); at != std::string::npos;
           at = expected.find(role.default_start, at + start.size())) {
        expected.replace(at, role.default_start.size(), start);
      }
    }
    error.palette = palette;
    EXPECT_SAME_BYTES(render_error_report(error).bytes(), expected)
        << (kind == UsageErrorKind::UnexpectedValue ? "a value" : "an argument, with a tip");
  }
}

// A report reads only the items present: without a usage line it has none,
// and an absent item reads as empty. Every kind but UnexpectedValue, a
// request that carries no text included, is reported as an unexpected
// argument.
TEST(ErrorReport, ItemsThatAreAbsent) {
  struct Case {
    UsageErrorKind kind;
    std::string_view report;
  };
  static constexpr Case CASES[] = {
      {UsageErrorKind::UnexpectedArgument,
       "error: unexpected argument '' found\n\nFor more information, try ''.\n"},
      {UsageErrorKind::UnexpectedValue,
       "error: unexpected value '' for '' found; no more were expected\n\n"
       "For more information, try ''.\n"},
      {UsageErrorKind::HelpRequested,
       "error: unexpected argument '' found\n\nFor more information, try ''.\n"},
      {UsageErrorKind::VersionRequested,
       "error: unexpected argument '' found\n\nFor more information, try ''.\n"},
  };
  for (const Case& c : CASES) {
    UsageError error;
    error.kind = c.kind;
    EXPECT_SAME_BYTES(plain_text(render_error_report(error)).view(), c.report)
        << static_cast<int>(c.kind);
  }
}

}  // namespace
}  // namespace bw
