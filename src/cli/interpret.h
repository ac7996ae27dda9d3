// SPDX-License-Identifier: MIT
// Interpretation of the argument vector against the command definition.
// interpret_arguments completes the CommandSpec, walks the arguments and
// returns one ParseOutcome: success, or the first UsageError met. Help and
// version requests are UsageErrors too, carrying their rendered text. A
// UsageError owns everything its output needs and never refers back to the
// CommandSpec, which may be released as soon as interpretation returns.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "cli/command_spec.h"
#include "cli/usage_error.h"

namespace bw {

// The process arguments as raw bytes, exactly as the operating system passed
// them. A view: the caller keeps the vector alive while it is used.
class ArgumentList {
 public:
  constexpr ArgumentList() = default;
  // REQUIRES: `values` holds `count` strings (main's argc and argv do).
  constexpr ArgumentList(std::size_t count, const char* const* values)
      : count_(count), values_(values) {}

  [[nodiscard]] std::size_t size() const { return count_; }
  [[nodiscard]] std::string_view operator[](std::size_t i) const { return values_[i]; }
  // Element 0, the program path; empty when the vector is.
  [[nodiscard]] std::string_view program_path() const {
    return count_ > 0 ? values_[0] : std::string_view();
  }

 private:
  std::size_t count_ = 0;
  const char* const* values_ = nullptr;
};

// Success, or one UsageError. Success carries nothing: no flag of the command
// leaves work for the caller once interpretation is over.
class [[nodiscard]] ParseOutcome {
 public:
  static ParseOutcome success() { return ParseOutcome(); }
  // A failure whose UsageError starts out default, to be filled in place
  // through error(): a UsageError holds its texts inline, so one made apart
  // and moved in costs its size again in stack.
  static ParseOutcome failure() {
    ParseOutcome outcome;
    outcome.error_.emplace();
    return outcome;
  }

  [[nodiscard]] bool is_success() const { return !error_.has_value(); }
  // REQUIRES: !is_success().
  [[nodiscard]] UsageError& error() { return *error_; }
  [[nodiscard]] const UsageError& error() const { return *error_; }

 private:
  ParseOutcome() = default;
  std::optional<UsageError> error_;
};

// Completes `command`, then interprets args[start..]. Never fails otherwise: every
// result is a value. A long flag given a value ("--name=value") is an
// UnexpectedValue unless the flag takes one. A report's closing line names the
// first flag that shows help.
ParseOutcome interpret_arguments(CommandSpec& command, ArgumentList args, std::size_t start);

}  // namespace bw
