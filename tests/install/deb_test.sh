#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Debian package: lintian (pedantic, errors and warnings fail),
# its metadata, then installs it with dpkg (needs root), checks its files,
# licence, changelog and hardening and that the installed program runs, and
# removes it again. Needs lintian, devscripts (hardening-check) and dpkg-dev,
# and fails naming the one missing. Usage: deb_test.sh PACKAGE.deb
set -euo pipefail
source "$(dirname "$0")/lib.sh"

deb=$1
[[ $(id -u) == 0 ]] || fail "installing a package needs root"
field() { dpkg-deb --field "$deb" "$1"; }
require_tool lintian lintian
require_tool hardening-check devscripts
require_tool dpkg-parsechangelog dpkg-dev

# Informational tags print but pass.
report=$(lintian -EvIL +pedantic --fail-on error,warning "$deb" 2>&1) ||
  fail "lintian reports an error or a warning: $report"
grep -v '^running with root' <<<"$report" || true

expect_same "brimwhistle" "$(field Package)" "package name"
# Whatever the umask of the build: every directory 0755, every file 0644,
# the program 0755.
expect_same "" "$(dpkg-deb -c "$deb" | awk '!($1 == "drwxr-xr-x" || $1 == "-rw-r--r--" ||
  $1 == "-rwxr-xr-x" && $6 == "./usr/bin/brimwhistle")')" \
  "entries of $deb not 0755 (directories, the program) or 0644 (files)"
expect_same "utils" "$(field Section)" "section"
[[ $(field Maintainer) == *"<"*@*">" ]] || fail "maintainer: $(field Maintainer)"
# A synopsis line, then a few lines of at most 80 columns.
description=$(field Description)
lines=$(wc -l <<<"$description")
((lines >= 3)) || fail "description of $lines lines"
! grep -q '.\{81\}' <<<"$description" || fail "description line longer than 80 columns"
# The synopsis is taken from the about text, the description's first
# paragraph, never written a second time in other words.
synopsis=$(head -n 1 <<<"$description")
about=" "$(sed -n '2,${/^ *\.$/q;p}' <<<"$description" | tr -s ' \n' ' ')
[[ $about == *" $synopsis"* ]] || fail "synopsis \"$synopsis\" is not part of the about text: $about"

trap 'dpkg -r brimwhistle >/dev/null 2>&1 || true' EXIT
dpkg -i "$deb" >/dev/null

doc=/usr/share/doc/brimwhistle
expected="/usr/bin/brimwhistle
/usr/share/bash-completion/completions/brimwhistle
$doc/README.md
$doc/brimwhistle.cdx.json
$doc/changelog
$doc/copyright
/usr/share/fish/vendor_completions.d/brimwhistle.fish
/usr/share/man/man1/brimwhistle.1.gz
/usr/share/zsh/vendor-completions/_brimwhistle"
installed=$(dpkg -L brimwhistle | while read -r path; do [[ -f $path ]] && echo "$path"; done)
# The documentation files are named here without the .gz that compression adds.
expect_same "$expected" "$(sed "s|^\($doc/.*\)\.gz$|\1|" <<<"$installed" | LC_ALL=C sort)" \
  "files in the package"

# User documentation only, compressed as dh_compress compresses it: with
# gzip -9n (no name, no time) every changelog and every file over 4096
# bytes, never the copyright file.
for path in "$doc"/*; do
  name=${path##*/}
  if [[ $name == *.gz ]]; then
    [[ $(od -An -tx1 -j3 -N5 "$path") == " 00 00 00 00 00" ]] ||
      fail "$name holds a name or a time (not gzip -n)"
    size=$(zcat "$path" | wc -c)
    [[ $name == changelog* || $size -gt 4096 ]] ||
      fail "$name is compressed at $size bytes; dh_compress leaves files of 4096 or fewer"
    [[ $name != copyright* ]] || fail "the copyright file is compressed"
  else
    size=$(wc -c <"$path")
    [[ $name == copyright || ($name != changelog* && $size -le 4096) ]] ||
      fail "$name ($size bytes) is not compressed; dh_compress would compress it"
  fi
done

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
expect_same "brimwhistle $(field Version)" "$version_line" \
  "installed program's version line against the package version"

# The licence in Debian's machine-readable form; the changelog's newest entry
# is this version.
grep -qx 'License: Expat' "$doc/copyright" || fail "copyright names no Expat (MIT) licence"
grep -q 'Permission is hereby granted' "$doc/copyright" || fail "copyright lacks the licence text"
expect_same "$(field Version)" \
  "$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)" "changelog version"

# Control-flow protection needs C start-up files built with it, which
# Debian 12's glibc does not provide (its own programs lack it too).
hardening-check --nocfprotection /usr/bin/brimwhistle >/dev/null ||
  fail "$(hardening-check /usr/bin/brimwhistle)"

if command -v man >/dev/null; then
  expect_same "/usr/share/man/man1/brimwhistle.1.gz" "$(man -w brimwhistle)" "man finds the page"
fi
if command -v zsh >/dev/null; then
  expect_same "_brimwhistle" \
    "$(zsh -f -c 'autoload -U compinit; compinit -u -D; print -r -- $_comps[brimwhistle]')" \
    "zsh finds the completion"
fi
echo "ok: $deb"
