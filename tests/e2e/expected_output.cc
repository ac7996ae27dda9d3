// SPDX-License-Identifier: MIT
#include "expected_output.h"

namespace e2e {
namespace {

std::string usage_line(std::string_view usage_name, std::string_view flag) {
  std::string line = "Usage: " + std::string(usage_name);
  if (!flag.empty()) line += " " + std::string(flag);
  return line;
}

std::string closing(std::string_view usage_name, std::string_view flag) {
  return "\n\n" + usage_line(usage_name, flag) + "\n\nFor more information, try '--help'.\n";
}

}  // namespace

std::string help_page(std::string_view usage_name) {
  constexpr std::string_view OWN_USAGE = "Usage: brimwhistle\n";
  std::string page(HELP_PAGE);
  const std::size_t at = page.find(OWN_USAGE);
  page.replace(at, OWN_USAGE.size(), usage_line(usage_name, "") + "\n");
  return page;
}

std::string unexpected_argument_report(std::string_view token, std::string_view suggested,
                                       std::string_view usage_name) {
  std::string report = "error: unexpected argument '" + std::string(token) + "' found";
  if (!suggested.empty()) {
    report += "\n\n  tip: a similar argument exists: '" + std::string(suggested) + "'";
  }
  return report + closing(usage_name, suggested);
}

std::string unexpected_value_report(std::string_view flag, std::string_view value,
                                    std::string_view usage_name) {
  return "error: unexpected value '" + std::string(value) + "' for '" + std::string(flag) +
         "' found; no more were expected" + closing(usage_name, flag);
}

}  // namespace e2e
