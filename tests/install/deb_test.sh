#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian package with dpkg (needs root), checks its metadata and
# files and that the installed program runs, then removes it again.
# Usage: deb_test.sh PACKAGE.deb
set -euo pipefail
source "$(dirname "$0")/lib.sh"

deb=$1
[[ $(id -u) == 0 ]] || fail "installing a package needs root"
field() { dpkg-deb --field "$deb" "$1"; }

expect_same "brimwhistle" "$(field Package)" "package name"
expect_same "utils" "$(field Section)" "section"
[[ $(field Maintainer) == *"<"*@*">" ]] || fail "maintainer: $(field Maintainer)"
[[ -n $(field Description) ]] || fail "no description"

trap 'dpkg -r brimwhistle >/dev/null 2>&1 || true' EXIT
dpkg -i "$deb" >/dev/null

expected="/usr/bin/brimwhistle
/usr/share/bash-completion/completions/brimwhistle
/usr/share/fish/vendor_completions.d/brimwhistle.fish
/usr/share/man/man1/brimwhistle.1.gz
/usr/share/zsh/vendor-completions/_brimwhistle"
installed=$(dpkg -L brimwhistle | while read -r path; do [[ -f $path ]] && echo "$path"; done |
  LC_ALL=C sort)
expect_same "$expected" "$installed" "files in the package"

expect_same "/usr/bin/brimwhistle" "$(command -v brimwhistle)" "program on PATH"
# Every shared library the program names comes from a package it depends on
# (there are none for a statically linked program).
depends=", $(field Depends 2>/dev/null || true),"
libraries=$(ldd /usr/bin/brimwhistle 2>/dev/null || true)
for needed in $(objdump -p /usr/bin/brimwhistle | awk '$1 == "NEEDED" { print $2 }'); do
  library=$(awk -v name="$needed" '$1 == name && $2 == "=>" { print $3 }' <<<"$libraries")
  owner=$(dpkg -S "$(realpath "$library")" 2>/dev/null || dpkg -S "$library") ||
    fail "no package owns $needed"
  owner=${owner%%:*}
  [[ $depends == *", $owner "* || $depends == *", $owner,"* ]] ||
    fail "the program needs $needed from $owner, but the package depends on:$depends"
done
version_line=$(brimwhistle --version)
expect_same "brimwhistle 0.0.1" "$version_line" "installed program's version line"
# The package version and the program's own version come from two places.
expect_same "${version_line#brimwhistle }" "$(field Version)" "package version"

if command -v man >/dev/null; then
  expect_same "/usr/share/man/man1/brimwhistle.1.gz" "$(man -w brimwhistle)" "man finds the page"
fi
if command -v zsh >/dev/null; then
  expect_same "_brimwhistle" \
    "$(zsh -f -c 'autoload -U compinit; compinit -u -D; print -r -- $_comps[brimwhistle]')" \
    "zsh finds the completion"
fi
echo "ok: $deb"
