// SPDX-License-Identifier: MIT
// The tests' and fuzzers' one copy of each fact about the program's output:
// the texts of the command definition, the version line, the sequence of
// each style role, the help page and the usage-error reports as a user sees
// them, byte for byte, plain and coloured. Inserted pieces are taken exactly
// as they will appear on screen (an undecodable byte already as U+FFFD).
// Declared here, defined in expected_output.cc, so that changing a text
// rebuilds that one object.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace e2e {

// The file that holds every fact below, named in every failed comparison.
inline constexpr std::string_view EXPECTED_FILE = "tests/e2e/expected_output.cc";

// The texts of the command definition, as src/cli/command_spec.cc holds them.
extern const std::string_view ABOUT;
extern const std::string_view HELP_FLAG_HELP;
extern const std::string_view VERSION_FLAG_HELP;
// The help flag's texts when the command has long help texts.
extern const std::string_view HELP_FLAG_HELP_WITH_LONG;
extern const std::string_view HELP_FLAG_LONG_HELP;

// "brimwhistle VERSION\n", the version taken from the build's generated
// header: CMakeLists.txt is its one source.
extern const std::string_view VERSION_LINE;

// The sequence that starts a piece of each role of the palette, and the one
// that ends every styled piece. A role styled plain has none.
extern const std::string_view HEADER_STYLE;
extern const std::string_view ERROR_STYLE;
extern const std::string_view USAGE_STYLE;
extern const std::string_view LITERAL_STYLE;
extern const std::string_view PLACEHOLDER_STYLE;
extern const std::string_view VALID_STYLE;
extern const std::string_view INVALID_STYLE;
extern const std::string_view CONTEXT_STYLE;
extern const std::string_view STYLE_RESET;

// `piece` between the start of `style` and the reset; unchanged for a style
// without sequence.
std::string styled(std::string_view style, std::string_view piece);

// `text` without any of the sequences above, for a check of what else it
// holds.
std::string without_style_sequences(std::string text);

extern const std::string_view HELP_PAGE;
// The help page and the report for --verison as written with colour on.
extern const std::string_view COLORED_HELP_PAGE;
extern const std::string_view COLORED_VERISON_REPORT;

// U+FFFD, what an undecodable byte of an argument is shown as.
inline constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// The help page with `usage_name` in its usage line, plain and coloured.
std::string help_page(std::string_view usage_name);
std::string colored_help_page(std::string_view usage_name);

// The report for an argument that matches nothing. `suggested` is the flag a
// tip offers ("--help" or "--version"), empty for no tip; the usage line then
// names it too.
std::string unexpected_argument_report(std::string_view token, std::string_view suggested = "",
                                       std::string_view usage_name = "brimwhistle");

// The same report as written with colour on.
std::string colored_unexpected_argument_report(std::string_view token,
                                               std::string_view suggested = "",
                                               std::string_view usage_name = "brimwhistle");

// The report for a value attached with "=" to `flag`.
std::string unexpected_value_report(std::string_view flag, std::string_view value,
                                    std::string_view usage_name = "brimwhistle");

// The same report as written with colour on.
std::string colored_unexpected_value_report(std::string_view flag, std::string_view value,
                                            std::string_view usage_name = "brimwhistle");

}  // namespace e2e
