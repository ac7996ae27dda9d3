// SPDX-License-Identifier: MIT
// ProgramError: the failure of a run outside interpretation, reported by
// report_general_failure() as one "error: " line with status 1 (today only a
// help page or version line that could not be written). It owns exactly one
// underlying failure, a UsageError or a general failure with a message. The
// shape every failure of a command takes, kept for later commands; only the
// outermost message is ever shown.
#pragma once

#include <string_view>
#include <utility>
#include <variant>

#include "cli/usage_error.h"
#include "text/buffer.h"

namespace bw {

class ProgramError {
 public:
  explicit ProgramError(UsageError&& error) : failure_(std::move(error)) {}
  explicit ProgramError(std::string_view message) : failure_(Text(message)) {}

  // Returns the usage error this failure is, or nullptr when it is another
  // kind of failure.
  [[nodiscard]] const UsageError* usage_error() const { return std::get_if<UsageError>(&failure_); }
  [[nodiscard]] UsageError* usage_error() { return std::get_if<UsageError>(&failure_); }

  // Returns the failure's own message, without the messages of its causes:
  // for a usage error, its text (help page, version line or report) without
  // escape sequences.
  [[nodiscard]] Text message() const;

 private:
  std::variant<UsageError, Text> failure_;
};

}  // namespace bw
