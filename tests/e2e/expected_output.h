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

inline constexpr std::string_view VERSION_LINE = "brimwhistle 0.0.1\n";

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
