// SPDX-License-Identifier: MIT
#include "output/error_report.h"

namespace bw {
namespace {

// The view points into `text`, which must outlive it. An absent item becomes empty, leaving the
// quotes around it in place.
std::string_view item(const std::optional<Text>& text) {
  return text ? text->view() : std::string_view();
}

}  // namespace

StyledText render_error_report(const UsageError& error) {
  const StylePalette& palette = error.palette;
  const ErrorContext& details = error.details;
  StyledText report;
  report.append_styled(palette, StyleRole::Error, "error:");
  // The two kinds use invalid_arg differently: here it is the flag that was recognised, shown as
  // Literal, and the value is the Invalid part; in the other branch it is the rejected token
  // itself.
  if (error.kind == UsageErrorKind::UnexpectedValue) {
    report.append_plain(" unexpected value '");
    report.append_styled(palette, StyleRole::Invalid, item(details.invalid_value));
    report.append_plain("' for '");
    report.append_styled(palette, StyleRole::Literal, item(details.invalid_arg));
    report.append_plain("' found; no more were expected");
  } else {
    report.append_plain(" unexpected argument '");
    report.append_styled(palette, StyleRole::Invalid, item(details.invalid_arg));
    report.append_plain("' found");
  }

  // Each optional part brings its own leading blank line, so leaving one out leaves no gap:
  // without a tip or usage line, the closing line follows the error after a single blank line.
  if (details.suggested_flag) {
    report.append_plain("\n\n  ");
    report.append_styled(palette, StyleRole::Valid, "tip:");
    report.append_plain(" a similar argument exists: '");
    report.append_styled(palette, StyleRole::Valid, details.suggested_flag->view());
    report.append_plain("'");
  }

  if (details.usage_line) {
    report.append_plain("\n\n");
    report.append_text(*details.usage_line);
  }

  // The closing line is added whatever the kind, and its newline is the one that ends the report.
  report.append_plain("\n\nFor more information, try '");
  report.append_styled(palette, StyleRole::Literal, item(error.help_flag));
  report.append_plain("'.\n");
  return report;
}

}  // namespace bw
