# SPDX-License-Identifier: MIT
"""gdb script: how deep a run's stack goes, in bytes below the stack pointer
the program starts with.

Run as `gdb -batch -nx -x bench/stack_depth.py --args PROGRAM ARGS...`. It
stops at the program's first instruction, fills the 64 KiB below the stack
pointer with a pattern, lets the program run to its exit and prints
"stack_depth BYTES": the distance from the starting stack pointer to the
lowest byte that no longer holds the pattern. gdb keeps address-space
randomisation off, so the number is the same in every run; with it on, where
the stack begins within its page changes from run to run, and a run touches
one page more than another whenever its depth reaches past that point.
"""

import gdb  # pylint: disable=import-error

SPAN = 64 * 1024
PATTERN = 0xA5

gdb.execute("set pagination off")
gdb.execute("set startup-with-shell off")
gdb.execute("unset environment LINES")
gdb.execute("unset environment COLUMNS")
gdb.execute("starti", to_string=True)
inferior = gdb.selected_inferior()
start = int(gdb.parse_and_eval("$sp"))
inferior.write_memory(start - SPAN, bytes([PATTERN]) * SPAN)
gdb.execute("catch syscall exit exit_group", to_string=True)
gdb.execute("continue", to_string=True)
below = bytes(inferior.read_memory(start - SPAN, SPAN))
lowest = next((i for i, byte in enumerate(below) if byte != PATTERN), SPAN)
print(f"stack_depth {SPAN - lowest}")
gdb.execute("kill", to_string=True)
