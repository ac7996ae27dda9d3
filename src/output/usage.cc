// SPDX-License-Identifier: MIT
#include "output/usage.h"

#include "output/typed_text.h"
#include "text/code_point.h"

namespace bw {

void append_flag_display_form(Text& out, const FlagSpec& flag) {
  if (flag.long_name) {
    out.append("--");
    out.append(*flag.long_name);
    return;
  }
  // A flag has a letter when it has no long name (CommandSpec::add_flag).
  out.append("-");
  append_code_point(out, *flag.short_name);
}

namespace {

std::string_view usage_name(const CommandSpec& command) {
  return command.bin_name ? command.bin_name->view() : command.name;
}

// The usage name and, for each used flag, a space and the flag's display
// form, each name in the literal role.
void append_usage_body(StyledText& out, const CommandSpec& command,
                       std::span<const FlagSpec* const> used_flags) {
  append_typed(out, DEFAULT_PALETTE, StyleRole::Literal, usage_name(command));
  for (const FlagSpec* flag : used_flags) {
    Text form;
    append_flag_display_form(form, *flag);
    out.append_plain(" ");
    out.append_styled(DEFAULT_PALETTE, StyleRole::Literal, form.view());
  }
}

}  // namespace

StyledText render_usage_line(const CommandSpec& command,
                             std::span<const FlagSpec* const> used_flags) {
  StyledText line;
  append_usage_line(line, command, used_flags);
  return line;
}

void append_usage_line(StyledText& out, const CommandSpec& command,
                       std::span<const FlagSpec* const> used_flags) {
  out.append_styled(DEFAULT_PALETTE, StyleRole::Usage, "Usage:");
  out.append_plain(" ");
  append_usage_body(out, command, used_flags);
}

}  // namespace bw
