// SPDX-License-Identifier: MIT
// Text from the command line (an argument or value a report quotes, the
// program name taken from element 0) as the program's output holds it: only
// the bytes the escape filter keeps of that piece, filtered on its own from
// the filter's initial state, whatever colour is decided later. A coloured
// stream thus carries only the program's own sequences. With colour off the
// output is what filtering the whole text gives anyway, since every such
// piece is framed by style sequences that return the filter to its initial
// state.
#pragma once

#include <string_view>

#include "output/style.h"
#include "output/styled_text.h"
#include "text/buffer.h"

namespace bw {

// Removes from `typed`, in place, every byte the escape filter drops of it.
void filter_typed(Text& typed);

// Appends what the escape filter keeps of `typed`, in the role's style of
// `palette` (its start and reset sequences even when nothing is kept).
void append_typed(StyledText& out, const StylePalette& palette, StyleRole role,
                  std::string_view typed);

}  // namespace bw
