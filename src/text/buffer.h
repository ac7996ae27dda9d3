// SPDX-License-Identifier: MIT
// InlineBuffer<N>: a growable byte string that keeps its first N bytes inside
// the object and moves to the heap only when it grows past them, so the short
// texts of a normal run never allocate. It owns its bytes: copying copies
// them, moving hands over a heap block; assigning one to itself, either way,
// leaves it as it was.
// Running out of memory ends the process through out_of_memory().
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "text/out_of_memory.h"

namespace bw {

template <std::size_t N>
class InlineBuffer {
 public:
  InlineBuffer() = default;
  explicit InlineBuffer(std::string_view bytes) { append(bytes); }
  InlineBuffer(const InlineBuffer& other) { append(other.view()); }
  InlineBuffer(InlineBuffer&& other) noexcept { take(other); }
  InlineBuffer& operator=(const InlineBuffer& other) {
    if (this != &other) {
      size_ = 0;
      append(other.view());
    }
    return *this;
  }
  InlineBuffer& operator=(InlineBuffer&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  ~InlineBuffer() { release(); }

  void append(std::string_view bytes) {
    if (bytes.empty()) return;
    reserve(size_ + bytes.size());
    std::memcpy(data_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
  }
  void push_back(char byte) {
    reserve(size_ + 1);
    data_[size_++] = byte;
  }
  // Drops every byte from `size` on. REQUIRES: size <= this->size().
  void truncate(std::size_t size) { size_ = size; }
  void clear() { size_ = 0; }

  void reserve(std::size_t wanted) {
    if (wanted > capacity_) grow(wanted);
  }

  [[nodiscard]] std::string_view view() const { return {data_, size_}; }
  [[nodiscard]] const char* data() const { return data_; }
  [[nodiscard]] char* data() { return data_; }
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }

 private:
  // Out of line, among the cold code: the short texts of a normal run never
  // outgrow their inline bytes (docs/performance.md, "Fast paths").
  // Measured: --help executes 13 fewer cache lines of code, 204 not 217 (musl).
  [[gnu::cold, gnu::noinline]] void grow(std::size_t wanted) {
    std::size_t capacity = capacity_ * 2;
    if (capacity < wanted) capacity = wanted;
    char* grown =
        static_cast<char*>(is_inline() ? std::malloc(capacity) : std::realloc(data_, capacity));
    if (grown == nullptr) out_of_memory();
    if (is_inline()) std::memcpy(grown, inline_, size_);
    data_ = grown;
    capacity_ = capacity;
  }
  [[nodiscard]] bool is_inline() const { return data_ == inline_; }
  void release() {
    if (!is_inline()) std::free(data_);
    data_ = inline_;
    capacity_ = N;
    size_ = 0;
  }
  // REQUIRES: this buffer is inline and empty.
  void take(InlineBuffer& other) {
    if (other.is_inline()) {
      std::memcpy(inline_, other.inline_, other.size_);
    } else {
      data_ = other.data_;
      capacity_ = other.capacity_;
      other.data_ = other.inline_;
      other.capacity_ = N;
    }
    size_ = other.size_;
    other.size_ = 0;
  }

  char* data_ = inline_;
  std::size_t size_ = 0;
  std::size_t capacity_ = N;
  char inline_[N];
};

// An owned plain text: names, tokens typed by the user, values. Large enough
// for a flag's display form, so a normal run never allocates one.
inline constexpr std::size_t TEXT_INLINE_SIZE = 48;
using Text = InlineBuffer<TEXT_INLINE_SIZE>;

}  // namespace bw
