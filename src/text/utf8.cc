// SPDX-License-Identifier: MIT
#include "text/utf8.h"

#include <cstring>

namespace bw {

std::size_t valid_utf8_prefix(std::string_view bytes, std::size_t* bad_length) {
  std::size_t good = 0;
  while (good < bytes.size()) {
    // ASCII is a character alone, as the decoder would say without being set
    // up: 255 thousand instructions instead of 399 thousand for the two
    // passes over a 16 KiB argument of the start-up benchmark.
    if (static_cast<unsigned char>(bytes[good]) < 0x80) {
      ++good;
      continue;
    }
    const Utf8Sequence sequence =
        front_utf8_sequence(std::string_view(bytes.data() + good, bytes.size() - good));
    if (!sequence.well_formed) {
      *bad_length = sequence.length;
      return good;
    }
    good += sequence.length;
  }
  *bad_length = 0;
  return good;
}

std::size_t lossy_utf8_size(std::string_view bytes) {
  std::size_t size = 0;
  for (;;) {
    std::size_t bad = 0;
    const std::size_t good = valid_utf8_prefix(bytes, &bad);
    if (bad == 0) return size + good;
    size += good + REPLACEMENT_CHARACTER.size();
    bytes.remove_prefix(good + bad);
  }
}

std::size_t write_lossy_utf8(std::string_view bytes, char* out) {
  char* const begin = out;
  for (;;) {
    std::size_t bad = 0;
    const std::size_t good = valid_utf8_prefix(bytes, &bad);
    if (good != 0) std::memcpy(out, bytes.data(), good);
    out += good;
    if (bad == 0) return static_cast<std::size_t>(out - begin);
    std::memcpy(out, REPLACEMENT_CHARACTER.data(), REPLACEMENT_CHARACTER.size());
    out += REPLACEMENT_CHARACTER.size();
    bytes.remove_prefix(good + bad);
  }
}

}  // namespace bw
