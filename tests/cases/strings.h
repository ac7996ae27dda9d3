// SPDX-License-Identifier: MIT
// A short constant list of byte strings for the shared case tables: the
// arguments after the program path, or the variables of an environment
// ("NAME=value"). Up to three; the empty list and a list holding one empty
// string differ.
#pragma once

#include <cstddef>
#include <string_view>

namespace cases {

class Strings {
 public:
  constexpr Strings() = default;
  constexpr Strings(std::string_view a) : count_(1), items_{a, {}, {}} {}
  constexpr Strings(std::string_view a, std::string_view b) : count_(2), items_{a, b, {}} {}
  constexpr Strings(std::string_view a, std::string_view b, std::string_view c)
      : count_(3), items_{a, b, c} {}

  constexpr const std::string_view* begin() const { return items_; }
  constexpr const std::string_view* end() const { return items_ + count_; }
  constexpr std::size_t size() const { return count_; }

 private:
  std::size_t count_ = 0;
  std::string_view items_[3] = {};
};

}  // namespace cases
