// SPDX-License-Identifier: MIT
// The tests' one comparison of bytes. EXPECT_SAME_BYTES(actual, expected)
// passes when both are the same bytes; on a difference it names the file
// that holds the program's expected texts and shows both sides spelled out,
// with their sizes and where they first differ (bw::byte_difference, which
// the fuzzers use too). Where the expected bytes come from elsewhere, say a
// reference model or the README, EXPECT_PRED_FORMAT2(
// e2e::same_bytes_as("its file"), actual, expected) names that instead. An
// optional text that is absent differs from every text.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "e2e/expected_facts.h"
#include "shown_bytes.h"

namespace e2e {

class same_bytes_as {
 public:
  explicit same_bytes_as(std::string expected_source)
      : expected_source_(std::move(expected_source)) {}

  template <typename Actual, typename Expected>
  ::testing::AssertionResult operator()(const char* actual_expression,
                                        const char* expected_expression, const Actual& actual,
                                        const Expected& expected) const {
    return compare(actual_expression, expected_expression, text_of(actual), text_of(expected));
  }

 private:
  using MaybeText = std::optional<std::string_view>;

  static MaybeText text_of(const MaybeText& text) { return text; }
  template <typename Text>
  requires std::is_convertible_v<const Text&, std::string_view>
  static MaybeText text_of(const Text& text) { return std::string_view(text); }

  static std::string described(const MaybeText& text) {
    if (!text) return "absent";
    return std::to_string(text->size()) + " bytes: \"" + bw::shown(*text) + "\"";
  }

  ::testing::AssertionResult compare(const char* actual_expression, const char* expected_expression,
                                     const MaybeText& actual, const MaybeText& expected) const {
    if (actual && expected) {
      const std::string difference = bw::byte_difference(*actual, *expected, expected_source_);
      if (difference.empty()) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure()
             << actual_expression << " differs from " << expected_expression << "; " << difference;
    }
    if (!actual && !expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual_expression << " differs from " << expected_expression
           << "; expected bytes: " << expected_source_ << "\n  actual,   " << described(actual)
           << "\n  expected, " << described(expected);
  }

  std::string expected_source_;
};

// For EXPECT_PRED_FORMAT2(e2e::same_bytes, actual, expected): the expected
// bytes are the program's texts or a case of the test that compares.
template <typename Actual, typename Expected>
::testing::AssertionResult same_bytes(const char* actual_expression,
                                      const char* expected_expression, const Actual& actual,
                                      const Expected& expected) {
  return same_bytes_as(std::string(EXPECTED_FILE) +
                       " for the program's texts, else the test's case")(
      actual_expression, expected_expression, actual, expected);
}

}  // namespace e2e

#define EXPECT_SAME_BYTES(actual, expected) EXPECT_PRED_FORMAT2(::e2e::same_bytes, actual, expected)
#define ASSERT_SAME_BYTES(actual, expected) ASSERT_PRED_FORMAT2(::e2e::same_bytes, actual, expected)
