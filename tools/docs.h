// SPDX-License-Identifier: MIT
// The manual page, the bash, zsh and fish completion scripts and the package
// description, rendered from a completed CommandSpec, which they only read.
// Each renderer returns the whole file; nothing here touches the file system
// or can fail. Used by the build-time generator, never by the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/command_spec.h"

namespace bw {

// What the manual page and the package say beyond the command definition:
// texts written for readers of a manual, not for the help page.
struct ManualTexts {
  // The manual page's NAME line after the name, and the package's synopsis:
  // package_summary() for the program.
  std::string_view summary;
  // The paragraphs that follow the about text in the package description.
  std::string_view package_details;
  // The release date, YYYY-MM-DD: the manual page's date and copyright year.
  std::string_view date;
  // Who holds the copyright, after "Copyright (c) YEAR".
  std::string_view copyright_holder;
};

// Returns what the command's about text says after its first ": " (all of it
// when it has none), without its final full stop: for this program the
// clause that says what the tool is for, without the command's name (rpmlint
// warns of a name repeated in the summary) and short enough for a package
// synopsis. The manual page's NAME line and the packages' summary use it.
[[nodiscard]] std::string package_summary(const CommandSpec& command);

// What an exit status of the program means, in a sentence that names what
// each of the command's flags makes of a successful run.
struct StatusMeaning {
  int status;
  std::string meaning;
};
[[nodiscard]] std::vector<StatusMeaning> exit_status_meanings(const CommandSpec& command);

// Returns the exit statuses as a Markdown table, as README.md shows them.
[[nodiscard]] std::string render_exit_status_table(const CommandSpec& command);

// The colour rules (tools/color_rules.h) as README.md lists them: one line
// "N. RULE." per rule, names and values in backquotes.
[[nodiscard]] std::string render_color_rules_markdown();

// The colour rules as the manual page states them: the same sentences, each a
// numbered paragraph, names and values in bold.
[[nodiscard]] std::string render_color_rules_roff();

// The order in which the colour rules ask, as docs/design.md states it:
// "`NO_COLOR`, `CLICOLOR_FORCE`, `CLICOLOR` (exactly `0`), the terminal
// test, ...".
[[nodiscard]] std::string render_color_order_markdown();

// The variables the colour rules read, in the order they first ask them:
// "NO_COLOR, CLICOLOR_FORCE, ... and CI".
[[nodiscard]] std::string color_variable_list();

// Returns the manual page, section 1, in the man macros of roff.
[[nodiscard]] std::string render_man_page(const CommandSpec& command, const ManualTexts& texts);

// Return completion scripts that offer exactly the command's flags.
[[nodiscard]] std::string render_bash_completion(const CommandSpec& command);
[[nodiscard]] std::string render_zsh_completion(const CommandSpec& command);
[[nodiscard]] std::string render_fish_completion(const CommandSpec& command);

// Returns the text that describes the package: the command's about text, the
// package details with the colour variables after them, and the options in the help page's order,
// lines of at most 72 columns, paragraphs separated by an empty line.
[[nodiscard]] std::string render_package_description(const CommandSpec& command,
                                                     const ManualTexts& texts);

// Returns `text` with its words (separated by spaces) filled into lines of
// at most `width` columns, counted in bytes; a word longer than that gets a
// line of its own. A line feed in `text` ends a line.
[[nodiscard]] std::string wrap_words(std::string_view text, std::size_t width);

// Returns `text` (valid UTF-8) as roff input lines that print it literally:
// backslash, dash, quotes, circumflex and tilde become named glyphs, a line
// that would start with "." or "'" is guarded, an empty line becomes a
// paragraph break, and every non-ASCII character becomes \[uXXXX]. A word is
// kept from hyphenation by the page's .nh, not here.
[[nodiscard]] std::string roff_escape(std::string_view text);

}  // namespace bw
