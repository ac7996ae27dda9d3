// SPDX-License-Identifier: MIT
// ProgramError: the one failure value that reaches main. It owns exactly one
// underlying failure, either a UsageError (which leaves through the usage-error
// exit path) or a general failure with a message (which main reports as one
// "error: " line with status 1). Only the outermost message is ever shown.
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
