// SPDX-License-Identifier: MIT
#include "text/buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "same_bytes.h"

namespace bw {
namespace {

bool is_inside(const Text& text) {
  const char* object = reinterpret_cast<const char*>(&text);
  return text.data() >= object && text.data() < object + sizeof(Text);
}

// The first TEXT_INLINE_SIZE bytes stay inside the object, up to and
// including a buffer filled exactly: a normal run's texts never allocate.
TEST(InlineBuffer, StaysInsideUntilItGrowsPastItsInlineBytes) {
  const struct {
    std::size_t size;
    bool inside;
  } CASES[] = {
      {TEXT_INLINE_SIZE - 1, true},
      {TEXT_INLINE_SIZE, true},
      {TEXT_INLINE_SIZE + 1, false},
  };
  for (const auto& c : CASES) {
    const std::string bytes(c.size, 'x');
    Text appended;
    appended.append(bytes);
    Text pushed;
    for (const char byte : bytes) pushed.push_back(byte);
    for (const Text* text : {&appended, &pushed}) {
      EXPECT_EQ(is_inside(*text), c.inside) << c.size << " bytes";
      EXPECT_SAME_BYTES(text->view(), bytes);
    }
  }
}

// Copies and moves, to another buffer or to the same one, keep the bytes,
// inline or on the heap.
TEST(InlineBuffer, CopyAndMoveKeepTheBytes) {
  for (const std::string& bytes : {std::string("short"), std::string(100, 'y')}) {
    SCOPED_TRACE(std::to_string(bytes.size()) + " bytes");
    Text text(bytes);
    Text copied(text);
    Text assigned;
    assigned = text;
    EXPECT_SAME_BYTES(copied.view(), bytes);
    EXPECT_SAME_BYTES(assigned.view(), bytes);
    Text& same = text;
    text = same;
    EXPECT_SAME_BYTES(text.view(), bytes);
    text = std::move(same);
    EXPECT_SAME_BYTES(text.view(), bytes);
    Text moved(std::move(copied));
    EXPECT_SAME_BYTES(moved.view(), bytes);
    Text move_assigned("other");
    move_assigned = std::move(moved);
    EXPECT_SAME_BYTES(move_assigned.view(), bytes);
  }
}

}  // namespace
}  // namespace bw
