#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The libraries the musl program links and their notices
# (release/linked_notices.cmake): the files the build wrote from the linker's
# map name musl, with its Debian copyright file whole, and libgcc, with its
# exception; each with the version of the very package whose files were
# linked (musl-dev of this architecture, and the libgcc-N-dev that holds the
# crtbegin file the link loaded), as dpkg-query gives it, in the notices and in
# the list the bills of materials are made from. An archive the link loaded but
# took nothing from is not named. The same map with one more archive member,
# from a library whose licence the script does not list (glibc's libc.a),
# fails, naming that archive, and writes nothing.
# Usage: linked_notices_test.sh SCRIPT MAP NOTICES LINKED BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

script=$1 map=$2 notices=$3 linked=$4 build_dir=$5
program=$(dirname "$notices")/brimwhistle
require_tool dpkg-query dpkg
require_tool objdump binutils
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copyright=/usr/share/doc/musl-dev/copyright
grep -q '^musl (.*libc\.a.*Debian package musl-dev:' "$notices" ||
  fail "$notices names no musl libc.a"
grep -qF "$(cat "$copyright")" "$notices" || fail "$notices lacks $copyright whole"
grep -q '^libgcc (crtbegin' "$notices" || fail "$notices names no libgcc"
grep -q 'GPL-3.0-or-later WITH GCC-exception-3.1' "$notices" || fail "$notices lacks the exception"

# Each library's version is its own package's.
arch=$(dpkg --print-architecture)
musl="musl-dev:$arch $(dpkg-query -W -f='${Version}' "musl-dev:$arch")"
crtbegin=$(sed -n 's/^LOAD \(.*\/crtbegin[^/]*\.o\)$/\1/p' "$map")
[[ -n $crtbegin ]] || fail "the test expects $map to load a crtbegin file"
libgcc_package=$(dpkg-query -S "$(realpath "$crtbegin")" | sed 's/: .*//')
libgcc="$libgcc_package $(dpkg-query -W -f='${Version}' "$libgcc_package")"
expect_same "$libgcc
$musl" "$(sed -n 's/^\(musl\|libgcc\) (.*; Debian package \([^ ]*\) \([^ )]*\)).*/\2 \3/p' "$notices" |
  LC_ALL=C sort)" "the package and version of each library in $notices"
described() { dpkg-query -W -f='${Package} ${Architecture} ${Version}' "$1"; }
expect_same "libgcc $(described "$libgcc_package")
musl $(described "musl-dev:$arch")" "$(cut -f1-4 "$linked" | tr '\t' ' ' | LC_ALL=C sort)" \
  "the package, architecture and version of each library in $linked"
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
cmake -DMAP="$work/foreign.map" -DPROGRAM_FILE="$program" -DOBJDUMP=objdump \
  -DLINKED="$work/linked.tsv" -DNOTICES="$work/NOTICES" -DPROGRAM=brimwhistle \
  -DOWN_DIR="$build_dir" -P "$script" >"$work/out" 2>&1 || status=$?
[[ $status != 0 ]] || fail "a library without a notice did not fail the build"
# CMake wraps its messages: compared with the spaces and line breaks as one.
tr -s ' \n' '  ' <"$work/out" |
  grep -qF "links $glibc, which belongs to no library that release/linked_notices.cmake lists" ||
  fail "the failure does not name $glibc: $(cat "$work/out")"
[[ ! -e $work/NOTICES && ! -e $work/linked.tsv ]] || fail "the failed run wrote a file"
finish "$notices"
