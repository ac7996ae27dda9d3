// SPDX-License-Identifier: MIT
#include "program_error.h"

#include "output/error_report.h"

namespace bw {

Text ProgramError::message() const {
  if (const UsageError* error = usage_error()) {
    if (error->message) return plain_text(*error->message);
    return plain_text(render_error_report(*error));
  }
  // With no UsageError held, the variant holds a Text, so this pointer is not null when
  // dereferenced.
  return *std::get_if<Text>(&failure_);
}

}  // namespace bw
