// SPDX-License-Identifier: MIT
// The usage-error report: the "error:" line, an optional suggestion line, the
// usage line the error carries, and a pointer to the help flag. Composed from
// the UsageError alone, which it only reads. Its typed token or value already
// holds only what the escape filter keeps (output/typed_text.h), so it never
// drives the terminal.
#pragma once

#include "cli/usage_error.h"
#include "output/styled_text.h"

namespace bw {

// Returns the report for an error of kind UnexpectedArgument or
// UnexpectedValue; any other kind (a request without its text) is reported
// as an unexpected argument. Items that are absent read as empty, and
// without a usage line the report has none. Cannot fail.
[[nodiscard]] StyledText render_error_report(const UsageError& error);

}  // namespace bw
