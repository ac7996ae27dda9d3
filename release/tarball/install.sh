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
# All or nothing: it first checks that it may write every directory it
# needs, then writes each file beside its place under a temporary name, and
# only then moves the files into place. A failure at any step undoes what
# this run did, so the prefix is left as it was. Every mode is set here, not
# taken from the umask: directories 0755, the program and uninstall.sh 0755,
# every other file 0644.
#
#   sudo brimwhistle-VERSION-ARCH/install.sh [PREFIX]
set -eu

usage_line="Usage: install.sh [-h|--help] [PREFIX]"
usage_error() {
  printf 'error: %s\n\n%s\n\nFor more information, try '\''--help'\''.\n' "$1" "$usage_line" >&2
  exit 2
}

prefix=/usr/local
given=0
options=1
for arg do
  if [ "$options" = 1 ]; then
    case $arg in
      -h | --help)
        cat <<END
Installs brimwhistle from this tarball under PREFIX (/usr/local unless given):
the program in bin/, its manual page, its bash, zsh and fish completions and
its documentation in share/, and in lib/brimwhistle/ the record of what it
installed, beside uninstall.sh, which removes exactly that. Installing over an
earlier install replaces it. Nothing is changed when a step fails.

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
  /*) ;;
  *) usage_error "the prefix must be an absolute directory, not '$prefix'" ;;
esac
while [ "$prefix" != / ] && [ "${prefix%/}" != "$prefix" ]; do prefix=${prefix%/}; done
[ "$prefix" = / ] && prefix=

here=$(cd "$(dirname "$0")" && pwd)
lib=$prefix/lib/brimwhistle
record=$lib/installed

# What an earlier install created stays this install's; its files that this
# version lacks are removed.
created=
old_files=
if [ -f "$record" ]; then
  created=$(sed -n 's/^dir //p' "$record")
  old_files=$(sed -n 's/^file //p' "$record")
fi

# "MODE SOURCE" per file, relative to this directory and to the prefix; the
# record itself is written last.
files=$(
  cd "$here"
  find bin share -type f | LC_ALL=C sort | sed 's|^bin/|755 bin/|; t; s|^|644 |'
  echo "755 uninstall.sh"
)
# Where each file goes.
target_of() {
  case $1 in
    uninstall.sh) echo "$lib/uninstall.sh" ;;
    *) echo "$prefix/$1" ;;
  esac
}
targets=$(
  while read -r mode file; do target_of "$file"; done <<END
$files
END
  echo "$record"
)

cannot_write() {
  echo "install.sh: cannot write in $1, so nothing was installed." >&2
  if [ "$(id -u)" = 0 ]; then
    echo "Give a prefix on a file system you can write." >&2
  else
    echo "Run it as root (sudo $0 ${prefix:-/}), or install under a directory of your own," >&2
    echo "such as ~/.local ($0 ~/.local)." >&2
  fi
  exit 1
}

# Every directory that gets a file, and every one that loses an old file,
# must be writable, or, where it does not exist yet, the nearest existing
# parent that will hold it.
while IFS= read -r target; do
  [ -n "$target" ] || continue
  if [ -d "$target" ] && [ ! -L "$target" ]; then
    echo "install.sh: $target is a directory, so nothing was installed. Move it away first." >&2
    exit 1
  fi
  dir=$(dirname "$target")
  while [ ! -e "$dir" ] && [ ! -L "$dir" ]; do dir=$(dirname "$dir"); done
  if [ ! -d "$dir" ]; then
    echo "install.sh: $dir is not a directory, so nothing was installed. Move it away first." >&2
    exit 1
  fi
  if [ ! -w "$dir" ] || [ ! -x "$dir" ]; then cannot_write "$dir"; fi
done <<END
$targets
$old_files
END

# What this run has done, for undo: directories it made (parents first),
# files written under their temporary names, files moved into place (a file
# they replaced waits as NAME.brimwhistle-old) and old files set aside.
made=
pending=
placed=
set_aside=
finished=0
undo() {
  [ "$finished" = 0 ] || return 0
  rm -f -- "$record.brimwhistle-text"
  while IFS= read -r target; do
    [ -n "$target" ] || continue
    rm -f -- "$target.brimwhistle-new"
  done <<END
$pending
END
  while IFS= read -r target; do
    [ -n "$target" ] || continue
    if [ -e "$target.brimwhistle-old" ]; then
      mv -f -- "$target.brimwhistle-old" "$target"
    else
      rm -f -- "$target"
    fi
  done <<END
$placed
END
  while IFS= read -r target; do
    [ -n "$target" ] || continue
    mv -f -- "$target.brimwhistle-old" "$target"
  done <<END
$set_aside
END
  printf '%s\n' "$made" | sed '/^$/d' | awk '{ line[NR] = $0 } END { for (i = NR; i > 0; i--) print line[i] }' |
    while IFS= read -r dir; do rmdir -- "$dir" 2>/dev/null || true; done
  echo "install.sh: installing under ${prefix:-/} failed, so nothing was installed: it is as it was." >&2
  if [ "$(id -u)" != 0 ]; then
    echo "If you may not write there, run it as root (sudo $0 ${prefix:-/}), or install under a" >&2
    echo "directory of your own, such as ~/.local ($0 ~/.local)." >&2
  fi
}
trap 'undo' EXIT
trap 'exit 1' HUP INT TERM

# Makes the directory $1 and its missing parents, each 0755, noting each one.
make_dir() {
  [ -d "$1" ] && return 0
  make_dir "$(dirname "$1")"
  mkdir -m 755 -- "$1"
  made=$(printf '%s\n%s' "$made" "$1")
}

# Writes $3 (mode $1, content from $2) as $3.brimwhistle-new.
stage() {
  make_dir "$(dirname "$3")"
  pending=$(printf '%s\n%s' "$pending" "$3")
  install -m "$1" -- "$2" "$3.brimwhistle-new"
}

while read -r mode file; do
  stage "$mode" "$here/$file" "$(target_of "$file")"
done <<END
$files
END

new_files=$(printf '%s\n' "$targets")
created=$(printf '%s\n%s\n' "$created" "$made" | sed '/^$/d' | awk '!seen[$0]++')
record_text=$(
  printf '%s\n' "$new_files" | sed 's/^/file /'
  printf '%s\n' "$created" | sed '/^$/d; s/^/dir /'
)
printf '%s\n' "$record_text" >"$record.brimwhistle-text"
stage 644 "$record.brimwhistle-text" "$record"
rm -f -- "$record.brimwhistle-text"

# Into place: each old file this version lacks, then each file replaced,
# waits as NAME.brimwhistle-old until every file is in; the record goes last.
while IFS= read -r file; do
  if [ -n "$file" ] && ! printf '%s\n' "$new_files" | grep -Fxq -- "$file" &&
    { [ -e "$file" ] || [ -L "$file" ]; }; then
    mv -f -- "$file" "$file.brimwhistle-old"
    set_aside=$(printf '%s\n%s' "$set_aside" "$file")
  fi
done <<END
$old_files
END
while IFS= read -r target; do
  if [ -e "$target" ] || [ -L "$target" ]; then mv -f -- "$target" "$target.brimwhistle-old"; fi
  placed=$(printf '%s\n%s' "$placed" "$target")
  mv -f -- "$target.brimwhistle-new" "$target"
done <<END
$new_files
END
pending=
finished=1
printf '%s\n%s\n' "$placed" "$set_aside" | while IFS= read -r target; do
  if [ -n "$target" ]; then rm -f -- "$target.brimwhistle-old"; fi
done

# whatis and apropos read man-db's index, which mandb brings up to date.
if command -v mandb >/dev/null 2>&1; then mandb -q 2>/dev/null || true; fi
echo "installed brimwhistle under ${prefix:-/}; to uninstall it: $lib/uninstall.sh"
