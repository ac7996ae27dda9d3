// SPDX-License-Identifier: MIT
#include "cli/interpret.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cases/argument_grammar.h"
#include "e2e/expected_output.h"
#include "output/help.h"
#include "process.h"

namespace bw {
namespace {

using cases::GRAMMAR_CASES;
using cases::GrammarCase;
using cases::Outcome;

// Brackets each argument, so an empty one or one with spaces still shows in a trace: "-h" followed
// by an empty argument reads "[-h][]".
std::string describe(const cases::Strings& args) {
  std::string text;
  for (const std::string_view arg : args) text += "[" + std::string(arg) + "]";
  return text;
}

// Runs the parser as main would, with the program name at element 0 and parsing from element 1.
// The strings, the pointer array and the command all end with this call, while the tests read the
// outcome afterwards, so an outcome must not borrow from them.
ParseOutcome interpret(const cases::Strings& args) {
  std::vector<std::string> owned{"brimwhistle"};
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<const char*> argv;
  // Pointers are taken only once `owned` is full: a later insertion could move the strings and
  // leave earlier pointers dangling.
  for (const std::string& arg : owned) argv.push_back(arg.c_str());
  CommandSpec command = cli_command_spec();
  return interpret_arguments(command, ArgumentList(argv.size(), argv.data()), 1);
}

// Keeps an absent text distinct from an empty one. The view borrows from `text`, which must
// outlive the comparison.
std::optional<std::string_view> view(const std::optional<Text>& text) {
  if (!text) return std::nullopt;
  return text->view();
}

// The case table holds plain strings, so this turns a field that should be absent into nullopt; an
// empty string in the outcome would then fail the comparison.
std::optional<std::string_view> present_if(bool present, std::string_view text) {
  if (!present) return std::nullopt;
  return text;
}

// Success has no error kind, so the caller must deal with it first. There is no default label,
// which lets a compiler warn when a new Outcome is not handled here.
UsageErrorKind kind_of(Outcome outcome) {
  switch (outcome) {
    case Outcome::HelpPage: return UsageErrorKind::HelpRequested;
    case Outcome::VersionLine: return UsageErrorKind::VersionRequested;
    case Outcome::UnexpectedValue: return UsageErrorKind::UnexpectedValue;
    case Outcome::Success:
    case Outcome::UnexpectedArgument: break;
  }
  return UsageErrorKind::UnexpectedArgument;
}

// The same cases run through the program in the end-to-end tests.
TEST(InterpretArguments, EveryClassOfArgument) {
  for (const GrammarCase& c : GRAMMAR_CASES) {
    SCOPED_TRACE(describe(c.args));
    const ParseOutcome outcome = interpret(c.args);
    // A success carries no error, so the case ends before error() is read below.
    if (c.outcome == Outcome::Success) {
      EXPECT_TRUE(outcome.is_success());
      continue;
    }
    ASSERT_FALSE(outcome.is_success());
    const UsageError& error = outcome.error();
    EXPECT_EQ(error.kind, kind_of(c.outcome));
    // Help and version requests come back through the error path too, but carry a message to print
    // instead of an offending argument and a usage line.
    const bool request = c.outcome == Outcome::HelpPage || c.outcome == Outcome::VersionLine;
    const bool value = c.outcome == Outcome::UnexpectedValue;
    // Names the case table as the source of the expected bytes, so a mismatch points there.
    const e2e::same_bytes_as from_case{std::string(cases::GRAMMAR_SOURCE)};
    EXPECT_PRED_FORMAT2(from_case, view(error.details.invalid_arg),
                        present_if(!request, c.invalid_arg));
    EXPECT_PRED_FORMAT2(from_case, view(error.details.invalid_value),
                        present_if(value, c.invalid_value));
    EXPECT_PRED_FORMAT2(from_case, view(error.details.suggested_flag),
                        present_if(!c.suggested_flag.empty(), c.suggested_flag));
    if (request) {
      EXPECT_FALSE(error.details.usage_line);
    } else {
      std::string usage = "Usage: brimwhistle";
      // The usage line names the flag concerned: the one given a value it does not take, or else
      // the suggested one. A suggestion of "--help" gives "Usage: brimwhistle --help"; without a
      // suggestion the line stops after the program name.
      const std::string_view named = value ? c.invalid_arg : c.suggested_flag;
      if (!named.empty()) usage += " " + std::string(named);
      ASSERT_TRUE(error.details.usage_line);
      EXPECT_PRED_FORMAT2(from_case, plain_text(*error.details.usage_line).view(), usage);
    }
    EXPECT_EQ(error.message.has_value(), request);
    EXPECT_EQ(error.color, ColorMode::Auto);
    EXPECT_EQ(error.help_color, ColorMode::Auto);
    EXPECT_SAME_BYTES(view(error.help_flag), "--help");
  }
}

TEST(InterpretArguments, RequestsCarryTheirRenderedText) {
  CommandSpec reference = cli_command_spec();
  reference.complete();
  // Both -h and --help are compared with this one page, which holds while the definition has no
  // long texts; the next test covers a definition that has them.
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
    EXPECT_SAME_BYTES(outcome.error().message->bytes(), c.text) << c.argument;
  }
}

// Where the definition has long texts, a short cluster asks for the short
// page, alone or with more letters after the first, and --help for the long.
TEST(InterpretArguments, ShortClusterAsksForTheShortPage) {
  CommandSpec reference = cli_command_spec();
  reference.long_about = "Long about.";
  reference.complete();
  const StyledText short_page = render_help_page(reference, false);
  const StyledText long_page = render_help_page(reference, true);
  // Were the two pages equal, the cases below could not tell which one was rendered.
  ASSERT_NE(short_page.bytes(), long_page.bytes());
  struct Case {
    const char* argument;
    std::string_view text;
  };
  // The first letter decides: in "-hV" the V does not turn the request into one for the version,
  // and in "-hx" the x is not reported.
  const Case cases[] = {{"-h", short_page.bytes()},
                        {"-hV", short_page.bytes()},
                        {"-hx", short_page.bytes()},
                        {"--help", long_page.bytes()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    // interpret_arguments completes the command it is given, so each case starts from a fresh
    // definition.
    CommandSpec command = cli_command_spec();
    command.long_about = "Long about.";
    const char* argv[] = {"brimwhistle", c.argument};
    const ParseOutcome outcome = interpret_arguments(command, ArgumentList(2, argv), 1);
    ASSERT_FALSE(outcome.is_success());
    ASSERT_TRUE(outcome.error().message);
    EXPECT_SAME_BYTES(outcome.error().message->bytes(), c.text);
  }
}

TEST(InterpretArguments, EmptyVectorAndStartPastTheEnd) {
  CommandSpec command = cli_command_spec();
  EXPECT_TRUE(interpret_arguments(command, ArgumentList(), 1).is_success());
  // The command is completed even when there is nothing to parse.
  EXPECT_TRUE(command.completed);
  const char* argv[] = {"brimwhistle", "--bogus"};
  CommandSpec again = cli_command_spec();
  // Starting at 2 of 2 elements leaves "--bogus" unread, hence the success.
  EXPECT_TRUE(interpret_arguments(again, ArgumentList(2, argv), 2).is_success());
}

// The program path is element 0, and an empty vector has none.
TEST(ArgumentList, ProgramPathIsElementZero) {
  const char* argv[] = {"/usr/bin/bw", "--help"};
  EXPECT_SAME_BYTES(ArgumentList(2, argv).program_path(), "/usr/bin/bw");
  // The length rules, not the pointer: with length 0 the path is empty although the array has a
  // first element.
  EXPECT_SAME_BYTES(ArgumentList(0, argv).program_path(), "");
  EXPECT_SAME_BYTES(ArgumentList().program_path(), "");
}

// A command with a flag of its own, beside the help flag completion adds:
// a flag without a long name is never a suggestion; a flag that takes a
// value accepts one given with '='; the closing line of a report names the
// first flag that shows help.
TEST(InterpretArguments, CommandsOwnFlag) {
  struct Case {
    const char* name;
    FlagSpec own;
    const char* argument;
    UsageErrorKind kind;
    std::optional<std::string_view> suggested;
    std::string_view help_flag;
  };
  const Case CASES[] = {
      {"letter only",
       {.id = "test-fixture", .short_name = U'X', .action = FlagAction::ShowVersion},
       "--hepl",
       UsageErrorKind::UnexpectedArgument,
       "--help",
       "--help"},
      {"a second help flag, first",
       {.id = "assist", .long_name = "assist", .action = FlagAction::ShowHelp},
       "--bogus",
       UsageErrorKind::UnexpectedArgument,
       std::nullopt,
       "--assist"},
      {"takes a value",
       {.id = "assist", .long_name = "assist", .action = FlagAction::ShowHelp, .takes_value = true},
       "--assist=x",
       UsageErrorKind::HelpRequested,
       std::nullopt,
       "--assist"},
      {"takes no value",
       {.id = "assist", .long_name = "assist", .action = FlagAction::ShowHelp},
       "--assist=x",
       UsageErrorKind::UnexpectedValue,
       std::nullopt,
       "--assist"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    CommandSpec command;
    command.name = "sample";
    // Added before interpret_arguments completes the command, so this flag precedes the help flag
    // that completion adds; that is why "--assist" is the expected help flag.
    command.add_flag(c.own);
    const char* argv[] = {"sample", c.argument};
    const ParseOutcome outcome = interpret_arguments(command, ArgumentList(2, argv), 1);
    ASSERT_FALSE(outcome.is_success());
    EXPECT_EQ(outcome.error().kind, c.kind);
    EXPECT_SAME_BYTES(view(outcome.error().details.suggested_flag), c.suggested);
    EXPECT_SAME_BYTES(view(outcome.error().help_flag), c.help_flag);
  }
}

// A status of -1 means that the child did not exit normally or that the pipes could not be made;
// no real exit status equals it.
struct Exited {
  std::string out;
  std::string err;
  int status = -1;
};

// Hands `error` to the exit path in a child whose standard output and error
// are pipes, and returns what it wrote and its exit status.
Exited exit_in_child(UsageError error) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t pid = fork();
  // The child has to end inside exit_with_usage_error; if it returned, the child would run on
  // through the parent's code below.
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    exit_with_usage_error(error);
  }
  // The parent must drop its own write ends, or the reads below would never see end of file and
  // would hang.
  close(out[1]);
  close(err[1]);
  Exited exited;
  // Both pipes are drained before waitpid, since a child blocked on a full pipe would never exit.
  for (const auto& [fd, bytes] : {std::pair{out[0], &exited.out}, std::pair{err[0], &exited.err}}) {
    char buffer[4096];
    ssize_t length = 0;
    while ((length = read(fd, buffer, sizeof(buffer))) > 0) {
      bytes->append(buffer, static_cast<std::size_t>(length));
    }
    close(fd);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  exited.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return exited;
}

// A command whose help may not be coloured: the help page goes out plain
// although the command's colour is Always, while a report keeps that colour.
TEST(InterpretArguments, HelpColourIsNeverWhenHelpIsUncoloured) {
  struct Case {
    const char* argument;
    std::string_view out;
    std::string_view err;
    int status;
  };
  // Neither pipe is a terminal, so the coloured report can come only from ColorMode::Always.
  const Case cases[] = {
      {"-h", e2e::HELP_PAGE, "", STATUS_SUCCESS},
      {"--verison", "", e2e::COLORED_VERISON_REPORT, STATUS_USAGE},
  };
  for (const Case& c : cases) {
    CommandSpec command = cli_command_spec();
    command.colored_help = false;
    command.color = ColorMode::Always;
    const char* argv[] = {"brimwhistle", c.argument};
    ParseOutcome outcome = interpret_arguments(command, ArgumentList(2, argv), 1);
    ASSERT_FALSE(outcome.is_success()) << c.argument;
    EXPECT_EQ(outcome.error().color, ColorMode::Always) << c.argument;
    EXPECT_EQ(outcome.error().help_color, ColorMode::Never) << c.argument;
    // The error is moved away here, so the checks on its fields come first.
    const Exited exited = exit_in_child(std::move(outcome.error()));
    EXPECT_SAME_BYTES(exited.out, c.out) << c.argument;
    EXPECT_SAME_BYTES(exited.err, c.err) << c.argument;
    EXPECT_EQ(exited.status, c.status) << c.argument;
  }
}

TEST(InterpretArguments, LongArgumentIsKeptWhole) {
  std::string huge = "--";
  std::size_t invalid_bytes = 0;
  for (int i = 0; i < 131072; ++i) {
    // Every third byte is 0xFF, starting with the first, and the others are ASCII letters, so no
    // two invalid bytes are adjacent. That makes 43691 invalid bytes among 131072, and the shown
    // text grows from 131074 to 218456 bytes.
    const bool invalid = i % 3 == 0;
    invalid_bytes += invalid;
    huge += static_cast<char>(invalid ? '\xFF' : 'a' + i % 26);
  }
  const ParseOutcome outcome = interpret({huge.c_str()});
  ASSERT_FALSE(outcome.is_success());
  const std::string_view shown = outcome.error().details.invalid_arg->view();
  // Each lone 0xFF becomes one three-byte U+FFFD; nothing else changes.
  EXPECT_EQ(shown.size(), huge.size() + 2 * invalid_bytes);
  // The literal is split because a hex escape takes in every hex digit that follows: joined,
  // "\xBD" would swallow the "bc". Those letters are the bytes for i = 1 and i = 2.
  EXPECT_TRUE(
      shown.starts_with("--\xEF\xBF\xBD"
                        "bc"));
}

}  // namespace
}  // namespace bw
