#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every fuzz target of a libFuzzer build for a bounded time, one after
# the other, each from its committed corpus (left unchanged: new inputs go to
# a working corpus in the build directory) with its dictionary.
# Usage: fuzz/fuzz_targets.sh BUILD_DIR SECONDS_PER_TARGET
set -euo pipefail
build=$1
seconds=$2
here="$(cd "$(dirname "$0")" && pwd)"
# The targets are the files NAME_fuzzer.cc beside this script (CMakeLists.txt).
for source in "$here"/*_fuzzer.cc; do
  target=${source##*/}
  target=${target%_fuzzer.cc}
  work="$build/fuzz/work/$target"
  mkdir -p "$work"
  echo "== fuzzing $target for ${seconds}s"
  (cd "$build/fuzz/work" && "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" \
    -print_final_stats=1 -dict="$here/$target.dict" "$work" "$here/corpus/$target" \
    2>"$target.log") || { tail -40 "$build/fuzz/work/$target.log"; exit 1; }
  grep -E '^(Done|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' \
    "$build/fuzz/work/$target.log"
done
