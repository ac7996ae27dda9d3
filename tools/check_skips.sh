#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints every test that the last ctest run in BUILD_DIR skipped, with its
# reason, and fails when a reason is a missing tool ("... is not installed
# (Debian package ...)", as tests/install/lib.sh words it) or when a skip
# gives none: CI installs every package the tests use, so such a skip is a
# check that silently did not run. Skips by design (a test that does not
# apply to this build) pass.
# Reads the tests' own words from Testing/Temporary/LastTest.log, where ctest
# keeps every test's output: a script test's "skipped: REASON" lines and
# GoogleTest's "FILE:LINE: Skipped" followed by the reason.
# Usage: check_skips.sh BUILD_DIR
set -euo pipefail

log=$1/Testing/Temporary/LastTest.log
[[ -f $log ]] || { echo "check_skips: no test log $log" >&2; exit 1; }

skips=$(awk '
  /^[0-9]+\/[0-9]+ Test: / { test = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", test); next }
  /^<end of output>$/ { test = "" }
  test == "" { next }
  /^skipped: / { print test "\t" substr($0, 10); next }
  /: Skipped$/ { reason = ""; in_reason = 1; next }
  in_reason && /^\[  SKIPPED \] / {
    print test "\t" reason
    in_reason = 0
    next
  }
  in_reason { reason = reason (reason == "" ? "" : " ") $0 }
' "$log")

if [[ -z $skips ]]; then
  echo "check_skips: $1: no test skipped"
  exit 0
fi
echo "check_skips: $1: tests skipped:"
failed=0
while IFS=$'\t' read -r test reason; do
  if [[ -z $reason ]]; then
    echo "  $test: no reason given (a skip must say why)"
    failed=1
  elif [[ $reason == *" is not installed (Debian package "* ]]; then
    echo "  $test: $reason (missing: install it)"
    failed=1
  else
    echo "  $test: $reason"
  fi
done <<<"$skips"
if ((failed)); then
  echo "check_skips: $1: a test skipped for a missing tool or without a reason" >&2
  exit 1
fi
