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

// What the escape filter keeps of the recorded binary name, or the command's
// name when there is none or the filter keeps nothing of it (an element 0 of
// controls and escape sequences alone): a usage line never names nothing.
void append_usage_name(StyledText& out, const CommandSpec& command) {
  Text kept(command.bin_name ? command.bin_name->view() : std::string_view());
  filter_typed(kept);
  out.append_styled(DEFAULT_PALETTE, StyleRole::Literal, kept.empty() ? command.name : kept.view());
}

// The usage name and, for each used flag, a space and the flag's display
// form, each name in the literal role.
void append_usage_body(StyledText& out, const CommandSpec& command,
                       std::span<const FlagSpec* const> used_flags) {
  append_usage_name(out, command);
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
