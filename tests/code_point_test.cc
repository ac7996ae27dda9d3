// SPDX-License-Identifier: MIT
#include "text/code_point.h"

#include <gtest/gtest.h>

#include "cases/encoding_boundaries.h"
#include "same_bytes.h"
#include "shown_bytes.h"

#include <cstddef>
#include <string>

namespace bw {
namespace {

// Each character on an encoding boundary is written with exactly its bytes
// and read back from them, also when more text follows.
TEST(CodePoint, EncodesAndDecodesEachBoundaryCharacter) {
  for (const cases::EncodedCharacter& c : cases::BOUNDARY_CHARACTERS) {
    SCOPED_TRACE("\"" + shown(c.bytes) + "\"");
    InlineBuffer<4> encoded;
    append_code_point(encoded, c.value);
    EXPECT_SAME_BYTES(encoded.view(), c.bytes);

    const std::string followed = std::string(c.bytes) + "\xC3\xA9";
    std::size_t length = 99;
    EXPECT_EQ(static_cast<unsigned long>(decode_first_code_point(followed, &length)),
              static_cast<unsigned long>(c.value));
    EXPECT_EQ(length, c.bytes.size());
  }
}

}  // namespace
}  // namespace bw
