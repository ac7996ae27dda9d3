#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the RPM without installing it: rpmlint (with the project's settings
# for a machine that is not Fedora) reports no error and no warning; its
# metadata is the project's; it holds exactly its own files, not the
# directories other packages own, the licence marked %license and the zsh
# completion where Fedora's zsh reads it; and the program it carries runs.
# Needs rpm, rpmlint and cpio, and fails naming the one missing.
# Usage: rpm_test.sh PACKAGE.rpm RPMLINT_CONFIG
set -euo pipefail
source "$(dirname "$0")/lib.sh"

rpm=$(realpath "$1") rpmlint_config=$2
query() { rpm -qp --qf "$1" "$rpm" 2>/dev/null; }
require_tool rpm rpm
require_tool rpm2cpio rpm
require_tool cpio cpio
require_tool rpmlint rpmlint

report=$(rpmlint -c "$rpmlint_config" "$rpm" 2>&1) || fail "rpmlint failed: $report"
grep -q ' 0 errors, 0 warnings' <<<"$report" || fail "rpmlint: $report"

expect_same "brimwhistle" "$(query '%{NAME}')" "package name"
expect_same "MIT" "$(query '%{LICENSE}')" "licence"
[[ $(query '%{PACKAGER}') == *"<"*@*">" ]] || fail "packager: $(query '%{PACKAGER}')"
summary=$(query '%{SUMMARY}')
[[ $summary == [A-Z]* && $summary != *brimwhistle* ]] || fail "summary: $summary"
# The summary is taken from the about text, the description's first
# paragraph (its first letter made a capital).
about=" "$(query '%{DESCRIPTION}' | awk 'NF == 0 { exit } { print }' | tr -s ' \n' ' ')
[[ ${about,,} == *" ${summary,,}"* ]] || fail "summary \"$summary\" is not part of the about text: $about"
[[ $(query '%{DESCRIPTION}') != *CPack* ]] || fail "CPack's placeholder description"
expect_same "brimwhistle-$(query '%{VERSION}-%{RELEASE}.%{ARCH}').rpm" "$(basename "$rpm")" \
  "file name"

# Files and the package's own directories; the build-id links rpmbuild adds
# under /usr/lib/.build-id are left out.
expected="/usr/bin/brimwhistle
/usr/share/bash-completion/completions/brimwhistle
/usr/share/doc/brimwhistle
/usr/share/doc/brimwhistle/CHANGELOG.md
/usr/share/doc/brimwhistle/README.md
/usr/share/doc/brimwhistle/brimwhistle.cdx.json
/usr/share/fish/vendor_completions.d/brimwhistle.fish
/usr/share/licenses/brimwhistle
/usr/share/licenses/brimwhistle/LICENSE
/usr/share/man/man1/brimwhistle.1.gz
/usr/share/zsh/site-functions/_brimwhistle"
expect_same "$expected" "$(rpm -qpl "$rpm" 2>/dev/null | grep -v '^/usr/lib/\.build-id' |
  LC_ALL=C sort)" "files in the package"
expect_same "/usr/share/licenses/brimwhistle/LICENSE" "$(rpm -qpL "$rpm" 2>/dev/null)" \
  "%license file"
# Whatever the umask of the build: every directory 0755, every file 0644,
# the program 0755 (the build-id links rpmbuild adds are links).
expect_same "" "$(rpm -qplv "$rpm" 2>/dev/null | awk '!($1 == "drwxr-xr-x" || $1 == "-rw-r--r--" ||
  $1 == "-rwxr-xr-x" && $9 == "/usr/bin/brimwhistle" || $1 == "lrwxrwxrwx")')" \
  "entries of $rpm not 0755 (directories, the program) or 0644 (files)"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
(cd "$unpacked" && rpm2cpio "$rpm" | cpio -id --quiet)
expect_same "brimwhistle $(query '%{VERSION}')" "$("$unpacked/usr/bin/brimwhistle" --version)" \
  "packaged program's version line against the package version"
echo "ok: $rpm"
