// SPDX-License-Identifier: MIT
#include "program_error.h"

#include "output/error_report.h"

namespace bw {

Text ProgramError::message() const {
  // The error stays as it is: its text is composed from a copy.
  if (const UsageError* error = usage_error()) {
    return plain_text(usage_error_text(UsageError(*error)));
  }
  return *std::get_if<Text>(&failure_);
}

}  // namespace bw
