#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the build is reproducible: builds the release program and the
# binary tarballs of every architecture with their SHA256SUMS (the package-tgz
# workflow preset) and the Debian package (the package workflow preset) twice,
# from two copies of the source tree in different directories, with
# SOURCE_DATE_EPOCH set to the time of the last commit, the second build with
# another time zone and locale; fails when the two programs, tarballs,
# checksum files or packages differ in any byte, and then shows where. Both build with umask
# 0022: CPack copies the umask into the modes in the package's ar headers.
#
#   release/check_reproducible.sh [WORK_DIRECTORY]
#
# The copies hold the tracked files of the working tree, so uncommitted changes
# are checked too. WORK_DIRECTORY (default build/reproducible) is emptied first
# and kept afterwards for a look at what differs.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(realpath -m "${1:-build/reproducible}")
umask 0022
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
# A compiler cache would hand the second build the first one's objects.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
# The two source trees: different paths, of different lengths.
first=$work/first/brimwhistle
second=$work/second/another-directory/brimwhistle-source

rm -rf "$work"
for tree in "$first" "$second"; do
  mkdir -p "$tree"
  git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$tree"
done

# Builds the release program, the tarballs and the package in the source tree $1.
build() {
  (
    cd "$1"
    cmake --workflow --preset package-tgz >/dev/null
    cmake --workflow --preset package >/dev/null
  )
}
echo "== first build, in $first"
build "$first"
echo "== second build, in $second, another time zone and locale"
(
  export TZ=UTC-14 LC_ALL=C.UTF-8 LANG=C.UTF-8
  build "$second"
)

# Prints where two Debian packages differ: the ar archives' headers, which
# members, and inside a differing tar member, the listing and the files.
explain_deb() {
  diff <(ar tv "$1") <(ar tv "$2") || true
  mkdir -p "$work/deb/first" "$work/deb/second"
  (cd "$work/deb/first" && ar x "$1")
  (cd "$work/deb/second" && ar x "$2")
  local member side
  for member in $(ar t "$1"); do
    if cmp -s "$work/deb/first/$member" "$work/deb/second/$member"; then continue; fi
    echo "member $member differs"
    if [[ $member == *.tar* ]]; then
      diff <(tar -tvf "$work/deb/first/$member" --full-time) \
        <(tar -tvf "$work/deb/second/$member" --full-time) || true
      for side in first second; do
        mkdir -p "$work/deb/$side/${member%%.*}"
        tar -xf "$work/deb/$side/$member" -C "$work/deb/$side/${member%%.*}"
      done
      diff -r "$work/deb/first/${member%%.*}" "$work/deb/second/${member%%.*}" || true
    fi
  done
}

# Prints where two tarballs differ: the listings, then the files.
explain_tgz() {
  diff <(tar -tvzf "$1" --full-time) <(tar -tvzf "$2" --full-time) || true
  mkdir -p "$work/tgz/first" "$work/tgz/second"
  tar -xzf "$1" -C "$work/tgz/first"
  tar -xzf "$2" -C "$work/tgz/second"
  diff -r "$work/tgz/first" "$work/tgz/second" || true
}

failures=0
compared=0
# Compares one artefact of the two builds, given by its path in a tree.
compare() {
  local name=$1 one=$first/$2 other=$second/$2
  ((++compared))
  if cmp -s "$one" "$other"; then
    echo "same: $name ($(sha256sum <"$one" | cut -d' ' -f1))"
    return
  fi
  echo "DIFFERENT: $name"
  cmp -l "$one" "$other" 2>&1 | head -10 || true
  if [[ $name == *.deb ]]; then explain_deb "$one" "$other"; fi
  if [[ $name == *.tar.gz ]]; then explain_tgz "$one" "$other"; fi
  ((++failures))
}
compare "release program" build/release/brimwhistle
# Every tarball that SHA256SUMS names, and SHA256SUMS itself.
tarballs=build/release/package
[[ -f $first/$tarballs/SHA256SUMS ]] || {
  echo "check_reproducible: no SHA256SUMS in $first/$tarballs" >&2
  exit 1
}
for tarball in $(awk '{ print $2 }' "$first/$tarballs/SHA256SUMS"); do
  compare "$tarball" "$tarballs/$tarball"
done
compare SHA256SUMS "$tarballs/SHA256SUMS"
debs=("$first"/build/package/package/*.deb)
if ((${#debs[@]} != 1)) || [[ ! -f ${debs[0]} ]]; then
  echo "check_reproducible: expected one .deb in $first/build/package/package" >&2
  exit 1
fi
compare "${debs[0]##*/}" "${debs[0]#"$first"/}"
if ((failures > 0)); then
  echo "check_reproducible: $failures of $compared artefacts differ between the builds" >&2
  exit 1
fi
echo "check_reproducible: the release program, the tarballs, SHA256SUMS and the package are" \
  "reproducible (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"
