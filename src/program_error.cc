// SPDX-License-Identifier: MIT
#include "program_error.h"

#include "output/error_report.h"

namespace bw {

Text ProgramError::message() const {
  if (const UsageError* error = usage_error()) return plain_text(usage_error_text(*error));
  return *std::get_if<Text>(&failure_);
}

}  // namespace bw
