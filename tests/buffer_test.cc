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

// Assigning, by copy or by move, into an empty, an inline or a grown buffer
// leaves exactly the source's bytes, and the target then grows as any buffer
// of that size would: appending past the inline bytes moves it to the heap.
// A moved-from source is empty and usable.
TEST(InlineBuffer, AssignmentReplacesTheTargetWhateverItHeld) {
  const std::string grown_bytes(TEXT_INLINE_SIZE + 52, 'g');
  const std::string appended(TEXT_INLINE_SIZE + 32, 'z');
  const struct {
    const char* name;
    std::string bytes;
  } BUFFERS[] = {{"empty", ""}, {"inline", "abc"}, {"grown", grown_bytes}};
  for (const auto& target : BUFFERS) {
    for (const auto& source : BUFFERS) {
      for (const bool by_move : {false, true}) {
        SCOPED_TRACE(std::string(by_move ? "move" : "copy") + " a buffer " + source.name +
                     " into one " + target.name);
        Text to(target.bytes);
        Text from(source.bytes);
        if (by_move) {
          to = std::move(from);
          EXPECT_TRUE(from.empty());  // NOLINT(bugprone-use-after-move): the state it is left in
          from.append("q");
          EXPECT_SAME_BYTES(from.view(), "q");
        } else {
          to = from;
          EXPECT_SAME_BYTES(from.view(), source.bytes);
        }
        EXPECT_SAME_BYTES(to.view(), source.bytes);
        to.append(appended);
        EXPECT_SAME_BYTES(to.view(), source.bytes + appended);
        EXPECT_FALSE(is_inside(to));
      }
    }
  }
}

// A buffer moved from, by construction or by assignment, is an empty inline
// buffer again: refilled to the size of the heap block it handed over, or to
// its inline bytes, it holds every byte and moves to the heap only past them.
TEST(InlineBuffer, MovedFromBufferRefillsLikeANewOne) {
  const std::string grown(TEXT_INLINE_SIZE + 52, 'g');  // a heap block of exactly this size
  for (const bool by_assignment : {false, true}) {
    for (const std::size_t refill : {TEXT_INLINE_SIZE, grown.size()}) {
      SCOPED_TRACE(std::string(by_assignment ? "move-assigned" : "move-constructed") +
                   " from, refilled with " + std::to_string(refill) + " bytes");
      Text from(grown);
      Text to;
      if (by_assignment) {
        to = std::move(from);
      } else {
        Text constructed(std::move(from));
        to = constructed;
      }
      const std::string bytes(refill, 'r');
      from.append(bytes);  // NOLINT(bugprone-use-after-move): the state it is left in
      EXPECT_SAME_BYTES(from.view(), bytes);
      EXPECT_EQ(is_inside(from), refill <= TEXT_INLINE_SIZE);
      EXPECT_SAME_BYTES(to.view(), grown);
    }
  }
}

}  // namespace
}  // namespace bw
