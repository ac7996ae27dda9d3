// SPDX-License-Identifier: MIT
// What the text helpers do when memory runs out: they call out_of_memory(),
// which never returns. The process side defines it (it writes the general
// failure line "error: out of memory" and ends the process with status 1),
// so code here needs no knowledge of streams or statuses. It allocates
// nothing, so it may be called from inside any allocation.
#pragma once

namespace bw {

[[noreturn]] void out_of_memory();

}  // namespace bw
