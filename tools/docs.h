// SPDX-License-Identifier: MIT
// The manual page, the bash, zsh and fish completion scripts and the package
// description, rendered from a completed CommandSpec, which they only read.
// Each renderer returns the whole file; nothing here touches the file system
// or can fail. Used by the build-time generator, never by the program.
#pragma once

#include <string>
#include <string_view>

#include "cli/command_spec.h"

namespace bw {

// Returns the manual page, section 1, in the man macros of roff.
[[nodiscard]] std::string render_man_page(const CommandSpec& command);

// Return completion scripts that offer exactly the command's flags.
[[nodiscard]] std::string render_bash_completion(const CommandSpec& command);
[[nodiscard]] std::string render_zsh_completion(const CommandSpec& command);
[[nodiscard]] std::string render_fish_completion(const CommandSpec& command);

// Returns the text that describes the package: the command's about text.
[[nodiscard]] std::string render_package_description(const CommandSpec& command);

// Returns `text` (valid UTF-8) as roff input lines that print it literally:
// backslash, dash, quotes, circumflex and tilde become named glyphs, a line
// that would start with "." or "'" is guarded, an empty line becomes a
// paragraph break, and every non-ASCII character becomes \[uXXXX].
[[nodiscard]] std::string roff_escape(std::string_view text);

}  // namespace bw
