// SPDX-License-Identifier: MIT
// Writing styled text to standard output or standard error. With colour on,
// the text goes out unchanged; with colour off, the runs the escape filter
// keeps, joined in the text's own buffer. Either way it is one write-all (one
// write(2) unless the kernel takes less). Nothing stays buffered after a call
// returns. A failure is returned as a value; bytes already written stay
// written. Each stream has its lock, the shape of a writer that later
// commands with threads can share; today one thread writes.
#pragma once

#include <cstdint>
#include <string_view>

#include "output/color.h"
#include "output/styled_text.h"

namespace bw {

enum class Stream : std::uint8_t { Stdout = 1, Stderr = 2 };

// The errno of the first failed write, or 0 when everything was written.
struct [[nodiscard]] WriteResult {
  int error = 0;
  [[nodiscard]] bool ok() const { return error == 0; }
};

// Writes every byte of `bytes` to `fd`, continuing short and interrupted
// writes; on a full non-blocking descriptor it waits (a blocking poll) until
// there is room. A write that takes nothing ends it with EIO.
WriteResult write_all(int fd, std::string_view bytes);

// Writes `text` to `stream`, coloured or not as `mode` resolves for that very
// stream at this moment. Holds the stream's lock for the whole text. Takes
// the text by value, since colour off filters it in place: pass a text that
// is not needed afterwards as an rvalue to save the copy.
WriteResult write_styled_text(Stream stream, ColorMode mode, StyledText text);

}  // namespace bw
