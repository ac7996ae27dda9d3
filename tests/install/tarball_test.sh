#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the binary tarball: one directory holding exactly the program, the
# manual page, the completions (zsh's in site-functions, as zsh under
# /usr/local reads it) and README, CHANGELOG and LICENSE; the program needs
# no C library or loader (static musl) and runs.
# Checks the source tarball: made with the package-source preset from a copy
# of the checkout's tracked files that sits under a directory named build
# (cpack matches its ignore patterns against absolute paths), it must hold
# exactly those files, under one directory.
# Usage: tarball_test.sh BINARY.tar.gz [CHECKOUT]   (CHECKOUT: a git work tree,
# by default this one)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

binary=$1
checkout=${2:-$(dirname "$0")/../..}
top=$(basename "$binary" .tar.gz)
unpacked=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$unpacked" "$work"' EXIT
expected="$top/bin/brimwhistle
$top/share/bash-completion/completions/brimwhistle
$top/share/doc/brimwhistle/CHANGELOG.md
$top/share/doc/brimwhistle/LICENSE
$top/share/doc/brimwhistle/README.md
$top/share/fish/vendor_completions.d/brimwhistle.fish
$top/share/man/man1/brimwhistle.1.gz
$top/share/zsh/site-functions/_brimwhistle"
expect_same "$expected" "$(tar -tzf "$binary" | grep -v '/$' | LC_ALL=C sort -u)" \
  "files in the binary tarball"

tar -xzf "$binary" -C "$unpacked"
if readelf -l "$unpacked/$top/bin/brimwhistle" | grep -q INTERP; then
  fail "the tarball's program asks for a loader: it is not the static program"
fi
[[ $("$unpacked/$top/bin/brimwhistle" --version) == "brimwhistle "* ]] ||
  fail "the tarball's program does not run"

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
echo "ok: $binary ${sources[0]##*/}"
