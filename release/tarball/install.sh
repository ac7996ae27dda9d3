#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs brimwhistle from the unpacked binary tarball this script is in:
# bin/ and share/ under PREFIX (default /usr/local), and beside them
# PREFIX/lib/brimwhistle/uninstall.sh with the record it reads,
# PREFIX/lib/brimwhistle/installed: every file installed and every directory
# this install created (none that existed before, such as the empty
# share/zsh/site-functions Debian's zsh-common makes). Installing again over
# an install keeps the directories the first one created and removes files
# the new version no longer has.
#
#   sudo brimwhistle-VERSION-ARCH/install.sh [PREFIX]
set -eu

here=$(cd "$(dirname "$0")" && pwd)
prefix=${1:-/usr/local}
case $prefix in
  /*) ;;
  *)
    echo "install.sh: the prefix must be an absolute directory, not $prefix" >&2
    exit 2
    ;;
esac
while [ "$prefix" != / ] && [ "${prefix%/}" != "$prefix" ]; do prefix=${prefix%/}; done
[ "$prefix" = / ] && prefix=
lib=$prefix/lib/brimwhistle
record=$lib/installed

# What an earlier install created stays this install's.
created=
old_files=
if [ -f "$record" ]; then
  created=$(sed -n 's/^dir //p' "$record")
  old_files=$(sed -n 's/^file //p' "$record")
fi

# Makes the directory $1 and its missing parents, noting each one made.
make_dir() {
  [ -d "$1" ] && return 0
  make_dir "$(dirname "$1")"
  mkdir -m 755 "$1"
  created=$(printf '%s\n%s' "$created" "$1")
}

new_files=
while IFS= read -r file; do
  make_dir "$(dirname "$prefix/$file")"
  mode=644
  case $file in bin/*) mode=755 ;; esac
  install -m "$mode" "$here/$file" "$prefix/$file"
  new_files=$(printf '%s\n%s' "$new_files" "$prefix/$file")
done <<END
$(cd "$here" && find bin share -type f | LC_ALL=C sort)
END
make_dir "$lib"
install -m 755 "$here/uninstall.sh" "$lib/uninstall.sh"
new_files=$(printf '%s\n' "$new_files" "$lib/uninstall.sh" "$record" | sed '/^$/d')

# Files of an earlier version that this one does not have.
while IFS= read -r file; do
  if [ -n "$file" ] && ! printf '%s\n' "$new_files" | grep -Fxq -- "$file"; then rm -f -- "$file"; fi
done <<END
$old_files
END

{
  printf '%s\n' "$new_files" | sed 's/^/file /'
  printf '%s\n' "$created" | sed '/^$/d; s/^/dir /'
} >"$record.new"
chmod 644 "$record.new"
mv "$record.new" "$record"

# whatis and apropos read man-db's index, which mandb brings up to date.
if command -v mandb >/dev/null 2>&1; then mandb -q 2>/dev/null || true; fi
echo "installed brimwhistle under ${prefix:-/}; to uninstall: $lib/uninstall.sh"
