// SPDX-License-Identifier: MIT
#include "cli/interpret.h"

#include <utility>

#include "cli/suggest.h"
#include "output/help.h"
#include "output/typed_text.h"
#include "output/usage.h"
#include "text/code_point.h"
#include "text/utf8.h"

namespace bw {
namespace {

constexpr std::string_view SEPARATOR = "--";

// Returns `text` without its first `count` bytes: substr(count) without the
// bounds check, whose throwing path would link the C++ exception runtime (and
// its start-up allocation) into the program. REQUIRES: count <= text.size().
std::string_view without_prefix(std::string_view text, std::size_t count) {
  text.remove_prefix(count);
  return text;
}

// Whether `text` begins with `prefix`: starts_with, which libstdc++ writes
// with substr, without that bounds check (see without_prefix).
bool begins_with(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::string_view(text.data(), prefix.size()) == prefix;
}

Text lossy_text(std::string_view bytes) {
  Text text;
  append_lossy_utf8(text, bytes);
  return text;
}

// Returns `prefix` followed by the lossy conversion of `bytes`.
Text prefixed_lossy_text(std::string_view prefix, std::string_view bytes) {
  Text text(prefix);
  append_lossy_utf8(text, bytes);
  return text;
}

// The fields every usage error copies from the command when it is made.
UsageError new_error(const CommandSpec& command, UsageErrorKind kind) {
  UsageError error;
  error.kind = kind;
  error.palette = DEFAULT_PALETTE;
  error.color = command.color;
  error.help_color = help_color_of(command);
  // Completion always adds a help flag, so the walk ends on one.
  const FlagSpec* help = command.flags().data();
  while (help->action != FlagAction::ShowHelp) ++help;
  Text form;
  append_flag_display_form(form, *help);
  error.help_flag = std::move(form);
  return error;
}

StyledText usage_line_for(const CommandSpec& command, const FlagSpec* used) {
  if (used == nullptr) return render_usage_line(command, {});
  const std::string_view ids[] = {used->id};
  return render_usage_line(command, ids);
}

ParseOutcome act_on(const CommandSpec& command, const FlagSpec& flag, bool long_requested) {
  switch (flag.action) {
    case FlagAction::ShowHelp: {
      UsageError error = new_error(command, UsageErrorKind::HelpRequested);
      error.message = render_help_page(command, long_requested);
      return ParseOutcome::failure(std::move(error));
    }
    case FlagAction::ShowVersion:
    default: {  // -Wswitch-enum still names an action left out
      UsageError error = new_error(command, UsageErrorKind::VersionRequested);
      error.message = render_version_line(command);
      return ParseOutcome::failure(std::move(error));
    }
  }
}

// Typed items are kept as the report shows them: only what the escape
// filter keeps, so no typed sequence ever reaches a terminal. The filtering
// is done here, in the item's own buffer, as the item is made.
ParseOutcome unexpected_argument(const CommandSpec& command, Text shown, const FlagSpec* used,
                                 std::optional<Text> suggestion) {
  UsageError error = new_error(command, UsageErrorKind::UnexpectedArgument);
  filter_typed(shown);
  error.details.invalid_arg = std::move(shown);
  error.details.suggested_flag = std::move(suggestion);
  error.details.usage_line = usage_line_for(command, used);
  return ParseOutcome::failure(std::move(error));
}

ParseOutcome plain_token(const CommandSpec& command, std::string_view argument) {
  return unexpected_argument(command, lossy_text(argument), nullptr, std::nullopt);
}

// `shown` is the flag as the report shows it: "--" and the typed name.
ParseOutcome unmatched_long_flag(const CommandSpec& command, Text shown) {
  std::string_view candidates[CommandSpec::MAX_FLAGS];
  std::size_t count = 0;
  for (const FlagSpec& flag : command.flags()) {
    if (flag.long_name) candidates[count++] = *flag.long_name;
  }
  const std::string_view typed = without_prefix(shown.view(), SEPARATOR.size());
  const FlagSpec* suggested = nullptr;
  std::optional<Text> suggestion;
  if (const auto name = suggest_similar_flag(typed, {candidates, count})) {
    suggested = command.find_long(*name);
    suggestion = Text(SEPARATOR);
    suggestion->append(*name);
  }
  return unexpected_argument(command, std::move(shown), suggested, std::move(suggestion));
}

ParseOutcome long_flag(const CommandSpec& command, std::string_view body) {
  const std::size_t equals = body.find('=');
  // Not substr: see without_prefix.
  const std::string_view name(body.data(), equals == std::string_view::npos ? body.size() : equals);
  std::optional<std::string_view> value;
  if (equals != std::string_view::npos) value = without_prefix(body, equals + 1);

  if (!is_valid_utf8(name)) {
    return unmatched_long_flag(command, prefixed_lossy_text(SEPARATOR, name));
  }
  const FlagSpec* flag = command.find_long(name);
  if (flag == nullptr) {
    Text shown(SEPARATOR);
    shown.append(name);
    return unmatched_long_flag(command, std::move(shown));
  }
  if (value && !flag->takes_value) {
    UsageError error = new_error(command, UsageErrorKind::UnexpectedValue);
    Text form;
    append_flag_display_form(form, *flag);
    error.details.invalid_arg = std::move(form);
    Text shown_value = lossy_text(*value);
    filter_typed(shown_value);
    error.details.invalid_value = std::move(shown_value);
    error.details.usage_line = usage_line_for(command, flag);
    return ParseOutcome::failure(std::move(error));
  }
  return act_on(command, *flag, /*long_requested=*/true);
}

// Every letter either is a flag, which ends interpretation with its request,
// or is not, which ends it with an error: only the first one is ever looked at.
ParseOutcome short_cluster(const CommandSpec& command, std::string_view letters) {
  std::size_t bad = 0;
  const std::size_t decodable = valid_utf8_prefix(letters, &bad);
  if (decodable > 0) {
    std::size_t length = 0;
    const char32_t letter = decode_first_code_point(letters, &length);
    if (const FlagSpec* flag = command.find_short(letter)) {
      return act_on(command, *flag, /*long_requested=*/false);
    }
    Text shown("-");
    append_code_point(shown, letter);
    return unexpected_argument(command, std::move(shown), nullptr, std::nullopt);
  }
  return unexpected_argument(command, prefixed_lossy_text("-", letters), nullptr, std::nullopt);
}

}  // namespace

ParseOutcome interpret_arguments(CommandSpec& command, ArgumentList args, std::size_t start) {
  command.complete();
  bool after_separator = false;
  for (std::size_t position = start; position < args.size(); ++position) {
    const std::string_view argument = args[position];
    if (after_separator) return plain_token(command, argument);
    if (argument == SEPARATOR) {
      after_separator = true;
      continue;
    }
    if (begins_with(argument, SEPARATOR)) {
      return long_flag(command, without_prefix(argument, SEPARATOR.size()));
    }
    if (argument.size() >= 2 && argument[0] == '-') {
      return short_cluster(command, without_prefix(argument, 1));
    }
    return plain_token(command, argument);
  }
  return ParseOutcome::success();
}

}  // namespace bw
