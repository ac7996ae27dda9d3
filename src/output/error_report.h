// SPDX-License-Identifier: MIT
// The usage-error report: the "error:" line, an optional suggestion line, the
// usage line the error carries, and a pointer to the help flag. Composed from
// the UsageError alone. Its typed token or value already holds only what the
// escape filter keeps (output/typed_text.h), so it never drives the terminal.
#pragma once

#include "cli/usage_error.h"
#include "output/styled_text.h"

namespace bw {

// Returns the report for an error of kind UnexpectedArgument or
// UnexpectedValue. Cannot fail. The error is handed over: the report takes
// over the buffer of its typed item (the value of an UnexpectedValue error,
// else the argument) and leaves that item empty, so a caller that needs the
// error afterwards passes a copy (`UsageError(error)`).
[[nodiscard]] StyledText render_error_report(UsageError&& error);

// Returns what is printed for `error`: the help page or version line it
// carries, or else its report. Takes the error over as render_error_report
// does.
[[nodiscard]] StyledText usage_error_text(UsageError&& error);

}  // namespace bw
