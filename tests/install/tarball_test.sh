#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the binary tarball: one directory holding exactly the program, the
# manual page, the completions (zsh's in site-functions, as zsh under
# /usr/local reads it) and README, CHANGELOG and LICENSE; the program needs
# no C library or loader (static musl) and runs.
# Checks the source tarball: the sources without builds or version control.
# Usage: tarball_test.sh BINARY.tar.gz SOURCE.tar.gz
set -euo pipefail
source "$(dirname "$0")/lib.sh"

binary=$1 source=$2
top=$(basename "$binary" .tar.gz)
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

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
tar -xzf "$binary" -C "$unpacked"
if readelf -l "$unpacked/$top/bin/brimwhistle" | grep -q INTERP; then
  fail "the tarball's program asks for a loader: it is not the static program"
fi
[[ $("$unpacked/$top/bin/brimwhistle" --version) == "brimwhistle "* ]] ||
  fail "the tarball's program does not run"

source_top=$(basename "$source" .tar.gz)
listing=$(tar -tzf "$source")
for wanted in CMakeLists.txt LICENSE CHANGELOG.md README.md src/main.cc; do
  grep -qx "$source_top/$wanted" <<<"$listing" || fail "source tarball lacks $wanted"
done
if grep -E "^$source_top/(build|\.git)(/|$)" <<<"$listing"; then
  fail "source tarball holds a build or version control"
fi
echo "ok: $binary $source"
