// SPDX-License-Identifier: MIT
#include "reference_utf8.h"

namespace fuzz {
namespace {

constexpr char32_t MAX_SCALAR = 0x10FFFF;
constexpr char32_t SURROGATE_LOW = 0xD800;
constexpr char32_t SURROGATE_HIGH = 0xDFFF;

// True iff a character of `total` bytes whose first `have` bytes carry the
// bits `value` can still end as a scalar value that needs all `total` bytes.
bool can_complete(char32_t value, std::size_t have, std::size_t total, char32_t smallest) {
  // Each missing byte supplies six bits, so low to high spans every value still reachable. After
  // ED A0 the value is 0x360 with one byte missing, which gives 0xD800 to 0xD83F. With nothing
  // missing, low and high are both the value itself.
  const unsigned missing_bits = static_cast<unsigned>(6 * (total - have));
  const char32_t low = value << missing_bits;
  const char32_t high = low | ((char32_t{1} << missing_bits) - 1);
  if (high < smallest || low > MAX_SCALAR) return false;
  // Only a range wholly inside the surrogates is hopeless: ED alone spans 0xD000 to 0xDFFF and can
  // still end below 0xD800.
  return !(low >= SURROGATE_LOW && high <= SURROGATE_HIGH);
}

}  // namespace

DecodedPrefix decode_front(std::string_view bytes) {
  const unsigned lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {1, true, lead};
  std::size_t total = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    total = 2;
    value = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    total = 3;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    total = 4;
    value = lead & 0x07;
    smallest = 0x10000;
  } else {
    // A continuation byte (80 to BF) or F8 to FF cannot lead a character.
    return {1, false, 0};
  }
  // Drops C0 and C1, which reach at most 0x7F, and F5 to F7, which start at 0x140000 or above.
  if (!can_complete(value, 1, total, smallest)) return {1, false, 0};
  for (std::size_t have = 1; have < total; ++have) {
    if (have == bytes.size()) return {have, false, 0};
    const unsigned next = static_cast<unsigned char>(bytes[have]);
    const char32_t extended = (value << 6) | (next & 0x3F);
    if ((next & 0xC0) != 0x80 || !can_complete(extended, have + 1, total, smallest)) {
      // The breaking byte is left out of the length, so the caller decodes it afresh: E2 82 41
      // gives length 2, then 41 stands alone.
      return {have, false, 0};
    }
    value = extended;
  }
  return {total, true, value};
}

bool is_valid_utf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const DecodedPrefix front = decode_front(bytes);
    if (!front.valid) return false;
    // The length is at least 1, so the loop ends.
    bytes.remove_prefix(front.length);
  }
  return true;
}

std::string lossy_utf8(std::string_view bytes) {
  std::string out;
  while (!bytes.empty()) {
    const DecodedPrefix front = decode_front(bytes);
    if (front.valid) {
      out.append(bytes.substr(0, front.length));
    } else {
      out.append("\xEF\xBF\xBD");
    }
    bytes.remove_prefix(front.length);
  }
  return out;
}

std::u32string code_points(std::string_view valid) {
  std::u32string out;
  while (!valid.empty()) {
    const DecodedPrefix front = decode_front(valid);
    // An ill-formed front would add a 0 here, hence the need for valid input.
    out.push_back(front.value);
    valid.remove_prefix(front.length);
  }
  return out;
}

}  // namespace fuzz
