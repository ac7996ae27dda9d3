// SPDX-License-Identifier: MIT
#include "output/error_report.h"

namespace bw {
namespace {

std::string_view item(const std::optional<Text>& text) {
  return text ? text->view() : std::string_view();
}

// The most a report adds to its items with the default palette (the
// unexpected-value line, the tip and their sequences): the buffer is sized
// once, and a report of short items stays inside the text's own bytes.
constexpr std::size_t REPORT_FRAME_SIZE = 192;

}  // namespace

StyledText render_error_report(const UsageError& error) {
  const StylePalette& palette = error.palette;
  const ErrorContext& details = error.details;
  StyledText report;
  report.reserve(REPORT_FRAME_SIZE + item(details.invalid_arg).size() +
                 item(details.invalid_value).size() + item(details.suggested_flag).size() +
                 (details.usage_line ? details.usage_line->bytes().size() : 0) +
                 item(error.help_flag).size());

  report.append_styled(palette, StyleRole::error, "error:");
  report.append_plain(" ");
  if (error.kind == UsageErrorKind::UnexpectedValue) {
    report.append_plain("unexpected value '");
    report.append_styled(palette, StyleRole::invalid, item(details.invalid_value));
    report.append_plain("' for '");
    report.append_styled(palette, StyleRole::literal, item(details.invalid_arg));
    report.append_plain("' found; no more were expected");
  } else {
    report.append_plain("unexpected argument '");
    report.append_styled(palette, StyleRole::invalid, item(details.invalid_arg));
    report.append_plain("' found");
  }

  if (details.suggested_flag) {
    report.append_plain("\n\n  ");
    report.append_styled(palette, StyleRole::valid, "tip:");
    report.append_plain(" a similar argument exists: '");
    report.append_styled(palette, StyleRole::valid, details.suggested_flag->view());
    report.append_plain("'");
  }

  if (details.usage_line) {
    report.append_plain("\n\n");
    report.append_text(*details.usage_line);
  }

  report.append_plain("\n\nFor more information, try '");
  report.append_styled(palette, StyleRole::literal, item(error.help_flag));
  report.append_plain("'.\n");
  return report;
}

StyledText usage_error_text(const UsageError& error) {
  if (error.message) return *error.message;
  return render_error_report(error);
}

}  // namespace bw
