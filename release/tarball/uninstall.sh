#!/bin/sh
# SPDX-License-Identifier: MIT
# Uninstalls brimwhistle from PREFIX: removes every file that its install
# recorded in PREFIX/lib/brimwhistle/installed, then every directory that
# install created, deepest first, and no other. A created directory that has
# since come to hold something else is left, with a note (the status stays
# 0: what the install put there is gone). Then man-db's index is brought up
# to date, so that whatis no longer finds the manual page.
#
# The same script is in the tarball beside install.sh, in the source tree,
# and installed as PREFIX/lib/brimwhistle/uninstall.sh. Its prefix is the one
# given, else the one it is installed under, else /usr/local. The copy beside
# install.sh outlives the install, so a second run can say that nothing is
# installed there.
#
#   sudo brimwhistle-VERSION-ARCH/uninstall.sh [PREFIX]
set -eu

usage_line="Usage: uninstall.sh [-h|--help] [PREFIX]"
usage_error() {
  printf 'error: %s\n\n%s\n\nFor more information, try '\''--help'\''.\n' "$1" "$usage_line" >&2
  exit 2
}

here=$(cd "$(dirname "$0")" && pwd)
case $here in
  */lib/brimwhistle) prefix=${here%/lib/brimwhistle} ;;
  *) prefix=/usr/local ;;
esac
given=0
options=1
for arg do
  if [ "$options" = 1 ]; then
    case $arg in
      -h | --help)
        cat <<END
Uninstalls brimwhistle from PREFIX (${prefix:-/} unless given): removes the
files its install recorded in PREFIX/lib/brimwhistle/installed and the
directories that install created, and no other. Nothing is changed when it may
not remove them all.

$usage_line

Options:
  -h, --help  Print help
END
        exit 0
        ;;
      --)
        options=0
        continue
        ;;
      -?*) usage_error "unexpected argument '$arg' found" ;;
    esac
  fi
  [ "$given" = 0 ] || usage_error "unexpected argument '$arg' found: the prefix is '$prefix'"
  prefix=$arg
  given=1
done
case $prefix in
  /* | '') ;;
  *) usage_error "the prefix must be an absolute directory, not '$prefix'" ;;
esac
[ "$given" = 0 ] || [ -n "$prefix" ] || usage_error "the prefix must be an absolute directory, not ''"
while [ "$prefix" != / ] && [ "${prefix%/}" != "$prefix" ]; do prefix=${prefix%/}; done
[ "$prefix" = / ] && prefix=

record=$prefix/lib/brimwhistle/installed
if [ ! -f "$record" ]; then
  echo "uninstall.sh: brimwhistle is not installed under ${prefix:-/}: there is no $record." >&2
  if [ "$given" = 0 ]; then
    echo "If you installed it under another prefix, give that one: $0 PREFIX" >&2
  fi
  exit 1
fi
files=$(sed -n 's/^file //p' "$record")
dirs=$(sed -n 's/^dir //p' "$record" | awk '{ line[NR] = $0 } END { for (i = NR; i > 0; i--) print line[i] }')

# Nothing is removed unless everything can be: the directory of every file
# and the parent of every directory must be writable.
while IFS= read -r path; do
  [ -n "$path" ] || continue
  [ -e "$path" ] || [ -L "$path" ] || continue
  dir=$(dirname "$path")
  if [ ! -w "$dir" ] || [ ! -x "$dir" ]; then
    echo "uninstall.sh: cannot remove $path from $dir, so nothing was removed." >&2
    echo "Run it as root: sudo $0${prefix:+ $prefix}" >&2
    exit 1
  fi
done <<END
$files
$dirs
END

while IFS= read -r file; do
  if [ -n "$file" ]; then rm -f -- "$file"; fi
done <<END
$files
END

while IFS= read -r dir; do
  if [ -n "$dir" ] && [ -d "$dir" ] && ! rmdir -- "$dir" 2>/dev/null; then
    echo "uninstall.sh: left $dir, which holds files the install did not put there" >&2
  fi
done <<END
$dirs
END
if command -v mandb >/dev/null 2>&1; then mandb -q 2>/dev/null || true; fi
echo "uninstalled brimwhistle from ${prefix:-/}"
