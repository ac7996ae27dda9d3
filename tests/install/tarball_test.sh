#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the binary tarballs through the SHA256SUMS file beside them:
# `sha256sum -c` accepts it, and it names one tarball for each architecture
# that is released (x86_64 and aarch64). Each tarball is one directory holding
# exactly the program, the manual page, the completions (zsh's in
# site-functions, as zsh under /usr/local reads it) and README, CHANGELOG and
# LICENSE; its program is built for the architecture in the tarball's name,
# needs no C library or loader (static musl: no interpreter, no dynamic
# section) and prints its version line, under qemu-ARCH-static for another
# architecture. The README gives each tarball's size in whole KiB, and the
# programs' size when it names one: each figure must be within 1 KiB of the
# size, so that it holds while the size moves by a few bytes with each change
# and fails once it has drifted by a whole KiB.
# Checks the source tarball: made with the package-source preset from a copy
# of the checkout's tracked files that sits under a directory named build
# (cpack matches its ignore patterns against absolute paths), it must hold
# exactly those files, under one directory.
# Usage: tarball_test.sh SHA256SUMS [CHECKOUT]   (CHECKOUT: a git work tree,
# by default this one)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

require_tool readelf binutils
sums=$(realpath "$1")
checkout=${2:-$(dirname "$0")/../..}
packages=$(dirname "$sums")
readme=$checkout/README.md
unpacked=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$unpacked" "$work"' EXIT

(cd "$packages" && sha256sum --check --strict --quiet "$sums") ||
  fail "sha256sum -c $sums does not verify the tarballs"
# "HASH  NAME" lines, one per tarball, in the order of the names.
names=$(awk '{ print $2 }' "$sums")
version=$(sed -n 's/^brimwhistle-\(.*\)-x86_64\.tar\.gz$/\1/p' <<<"$names")
[[ -n $version ]] || fail "$sums names no x86_64 tarball: $names"
expect_same "brimwhistle-$version-aarch64.tar.gz
brimwhistle-$version-x86_64.tar.gz" "$names" "tarballs named in $sums"

# Checks the figures "N KiB" in the README, $1 (one line each), against the
# size of the file $2; $3 names the figure in a failure.
expect_size() {
  local size
  size=$(stat -c %s "$2")
  [[ -n $1 ]] || fail "README.md gives no $3 (it is $((size / 1024)) KiB)"
  local figure
  for figure in ${1// KiB/}; do
    ((figure * 1024 - 1024 < size && size < figure * 1024 + 1024)) ||
      fail "README.md gives $figure KiB as the $3; it is $size bytes:" \
        "make it $(((size + 512) / 1024)) KiB"
  done
}
declare -A machines=([x86_64]="Advanced Micro Devices X86-64" [aarch64]=AArch64)
for name in $names; do
  arch=${name#brimwhistle-"$version"-}
  arch=${arch%.tar.gz}
  binary=$packages/$name
  top=${name%.tar.gz}
  expected="$top/bin/brimwhistle
$top/share/bash-completion/completions/brimwhistle
$top/share/doc/brimwhistle/CHANGELOG.md
$top/share/doc/brimwhistle/LICENSE
$top/share/doc/brimwhistle/README.md
$top/share/fish/vendor_completions.d/brimwhistle.fish
$top/share/man/man1/brimwhistle.1.gz
$top/share/zsh/site-functions/_brimwhistle"
  expect_same "$expected" "$(tar -tzf "$binary" | grep -v '/$' | LC_ALL=C sort -u)" \
    "files in $name"

  tar -xzf "$binary" -C "$unpacked"
  program=$unpacked/$top/bin/brimwhistle
  headers=$(readelf -hl "$program")
  expect_same "Machine: ${machines[$arch]}" \
    "$(sed -n 's/^ *\(Machine:\) *\(.*\)$/\1 \2/p' <<<"$headers")" "the machine of $name's program"
  if grep -qE '^ *(INTERP|DYNAMIC) ' <<<"$headers"; then
    fail "$name's program asks for a loader or shared libraries: it is not the static program"
  fi
  runner=()
  if [[ $arch != "$(uname -m)" ]]; then
    qemu=$(command -v "qemu-$arch-static") ||
      fail "qemu-$arch-static, which runs $name's program, is missing (package qemu-user-static)"
    runner=("$qemu")
  fi
  expect_same "brimwhistle $version" "$("${runner[@]}" "$program" --version)" \
    "$name's program's version line"

  # The README's sizes: "`brimwhistle-<version>-ARCH.tar.gz` (N KiB" and, if
  # it names one, "program (N KiB" for every program.
  pattern="\`brimwhistle-<version>-$arch\.tar\.gz\` \([0-9]+ KiB"
  stated=$({ grep -oE "$pattern" "$readme" || true; } | grep -oE '[0-9]+ KiB' | sort -u || true)
  expect_size "$stated" "$binary" "size of $name"
  stated=$({ grep -oE 'program \([0-9]+ KiB' "$readme" || true; } | grep -oE '[0-9]+ KiB' |
    sort -u || true)
  if [[ -n $stated ]]; then expect_size "$stated" "$program" "size of $name's program"; fi
done

copy=$work/build/checkout
mkdir -p "$copy"
tracked=$(git -C "$checkout" ls-files | LC_ALL=C sort)
# Files deleted in the work tree but not yet from the index are left out.
(cd "$checkout" && while read -r file; do if [[ -e $file ]]; then printf '%s\0' "$file"; fi; done \
  <<<"$tracked" | tar --null -T - -cf -) | tar -xf - -C "$copy"
tracked=$(cd "$copy" && find . -type f -printf '%P\n' | LC_ALL=C sort)
(cd "$copy" && cmake --preset package >/dev/null && cpack --preset package-source >/dev/null) ||
  fail "cpack did not make the source tarball in $copy"
sources=("$copy"/build/package/package/brimwhistle-*.tar.gz)
((${#sources[@]} == 1)) || fail "expected one source tarball, found: ${sources[*]}"
source_top=$(basename "${sources[0]}" .tar.gz)
listing=$(tar -tzf "${sources[0]}" | { grep -v '/$' || true; } | LC_ALL=C sort)
expect_same "$(sed "s|^|$source_top/|" <<<"$tracked")" "$listing" \
  "files in the source tarball made under $work/build"
echo "ok: ${names//$'\n'/ } ${sources[0]##*/}"
