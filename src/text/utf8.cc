// SPDX-License-Identifier: MIT
#include "text/utf8.h"

namespace bw {

std::size_t valid_utf8_prefix(std::string_view bytes, std::size_t* bad_length) {
  std::size_t good = 0;
  while (good < bytes.size()) {
    const Utf8Sequence sequence =
        front_utf8_sequence(std::string_view(bytes.data() + good, bytes.size() - good));
    // For "a\xE2\x82", good reaches 1, then the cut-short sequence has length 2: the result is 1
    // with *bad_length 2.
    if (!sequence.well_formed) {
      *bad_length = sequence.length;
      return good;
    }
    good += sequence.length;
  }
  *bad_length = 0;
  return good;
}

}  // namespace bw
