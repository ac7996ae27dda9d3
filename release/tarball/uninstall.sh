#!/bin/sh
# SPDX-License-Identifier: MIT
# Uninstalls brimwhistle: removes every file that its install recorded in
# `installed`, beside this script, then every directory that install created,
# deepest first, and no other. A created directory that has since come to
# hold something else is left, with a note (the status stays 0: what the
# install put there is gone). Then man-db's index is brought up
# to date, so that whatis no longer finds the manual page.
#
#   sudo PREFIX/lib/brimwhistle/uninstall.sh
set -eu

record=$(cd "$(dirname "$0")" && pwd)/installed
if [ ! -f "$record" ]; then
  echo "uninstall.sh: $record is missing: nothing recorded to uninstall" >&2
  exit 1
fi
files=$(sed -n 's/^file //p' "$record")
dirs=$(sed -n 's/^dir //p' "$record" | awk '{ line[NR] = $0 } END { for (i = NR; i > 0; i--) print line[i] }')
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
