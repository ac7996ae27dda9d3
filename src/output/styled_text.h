// SPDX-License-Identifier: MIT
// StyledText: UTF-8 text with the palette's escape sequences already embedded.
// A styled piece is stored as its role's start sequence, the piece, and the
// reset sequence; no list of runs is kept. Colour is decided only when the
// text is written, where the sequences are either kept or filtered out.
// Text from outside (typed tokens, the program name) is stored as the escape
// filter leaves it (output/typed_text.h). A StyledText owns its bytes; the
// first few hundred live inside the object.
#pragma once

#include <string_view>

#include "output/style.h"
#include "text/buffer.h"

namespace bw {

// Large enough for the coloured help page, so a normal run never allocates.
inline constexpr std::size_t STYLED_TEXT_INLINE_SIZE = 320;

class StyledText {
 public:
  // Appends `text` unchanged.
  void append_plain(std::string_view text) { bytes_.append(text); }
  // Appends the start sequence of the role's style in `palette`, `text`
  // unchanged, then the reset sequence.
  void append_styled(const StylePalette& palette, StyleRole role, std::string_view text);
  // Appends every byte of `other`, its embedded sequences included.
  void append_text(const StyledText& other) { bytes_.append(other.bytes()); }
  // Removes white space (as Unicode defines it) from the end of the text.
  void trim_end();
  // Removes every escape sequence and dropped control byte, in place: what
  // is left is what a stream with colour off shows.
  void make_plain();

  [[nodiscard]] std::string_view bytes() const { return bytes_.view(); }
  [[nodiscard]] bool empty() const { return bytes_.empty(); }

 private:
  InlineBuffer<STYLED_TEXT_INLINE_SIZE> bytes_;
};

// Returns the text with every escape sequence and dropped control byte
// removed: the runs the writer would write with colour off, joined.
[[nodiscard]] Text plain_text(const StyledText& text);

}  // namespace bw
