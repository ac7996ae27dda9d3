// SPDX-License-Identifier: MIT
// The one copy of each expected fact (declared in expected_facts.h). Unit,
// end-to-end and documentation tests and the fuzzers all read them, so a
// change to the program's output is made here once.
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/version.h"
#include "expected_facts.h"

namespace e2e {
namespace {

// Texts joined at compile time, so that each page below is a constant built
// from the pieces it shows.
class JoinedText {
 public:
  // Appends the parts in order, with size_ as the next free index. The objects in this file are
  // constexpr, so at() doubles as a build-time check: a text longer than bytes_ makes at() throw,
  // which is not allowed in a constant expression, and the build stops.
  constexpr JoinedText(std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) {
      for (const char c : part) bytes_.at(size_++) = c;
    }
  }
  // The view points into this object, so the object must outlive it. That is why each joined text
  // below is a named constant, not a temporary.
  [[nodiscard]] constexpr std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  // The capacity counts escape sequences as well as visible characters, so a coloured page uses it
  // up sooner than its plain form.
  std::array<char, 1024> bytes_{};
  std::size_t size_ = 0;
};

}  // namespace

// The texts of the command definition.
constexpr std::string_view ABOUT =
    "CLI for the brimwhistle pattern: non-interactive agents converge specs into code without "
    "human review.";
// These constants have external linkage because expected_facts.h declares them extern first; a
// constexpr variable at namespace scope would otherwise be local to this object file.
constexpr std::string_view HELP_FLAG_HELP = "Print help";
constexpr std::string_view VERSION_FLAG_HELP = "Print version";
constexpr std::string_view HELP_FLAG_HELP_WITH_LONG = "Print help (see more with '--help')";
constexpr std::string_view HELP_FLAG_LONG_HELP = "Print help (see a summary with '-h')";

namespace {
constexpr JoinedText VERSION_LINE_TEXT = {"brimwhistle ", bw::PROGRAM_VERSION, "\n"};
}  // namespace
// Initialised at compile time, so tests may read it even while building their own global objects.
constexpr std::string_view VERSION_LINE = VERSION_LINE_TEXT.view();

// The palette, role by role (DEFAULT_PALETTE in src/output/style.h).
constexpr std::string_view HEADER_STYLE = "\x1b[1m\x1b[4m";
// Bold and red are two separate sequences. Merging them into one would look the same on a terminal
// but fail a byte comparison.
constexpr std::string_view ERROR_STYLE = "\x1b[1m\x1b[31m";
constexpr std::string_view USAGE_STYLE = "\x1b[1m\x1b[4m";
constexpr std::string_view LITERAL_STYLE = "\x1b[1m";
constexpr std::string_view PLACEHOLDER_STYLE = "";
constexpr std::string_view VALID_STYLE = "\x1b[32m";
constexpr std::string_view INVALID_STYLE = "\x1b[33m";
constexpr std::string_view CONTEXT_STYLE = "";
constexpr std::string_view STYLE_RESET = "\x1b[0m";

std::string styled(std::string_view style, std::string_view piece) {
  // A plain role gets no reset either. An empty piece in a real style still gets both sequences:
  // INVALID_STYLE with "" gives "\x1b[33m\x1b[0m".
  if (style.empty()) return std::string(piece);
  return std::string(style) + std::string(piece) + std::string(STYLE_RESET);
}

