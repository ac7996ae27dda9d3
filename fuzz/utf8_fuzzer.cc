// SPDX-License-Identifier: MIT
// Lossy UTF-8 conversion on arbitrary bytes: the result is valid UTF-8, equal
// to the input when the input is valid, and has exactly the U+FFFD of the
// plain decoder in exactly its places (the whole output is compared). The
// well-formed prefix and the validity test agree with the plain decoder too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "reference_utf8.h"
#include "text/buffer.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const bool valid = fuzz::is_valid_utf8(input);

  // A small inline part, so that long results also leave it for the heap.
  bw::InlineBuffer<8> converted;
  bw::append_lossy_utf8(converted, input);
  FUZZ_CHECK(fuzz::is_valid_utf8(converted.view()));
  FUZZ_SAME_BYTES(converted.view(), fuzz::lossy_utf8(input), "fuzz/reference_utf8.cc");
  if (valid) FUZZ_SAME_BYTES(converted.view(), input, "fuzz/utf8_fuzzer.cc (the input)");

  FUZZ_CHECK(bw::is_valid_utf8(input) == valid);
  std::size_t bad = 0;
  const std::size_t good = bw::valid_utf8_prefix(input, &bad);
  std::size_t expected_good = 0;
  std::size_t expected_bad = 0;
  for (std::string_view rest = input; !rest.empty();) {
    const fuzz::DecodedPrefix front = fuzz::decode_front(rest);
    if (!front.valid) {
      expected_bad = front.length;
      break;
    }
    expected_good += front.length;
    rest.remove_prefix(front.length);
  }
  FUZZ_CHECK(good == expected_good);
  FUZZ_CHECK(bad == expected_bad);
  return 0;
}
