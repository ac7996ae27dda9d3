#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The notices of what the musl program links (release/linked_notices.cmake):
# the file the build wrote from the linker's map names musl, with its Debian
# copyright file whole, and libgcc, with its exception; an archive the link
# loaded but took nothing from is not named. The same map with one more
# archive member, from a library that has no notice (glibc's libc.a), fails,
# naming that archive, and writes nothing.
# Usage: linked_notices_test.sh SCRIPT MAP NOTICES BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

script=$1 map=$2 notices=$3 build_dir=$4
require_tool dpkg-query dpkg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copyright=/usr/share/doc/musl-dev/copyright
grep -q '^musl (.*libc\.a.*Debian package musl-dev:' "$notices" ||
  fail "$notices names no musl libc.a"
grep -qF "$(cat "$copyright")" "$notices" || fail "$notices lacks $copyright whole"
grep -q '^libgcc (crtbegin' "$notices" || fail "$notices names no libgcc"
grep -q 'GPL-3.0-or-later WITH GCC-exception-3.1' "$notices" || fail "$notices lacks the exception"
if ! grep -q '^LOAD .*/libgcc_eh\.a$' "$map"; then
  fail "the test expects $map to load libgcc_eh.a, from which the program takes nothing"
fi
if grep -q 'libgcc_eh' "$notices"; then fail "$notices names libgcc_eh.a, which the link did not use"; fi

# The same link, as if it had also taken a member of glibc's libc.a.
glibc=$(realpath "$(gcc -print-file-name=libc.a)")
[[ -f $glibc ]] || skip_missing "glibc's libc.a" libc6-dev
sed "/^Archive member included/a\\
$glibc(printf.o)\\
                              main.o (printf)" "$map" >"$work/foreign.map"
status=0
cmake -DMAP="$work/foreign.map" -DOUTPUT="$work/NOTICES" -DPROGRAM=brimwhistle \
  -DOWN_DIR="$build_dir" -P "$script" >"$work/out" 2>&1 || status=$?
[[ $status != 0 ]] || fail "a library without a notice did not fail the build"
# CMake wraps its messages: compared with the spaces and line breaks as one.
tr -s ' \n' '  ' <"$work/out" | grep -qF "links $glibc, which belongs to no library with a notice" ||
  fail "the failure does not name $glibc: $(cat "$work/out")"
[[ ! -e $work/NOTICES ]] || fail "the failed run wrote $work/NOTICES"
finish "$notices"