std::string without_style_sequences(std::string text) {
  // A new role has to be added here too, or its sequence stays in the text. The sort below puts
  // ERROR_STYLE (9 bytes) before LITERAL_STYLE (4 bytes); the other way round, removing "\x1b[1m"
  // first would leave a stray "\x1b[31m" until VALID_STYLE's turn, and HEADER_STYLE's "\x1b[4m"
  // would stay for good.
  std::array<std::string_view, 9> sequences = {HEADER_STYLE,  ERROR_STYLE,       USAGE_STYLE,
                                               LITERAL_STYLE, PLACEHOLDER_STYLE, VALID_STYLE,
                                               INVALID_STYLE, CONTEXT_STYLE,     STYLE_RESET};
  // The longest first, so that no sequence is cut by a shorter one it holds.
  std::sort(sequences.begin(), sequences.end(),
            [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  for (const std::string_view sequence : sequences) {
    // An empty sequence is found at every position and erases nothing, so the loop below would not
    // end.
    if (sequence.empty()) continue;
    // The search resumes where the erased bytes were, so adjacent copies are both removed.
    for (std::size_t at = text.find(sequence); at != std::string::npos;
         at = text.find(sequence, at)) {
      text.erase(at, sequence.size());
    }
  }
  return text;
}

namespace {

// The pieces of the coloured pages, each a style, the piece and the reset.
#define BW_STYLED(style, piece) style, piece, STYLE_RESET

// One line of a page to a line here.
// clang-format off
constexpr JoinedText HELP_PAGE_TEXT = {
    ABOUT, "\n",
    "\n",
    "Usage: brimwhistle\n",
    "\n",
    "Options:\n",
    "  -h, --help     ", HELP_FLAG_HELP, "\n",
    "  -V, --version  ", VERSION_FLAG_HELP, "\n",
};

// Padding stays outside the styled pieces. "-h, --help" is 10 characters plus 5 spaces and "-V,
// --version" is 13 plus 2, so both help texts start in the same column.
constexpr JoinedText COLORED_HELP_PAGE_TEXT = {
    ABOUT, "\n",
    "\n",
    BW_STYLED(USAGE_STYLE, "Usage:"), " ", BW_STYLED(LITERAL_STYLE, "brimwhistle"), "\n",
    "\n",
    BW_STYLED(HEADER_STYLE, "Options:"), "\n",
    "  ", BW_STYLED(LITERAL_STYLE, "-h"), ", ", BW_STYLED(LITERAL_STYLE, "--help"), "     ",
        HELP_FLAG_HELP, "\n",
    "  ", BW_STYLED(LITERAL_STYLE, "-V"), ", ", BW_STYLED(LITERAL_STYLE, "--version"), "  ",
        VERSION_FLAG_HELP, "\n",
};

// Spelled out by hand, yet it must equal colored_unexpected_argument_report("--verison",
// "--version") byte for byte; a change of wording belongs in both.
constexpr JoinedText COLORED_VERISON_REPORT_TEXT = {
    BW_STYLED(ERROR_STYLE, "error:"), " unexpected argument '",
        BW_STYLED(INVALID_STYLE, "--verison"), "' found\n",
    "\n",
    "  ", BW_STYLED(VALID_STYLE, "tip:"), " a similar argument exists: '",
        BW_STYLED(VALID_STYLE, "--version"), "'\n",
    "\n",
    BW_STYLED(USAGE_STYLE, "Usage:"), " ", BW_STYLED(LITERAL_STYLE, "brimwhistle"), " ",
        BW_STYLED(LITERAL_STYLE, "--version"), "\n",
    "\n",
    "For more information, try '", BW_STYLED(LITERAL_STYLE, "--help"), "'.\n",
};
// clang-format on
#undef BW_STYLED

}  // namespace

constexpr std::string_view HELP_PAGE = HELP_PAGE_TEXT.view();
constexpr std::string_view COLORED_HELP_PAGE = COLORED_HELP_PAGE_TEXT.view();
constexpr std::string_view COLORED_VERISON_REPORT = COLORED_VERISON_REPORT_TEXT.view();

namespace {

// The parts every report ends with; `style` applies the palette or not.
template <typename Style>
std::string closing(std::string_view usage_name, std::string_view flag, Style style) {
  // Callers pass text that stops in mid-line, so the result begins by ending that line and adding
  // a blank one.
  std::string line = style(USAGE_STYLE, "Usage:") + " " + style(LITERAL_STYLE, usage_name);
  if (!flag.empty()) line += " " + style(LITERAL_STYLE, flag);
  return "\n\n" + line + "\n\nFor more information, try '" + style(LITERAL_STYLE, "--help") +
         "'.\n";
}

// Takes the same parameters as styled(), so either can be handed to the report templates as
// `style`.
std::string plain(std::string_view /*style*/, std::string_view piece) { return std::string(piece); }

template <typename Style>
std::string argument_report(std::string_view token, std::string_view suggested,
                            std::string_view usage_name, Style style) {
  std::string report = style(ERROR_STYLE, "error:") + " unexpected argument '" +
                       style(INVALID_STYLE, token) + "' found";
  // `suggested` also goes to closing(), so an empty one drops both the tip and the flag after the
  // usage name.
  if (!suggested.empty()) {
    report += "\n\n  " + style(VALID_STYLE, "tip:") + " a similar argument exists: '" +
              style(VALID_STYLE, suggested) + "'";
  }
  return report + closing(usage_name, suggested, style);
}

template <typename Style>
std::string value_report(std::string_view flag, std::string_view value, std::string_view usage_name,
                         Style style) {
  // The flag is repeated in the usage line: "--help=x" ends with "Usage: brimwhistle --help".
  return style(ERROR_STYLE, "error:") + " unexpected value '" + style(INVALID_STYLE, value) +
         "' for '" + style(LITERAL_STYLE, flag) + "' found; no more were expected" +
         closing(usage_name, flag, style);
}

}  // namespace

std::string help_page(std::string_view usage_name) {
  // Must match the usage line of HELP_PAGE_TEXT exactly; otherwise find() gives npos and replace()
  // throws std::out_of_range.
  constexpr std::string_view OWN_USAGE = "Usage: brimwhistle\n";
  std::string page(HELP_PAGE);
  const std::size_t at = page.find(OWN_USAGE);
  page.replace(at, OWN_USAGE.size(), "Usage: " + std::string(usage_name) + "\n");
  return page;
}

std::string colored_help_page(std::string_view usage_name) {
  // The search includes "Usage:" because ABOUT, higher on the page, also contains the word
  // brimwhistle.
  const std::string own =
      styled(USAGE_STYLE, "Usage:") + " " + styled(LITERAL_STYLE, "brimwhistle");
  std::string page(COLORED_HELP_PAGE);
  page.replace(page.find(own), own.size(),
               styled(USAGE_STYLE, "Usage:") + " " + styled(LITERAL_STYLE, usage_name));
  return page;
}

std::string unexpected_argument_report(std::string_view token, std::string_view suggested,
                                       std::string_view usage_name) {
  return argument_report(token, suggested, usage_name, plain);
}

std::string colored_unexpected_argument_report(std::string_view token, std::string_view suggested,
                                               std::string_view usage_name) {
  // Differs from the plain report just in the function passed, so the wording of the two cannot
  // drift apart.
  return argument_report(token, suggested, usage_name, styled);
}

std::string unexpected_value_report(std::string_view flag, std::string_view value,
                                    std::string_view usage_name) {
  return value_report(flag, value, usage_name, plain);
}

std::string colored_unexpected_value_report(std::string_view flag, std::string_view value,
                                            std::string_view usage_name) {
  return value_report(flag, value, usage_name, styled);
}

}  // namespace e2e
