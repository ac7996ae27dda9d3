// SPDX-License-Identifier: MIT
#include "output/typed_text.h"

#include "output/escape_filter.h"
#include "text/buffer.h"

namespace bw {

void append_typed(StyledText& out, const StylePalette& palette, StyleRole role,
                  std::string_view typed) {
  Text kept(typed);
  kept.truncate(filter_in_place(kept.data(), kept.size()));
  out.append_styled(palette, role, kept.view());
}

}  // namespace bw
