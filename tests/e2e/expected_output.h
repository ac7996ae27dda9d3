// SPDX-License-Identifier: MIT
// The program's texts as a user sees them with colour off, byte for byte, for
// the end-to-end tests: the help page, the version line and the two kinds of
// usage-error report. Inserted pieces are taken exactly as they will appear
// on screen (an undecodable byte already as U+FFFD).
#pragma once

#include <string>
#include <string_view>

namespace e2e {

inline constexpr std::string_view HELP_PAGE =
    "CLI for the brimwhistle pattern: non-interactive agents converge specs into code "
    "without human review.\n"
    "\n"
    "Usage: brimwhistle\n"
    "\n"
    "Options:\n"
    "  -h, --help     Print help\n"
    "  -V, --version  Print version\n";
static_assert(HELP_PAGE.size() == 192);

inline constexpr std::string_view VERSION_LINE = "brimwhistle 0.0.1\n";

// The help page and the report for --verison as written with colour on.
inline constexpr std::string_view COLORED_HELP_PAGE =
    "CLI for the brimwhistle pattern: non-interactive agents converge specs into code "
    "without human review.\n"
    "\n"
    "\x1b[1m\x1b[4mUsage:\x1b[0m \x1b[1mbrimwhistle\x1b[0m\n"
    "\n"
    "\x1b[1m\x1b[4mOptions:\x1b[0m\n"
    "  \x1b[1m-h\x1b[0m, \x1b[1m--help\x1b[0m     Print help\n"
    "  \x1b[1m-V\x1b[0m, \x1b[1m--version\x1b[0m  Print version\n";

inline constexpr std::string_view COLORED_VERISON_REPORT =
    "\x1b[1m\x1b[31merror:\x1b[0m unexpected argument '\x1b[33m--verison\x1b[0m' found"
    "\n\n  \x1b[32mtip:\x1b[0m a similar argument exists: '\x1b[32m--version\x1b[0m'"
    "\n\n\x1b[1m\x1b[4mUsage:\x1b[0m \x1b[1mbrimwhistle\x1b[0m \x1b[1m--version\x1b[0m"
    "\n\nFor more information, try '\x1b[1m--help\x1b[0m'.\n";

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
