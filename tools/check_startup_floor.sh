#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks, on the optimised program (musl or glibc), what keeps its start-up
# near that of a static C program: no C++ exception runtime (whose emergency
# pool allocates before main) and no iostreams linked in, no static
# constructor of its own (main's first step is the start-up set-up, so
# nothing of the program's may run before it), and no heap allocation once
# main has begun in a normal run (help, version, the usage errors; colour on
# and off). A long argument must allocate: that run shows the check can see
# one.
# Usage: tools/check_startup_floor.sh PROGRAM   (e.g. build/release/brimwhistle)
set -euo pipefail
program=$1

# The C++ runtime pieces, as nm -C names them.
forbidden='__cxa_throw|__cxa_allocate_exception|__gxx_personality|emergency_pool|std::__throw_'
forbidden+='|std::ios_base|std::basic_ostream|std::basic_istream|std::cout|std::cerr'
# A translation unit's dynamic initialisation, as g++ and clang++ name it.
# (The static musl program has one constructor of the link's own,
# release/musl/relro.cc, which makes the relocated data read-only as a loader
# does: it reads no state and writes nothing the program sees.)
forbidden+='|_GLOBAL__sub_I_'
symbols=$(nm -C "$program")  # fails, and so ends the check, when the program is missing
if found=$(grep -E "$forbidden" <<<"$symbols"); then
  echo "check_startup_floor: $program links what start-up must not carry:" >&2
  echo "$found" >&2
  exit 1
fi

# On the static musl program (musl's start-up function __init_libc linked
# in), the writable data (one PT_LOAD: relocation-read-only data, .data and
# .bss) spans two pages, as in a static musl C program: the large values main
# keeps out of the stack (src/main.cc) share the page of musl's own data,
# which every run touches. A third page would cost every run a page fault.
if grep -qw __init_libc <<<"$symbols"; then
  read -r _ _ data_start _ _ data_size _ < <(readelf -lW "$program" | grep -E '^ *LOAD .* RW ')
  data_pages=$(((data_start + data_size - 1) / 4096 - data_start / 4096 + 1))
  if ((data_pages > 2)); then
    echo "check_startup_floor: the writable data of $program spans $data_pages pages, more" \
      "than two: shrink what main keeps in static storage (src/main.cc)" >&2
    exit 1
  fi
fi

# Prints "allocates" when the run (VARIABLE=value words, then arguments)
# calls malloc, calloc or realloc after main has begun, else "none".
allocations() {
  local variables=()
  while (($# > 0)) && [[ $1 == *=* && $1 != -* ]]; do
    variables+=("$1")
    shift
  done
  local log
  log=$(env -i PATH=/usr/bin:/bin "${variables[@]}" gdb -batch -nx -ex 'break main' -ex run \
    -ex 'break malloc' -ex 'break calloc' -ex 'break realloc' -ex continue \
    --args "$program" "$@" 2>&1 </dev/null)
  if ! grep -q '^Breakpoint 1, ' <<<"$log"; then
    echo "check_startup_floor: gdb did not reach main:" >&2
    echo "$log" | tail -5 >&2
    exit 1
  fi
  # A breakpoint with several locations (a shared C library with its symbols)
  # reports as "Breakpoint 2.1, ".
  if grep -qE '^Breakpoint [234](\.[0-9]+)?, ' <<<"$log"; then echo allocates; else echo none; fi
}

failed=0
for colour in "" CLICOLOR_FORCE=1; do
  for arguments in "" --help -h --version --verison --help=x -x plain -- "-- --help"; do
    # shellcheck disable=SC2086  # the words of each case are meant to split
    result=$(allocations $colour $arguments)
    if [[ $result != none ]]; then
      echo "check_startup_floor: '$program $arguments' ($colour) allocates on the heap" >&2
      failed=1
    fi
  done
done
long=$(printf 'x%.0s' {1..4096})
if [[ $(allocations "$long") != allocates ]]; then
  echo "check_startup_floor: a 4 KiB argument shows no allocation; the check is blind" >&2
  failed=1
fi
if ((failed)); then exit 1; fi
echo "check_startup_floor: no exception runtime, no iostreams, no static constructor, no heap allocation after main, writable data within two pages on musl"
