// SPDX-License-Identifier: MIT
// The tests' one copy of the program's texts: the texts of the command
// definition, and the help page, the version line and the usage-error
// reports as a user sees them, byte for byte, plain and coloured. Inserted
// pieces are taken exactly as they will appear on screen (an undecodable byte
// already as U+FFFD). Unit, end-to-end and documentation tests all read them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "shown_bytes.h"

namespace e2e {

// This file, named in every failed comparison with a text built from it.
inline constexpr std::string_view EXPECTED_FILE = "tests/e2e/expected_output.h";

// The texts of the command definition that a maintainer edits, each written
// once here: every expected help page, usage line, completion and definition
// test reads them from these constants. Change one together with the program's
// own copy in src/cli/command_spec.cc.
inline constexpr std::string_view ABOUT =
    "CLI for the brimwhistle pattern: non-interactive agents converge specs into code without "
    "human review.";
inline constexpr std::string_view HELP_FLAG_HELP = "Print help";
inline constexpr std::string_view VERSION_FLAG_HELP = "Print version";
// The help flag's texts when the command has long help texts.
inline constexpr std::string_view HELP_FLAG_HELP_WITH_LONG = "Print help (see more with '--help')";
inline constexpr std::string_view HELP_FLAG_LONG_HELP = "Print help (see a summary with '-h')";

// Texts joined at compile time, so that each page below can be a constant
// built from the texts above.
class JoinedText {
 public:
  constexpr JoinedText(std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) {
      for (const char c : part) bytes_.at(size_++) = c;
    }
  }
  [[nodiscard]] constexpr std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, 1024> bytes_{};
  std::size_t size_ = 0;
};

// One line of the page to a line here.
// clang-format off
inline constexpr JoinedText HELP_PAGE_TEXT = {
    ABOUT, "\n",
    "\n",
    "Usage: brimwhistle\n",
    "\n",
    "Options:\n",
    "  -h, --help     ", HELP_FLAG_HELP, "\n",
    "  -V, --version  ", VERSION_FLAG_HELP, "\n",
};
// clang-format on
inline constexpr std::string_view HELP_PAGE = HELP_PAGE_TEXT.view();
// Its size in bytes, as the documentation gives it.
inline constexpr std::size_t HELP_PAGE_SIZE = 192;

inline constexpr std::string_view VERSION_LINE = "brimwhistle 0.0.1\n";

// The help page and the report for --verison as written with colour on.
// One line of the page to a line here.
// clang-format off
inline constexpr JoinedText COLORED_HELP_PAGE_TEXT = {
    ABOUT, "\n",
    "\n",
    "\x1b[1m\x1b[4mUsage:\x1b[0m \x1b[1mbrimwhistle\x1b[0m\n",
    "\n",
    "\x1b[1m\x1b[4mOptions:\x1b[0m\n",
    "  \x1b[1m-h\x1b[0m, \x1b[1m--help\x1b[0m     ", HELP_FLAG_HELP, "\n",
    "  \x1b[1m-V\x1b[0m, \x1b[1m--version\x1b[0m  ", VERSION_FLAG_HELP, "\n",
};
// clang-format on
inline constexpr std::string_view COLORED_HELP_PAGE = COLORED_HELP_PAGE_TEXT.view();

inline constexpr std::string_view COLORED_VERISON_REPORT =
    "\x1b[1m\x1b[31merror:\x1b[0m unexpected argument '\x1b[33m--verison\x1b[0m' found"
    "\n\n  \x1b[32mtip:\x1b[0m a similar argument exists: '\x1b[32m--version\x1b[0m'"
    "\n\n\x1b[1m\x1b[4mUsage:\x1b[0m \x1b[1mbrimwhistle\x1b[0m \x1b[1m--version\x1b[0m"
    "\n\nFor more information, try '\x1b[1m--help\x1b[0m'.\n";

// For EXPECT_PRED_FORMAT2(e2e::same_bytes, actual, expected): on a difference
// it names this file and shows both texts byte for byte, with their sizes, so
// the real text can be read off the failure.
inline ::testing::AssertionResult same_bytes(const char* actual_expression,
                                             const char* expected_expression,
                                             std::string_view actual, std::string_view expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual_expression << " differs from " << expected_expression
         << " (expected texts: " << EXPECTED_FILE << ")\n  actual, " << actual.size()
         << " bytes: \"" << bw::shown(actual) << "\"\n  expected, " << expected.size()
         << " bytes: \"" << bw::shown(expected) << "\"";
}

// U+FFFD, what an undecodable byte of an argument is shown as.
inline constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// The help page with `usage_name` in its usage line.
std::string help_page(std::string_view usage_name);

// The report for an argument that matches nothing. `suggested` is the flag a
// tip offers ("--help" or "--version"), empty for no tip; the usage line then
// names it too.
std::string unexpected_argument_report(std::string_view token, std::string_view suggested = "",
                                       std::string_view usage_name = "brimwhistle");

// The report for a value attached with "=" to `flag`.
std::string unexpected_value_report(std::string_view flag, std::string_view value,
                                    std::string_view usage_name = "brimwhistle");

}  // namespace e2e
