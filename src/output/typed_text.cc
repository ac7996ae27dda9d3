// SPDX-License-Identifier: MIT
#include "output/typed_text.h"

#include "output/escape_filter.h"

namespace bw {

// The filter leaves the kept bytes at the front and returns their count; truncating there drops
// the tail.
void filter_typed(Text& typed) { typed.truncate(filter_in_place(typed.data(), typed.size())); }

void append_typed(StyledText& out, const StylePalette& palette, StyleRole role,
                  std::string_view typed) {
  // `typed` is only a view, so the in-place filter needs an owned copy.
  Text kept(typed);
  filter_typed(kept);
  out.append_styled(palette, role, kept.view());
}

}  // namespace bw
