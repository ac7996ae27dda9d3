#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that configuring a built tree again, with nothing changed, makes no
# file again: the next build has no work to do, and no file the configure
# step writes (generated sources, the Debian changelog and copyright) has a
# newer time. Only CMake's and Ninja's own bookkeeping may be rewritten.
# Usage: reconfigure_test.sh BUILD_DIR   (a Ninja build tree, already built)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build=$1
[[ -f $build/build.ninja ]] || fail "$build is not a configured Ninja build tree"
ninja -C "$build" -n | grep -q 'no work to do' || fail "$build is not up to date before the test"
stamp=$(mktemp)
trap 'rm -f "$stamp"' EXIT
touch "$stamp"
cmake "$build" >/dev/null

plan=$(ninja -C "$build" -n)
grep -q 'no work to do' <<<"$plan" || fail "configuring again made work for the build: $plan"
rewritten=$(find "$build" -type f -newer "$stamp" ! -path '*/CMakeFiles/*' \
  ! -name CMakeCache.txt ! -name build.ninja ! -name compile_commands.json ! -name '.ninja_*' |
  LC_ALL=C sort)
expect_same "" "$rewritten" "files written again by configuring $build with nothing changed"
echo "ok: $build"
