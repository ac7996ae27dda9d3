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

// A failure outcome whose error holds the fields every usage error copies
// from the command when it is made; the caller sets its kind and adds the
// rest in place. Every function that makes an outcome returns one named
// outcome, so it is built where the caller keeps it (main keeps it out of the
// stack) and never copied: the copies made and moved on each frame were most
// of a run's stack.
ParseOutcome new_failure(const CommandSpec& command) {
  ParseOutcome outcome = ParseOutcome::failure();
  UsageError& error = outcome.error();
  error.color = command.color;
  error.help_color = help_color_of(command);
  // Completion always adds a help flag, so the walk ends on one.
  const FlagSpec* help = command.flags().data();
  while (help->action != FlagAction::ShowHelp) ++help;
  error.help_flag.emplace();
  append_flag_display_form(*error.help_flag, *help);
  return outcome;
}

// Sets `slot` to what `render` returns, made in the slot itself: through
// the conversion, g++ and clang++ construct the result in place, where
// assigning it would first make it on this frame (a StyledText holds its
// first 320 bytes inline). A compiler that does not elide it moves it.
template <class T, class Render>
void render_into(std::optional<T>& slot, Render render) {
  struct Rendered {
    Render& render;
    // NOLINTNEXTLINE(google-explicit-constructor): the conversion is the point
    operator T() const { return render(); }
  };
  slot.emplace(Rendered{render});
}

StyledText usage_line_for(const CommandSpec& command, const FlagSpec* used) {
  if (used == nullptr) return render_usage_line(command, {});
  const FlagSpec* const used_flags[] = {used};
  return render_usage_line(command, used_flags);
}

ParseOutcome act_on(const CommandSpec& command, const FlagSpec& flag, bool long_requested) {
  ParseOutcome outcome = new_failure(command);
  UsageError& error = outcome.error();
  switch (flag.action) {
    case FlagAction::ShowHelp:
      error.kind = UsageErrorKind::HelpRequested;
      render_into(error.message, [&] { return render_help_page(command, long_requested); });
      break;
    case FlagAction::ShowVersion:
    default:  // -Wswitch-enum still names an action left out
      error.kind = UsageErrorKind::VersionRequested;
      render_into(error.message, [&] { return render_version_line(command); });
      break;
  }
  return outcome;
}

// Typed items are kept as the report shows them: only what the escape
// filter keeps, so no typed sequence ever reaches a terminal. The filtering
// is done here, in the item's own buffer, as the item is made.
// The items are taken by reference and moved in: copies made for parameters
// would add to the frames under the similarity scoring.
ParseOutcome unexpected_argument(const CommandSpec& command, Text&& shown, const FlagSpec* used,
                                 std::optional<Text>&& suggestion) {
  ParseOutcome outcome = new_failure(command);
  UsageError& error = outcome.error();
  error.kind = UsageErrorKind::UnexpectedArgument;
  filter_typed(shown);
  error.details.invalid_arg = std::move(shown);
  error.details.suggested_flag = std::move(suggestion);
  render_into(error.details.usage_line, [&] { return usage_line_for(command, used); });
  return outcome;
}

// A value given to a flag that takes none. Not inlined: its texts would
// stay on long_flag's frame below every help and version request.
[[gnu::noinline]] ParseOutcome unexpected_value(const CommandSpec& command, const FlagSpec& flag,
                                                std::string_view value) {
  ParseOutcome outcome = new_failure(command);
  UsageError& error = outcome.error();
  error.kind = UsageErrorKind::UnexpectedValue;
  error.details.invalid_arg.emplace();
  append_flag_display_form(*error.details.invalid_arg, flag);
  error.details.invalid_value = lossy_text(value);
  filter_typed(*error.details.invalid_value);
  render_into(error.details.usage_line, [&] { return usage_line_for(command, &flag); });
  return outcome;
}

ParseOutcome plain_token(const CommandSpec& command, std::string_view argument) {
  return unexpected_argument(command, lossy_text(argument), nullptr, std::nullopt);
}

// A long flag whose name matches none. The report shows it as "--" and the
// typed name (its lossy conversion when that is not valid UTF-8). Not
// inlined: its texts would stay on long_flag's frame below every help and
// version request.
[[gnu::noinline]] ParseOutcome unmatched_long_flag(const CommandSpec& command,
                                                   std::string_view name, bool valid_utf8) {
  Text shown(SEPARATOR);
  if (valid_utf8) {
    shown.append(name);
  } else {
    append_lossy_utf8(shown, name);
  }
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
  const std::string_view name(body.data(), equals == std::string_view::npos ? body.size() : equals);
  std::optional<std::string_view> value;
  if (equals != std::string_view::npos) value = without_prefix(body, equals + 1);

  const bool valid_utf8 = is_valid_utf8(name);
  const FlagSpec* flag = valid_utf8 ? command.find_long(name) : nullptr;
  if (flag == nullptr) return unmatched_long_flag(command, name, valid_utf8);
  if (value && !flag->takes_value) return unexpected_value(command, *flag, *value);
  return act_on(command, *flag, /*long_requested=*/true);
}

// A short cluster whose first letter is no flag. The report shows "-" and
// that letter, or "-" and the lossy conversion of the whole cluster when it
// does not begin with valid UTF-8 (no `letter`). Not inlined, for the reason
// unmatched_long_flag is not.
[[gnu::noinline]] ParseOutcome unmatched_short_flag(const CommandSpec& command,
                                                    std::string_view letters,
                                                    std::optional<char32_t> letter) {
  Text shown("-");
  if (letter) {
    append_code_point(shown, *letter);
  } else {
    append_lossy_utf8(shown, letters);
  }
  return unexpected_argument(command, std::move(shown), nullptr, std::nullopt);
}

// Every letter either is a flag, which ends interpretation with its request,
// or is not, which ends it with an error: only the first one is ever looked at.
ParseOutcome short_cluster(const CommandSpec& command, std::string_view letters) {
  const Utf8Sequence first = front_utf8_sequence(letters);
  if (!first.well_formed) return unmatched_short_flag(command, letters, std::nullopt);
  if (const FlagSpec* flag = command.find_short(first.value)) {
    return act_on(command, *flag, /*long_requested=*/false);
  }
  return unmatched_short_flag(command, letters, first.value);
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
