#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The binary tarball's install.sh and uninstall.sh, run as a user runs them:
# - -h and --help print the usage and change nothing; an unknown option is
#   refused with status 2 and changes nothing;
# - under umask 022, 027 and 077 every directory installed is 0755, every
#   file 0644, the program and uninstall.sh 0755, and uninstall leaves the
#   prefix as it was;
# - an install that cannot write everything (a read-only share/, a prefix
#   owned by root) or fails half-way (a file it cannot read) leaves the prefix
#   as it was, over an earlier install too, and says what to do, status 1;
# - mandb runs after the files are in place and after they are gone;
# - installing a version that lacks a file of the one installed removes that
#   file, and uninstalling then leaves nothing;
# - a directory the install created that has since gained another package's
#   file is kept, with a note, status 0;
# - uninstalling twice says that nothing is installed there; uninstalling
#   without the right to remove changes nothing and says to use sudo.
# Run as root, the install runs as the user nobody (setpriv), as the advice
# and the modes matter for a user who is not root.
# Usage: scripts_test.sh TREE, where TREE is an unpacked binary tarball or a
# configured build, whose install is laid out as a tarball, with the scripts
# of this source tree.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

scripts=$(cd "$(dirname "$0")/../../release/tarball" && pwd)
work=$(mktemp -d)
trap 'chmod -R u+rwX "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
tree=$work/tarball
if [[ -f $1/cmake_install.cmake ]]; then
  for component in program zsh docs; do
    DESTDIR=$work/stage cmake --install "$1" --component "$component" --prefix / >/dev/null
  done
  mkdir "$tree"
  cp -R "$work/stage/bin" "$work/stage/share" "$tree/"
  cp "$scripts/install.sh" "$scripts/uninstall.sh" "$tree/"
else
  cp -R "$1" "$tree"
fi
chmod -R u=rwX,go=rX "$tree"
chmod 755 "$tree/install.sh" "$tree/uninstall.sh" "$tree/bin/brimwhistle"

# Commands run as this user, or as nobody when this user is root (who may
# write anything), with no
# environment but PATH, whose first directory holds a mandb that notes each
# call and whether the manual page was installed at that moment.
if [[ $(id -u) == 0 ]]; then
  user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  owner=65534:65534
else
  user=()
  owner=$(id -u):$(id -g)
fi
fake=$work/fake-bin
faults=
mkdir "$fake"
cat >"$fake/mandb" <<'END'
#!/bin/sh
page=absent
if [ -f "$MANDB_PAGE" ]; then page=present; fi
echo "mandb $* (page $page)" >>"$MANDB_LOG"
END
chmod 755 "$fake/mandb"
mandb_log=$work/mandb.log
touch "$mandb_log"
chmod 666 "$mandb_log"
# run UMASK SCRIPT ARGS...: the script's output in $out and $err, its status in $status.
run() {
  local mask=$1
  shift
  status=0
  "${user[@]}" env -i PATH="${faults:+$faults:}$fake:/usr/sbin:/usr/bin:/sbin:/bin" HOME=/nonexistent LC_ALL=C.UTF-8 \
    MANDB_LOG="$mandb_log" MANDB_PAGE="$page" sh -c 'umask "$1"; shift; exec sh "$@"' _ "$mask" "$@" \
    >"$work/out" 2>"$work/err" || status=$?
  out=$(<"$work/out") err=$(<"$work/err")
}
# expect_run STATUS WHAT: the last run ended with STATUS.
expect_run() {
  ((status == $1)) || fail "$2: status $status, expected $1; stdout: $out; stderr: $err"
}
snapshot() { (cd "$1" && find . -printf '%p %y %m %s %l\n' | LC_ALL=C sort && find . -type f -exec md5sum {} + | LC_ALL=C sort); }
# A prefix owned by the user running the scripts, laid out as Debian's
# /usr/local (zsh-common's empty share/zsh/site-functions included).
new_prefix() {
  prefix=$work/$1
  mkdir -p "$prefix"/{bin,etc,games,include,lib,sbin,share/man,share/zsh/site-functions,src}
  ln -s share/man "$prefix/man"
  chmod -R 755 "$prefix"
  chown -R "$owner" "$prefix"
  page=$prefix/share/man/man1/brimwhistle.1.gz
}
installed_files=$(cd "$tree" && find bin share -type f | LC_ALL=C sort)
expected_files=$(sed 's|^|./|' <<<"$installed_files"$'\nlib/brimwhistle/installed\nlib/brimwhistle/uninstall.sh' |
  LC_ALL=C sort)

# Help and unknown options, before and after an install: nothing changes.
usage_line() { echo "Usage: $1 [-h|--help] [PREFIX]"; }
new_prefix options
before=$(snapshot "$prefix")
for round in before-install installed; do
  if [[ $round == installed ]]; then
    run 022 "$tree/install.sh" "$prefix"
    expect_run 0 "install into $prefix"
    before=$(snapshot "$prefix")
  fi
  for script in "$tree/install.sh" "$tree/uninstall.sh" "$prefix/lib/brimwhistle/uninstall.sh"; do
    [[ -f $script ]] || continue
    name=${script##*/}
    for args in "-h" "--help" "--help --bogus" "$prefix --help" "-h $prefix"; do
      run 022 "$script" $args
      expect_run 0 "$script $args"
      [[ $out == *"$(usage_line "$name")"* ]] || fail "$script $args prints no usage line: $out"
      expect_same "" "$err" "$script $args writes nothing on standard error"
      expect_same "$before" "$(snapshot "$prefix")" "$prefix after $script $args ($round)"
    done
    for args in "--bogus" "-x $prefix" "$prefix --bogus" "--bogus --help" "$prefix $prefix"; do
      run 022 "$script" $args
      expect_run 2 "$script $args"
      expect_same "" "$out" "$script $args writes nothing on standard output"
      [[ $err == "error: unexpected argument"*"$(usage_line "$name")"* ]] ||
        fail "$script $args: no usage error: $err"
      expect_same "$before" "$(snapshot "$prefix")" "$prefix after $script $args ($round)"
    done
  done
done

# Modes under each umask; mandb after the files are in and after they are gone.
for mask in 022 027 077; do
  new_prefix "umask-$mask"
  before=$(snapshot "$prefix")
  : >"$mandb_log"
  run "$mask" "$tree/install.sh" "$prefix"
  expect_run 0 "install under umask $mask"
  expect_same "$expected_files" "$(cd "$prefix" && find . -type f | LC_ALL=C sort)" \
    "files installed under umask $mask"
  modes=$(wrong_modes "$prefix" $'./bin/brimwhistle\n./lib/brimwhistle/uninstall.sh')
  expect_same "" "$modes" "modes installed under umask $mask (directories 755, programs 755, files 644)"
  run "$mask" "$prefix/lib/brimwhistle/uninstall.sh"
  expect_run 0 "uninstall under umask $mask"
  expect_same "$before" "$(snapshot "$prefix")" "$prefix after uninstalling under umask $mask"
  expect_same "mandb -q (page present)
mandb -q (page absent)" "$(<"$mandb_log")" "mandb's runs on install and uninstall, under umask $mask"
done
# An install that cannot write share/: refused before anything is written,
# with the way out.
new_prefix read-only
chmod 555 "$prefix/share"
before=$(snapshot "$prefix")
run 022 "$tree/install.sh" "$prefix"
expect_run 1 "install with a read-only share/"
[[ $err == *"cannot write in $prefix/share,"*"sudo $tree/install.sh $prefix"*"~/.local"* ]] ||
  fail "install with a read-only share/ does not say what to do: $err"
expect_same "$before" "$(snapshot "$prefix")" "$prefix after an install with a read-only share/"
# A prefix the user may not write at all, as /usr/local for a user not root.
new_prefix not-yours
chmod -R a-w "$prefix"
before=$(snapshot "$prefix")
run 022 "$tree/install.sh" "$prefix"
expect_run 1 "install into a prefix the user may not write"
[[ $err == *"cannot write in $prefix/"*"sudo $tree/install.sh $prefix"*"~/.local"* ]] ||
  fail "install into a prefix the user may not write does not say what to do: $err"
expect_same "$before" "$(snapshot "$prefix")" "$prefix after an install by a user who may not write it"

# A failure half-way, a file of the tarball it cannot read: what was written
# is undone, on an empty prefix and over an earlier install.
broken=$work/broken
cp -R "$tree" "$broken"
last=$(tail -n 1 <<<"$installed_files")
echo changed >>"$broken/$last"
chmod 000 "$broken/$last"
# The last step fails too: moving the record into place, after every other
# file has replaced the earlier install's (an mv that fails for the record).
faults=$work/faults
mkdir "$faults"
cat >"$faults/mv" <<'END'
#!/bin/sh
case $* in *installed.brimwhistle-new*) echo "mv: cannot move the record" >&2 && exit 1 ;; esac
exec /bin/mv "$@"
END
chmod 755 "$faults/mv"
# An earlier version: a file of it differs, and it has one this one lacks.
earlier=$work/earlier
cp -R "$tree" "$earlier"
echo earlier >>"$earlier/share/doc/brimwhistle/README.md"
echo earlier >"$earlier/share/doc/brimwhistle/OLD-NOTES"
new_prefix half-way
for round in fresh upgrade last-step; do
  faults=
  if [[ $round == upgrade ]]; then
    run 022 "$earlier/install.sh" "$prefix"
    expect_run 0 "install of an earlier version before the failing upgrade"
  fi
  before=$(snapshot "$prefix")
  if [[ $round == last-step ]]; then
    faults=$work/faults
    run 022 "$tree/install.sh" "$prefix"
  else
    run 022 "$broken/install.sh" "$prefix"
  fi
  expect_run 1 "install that fails half-way ($round)"
  [[ $err == *"nothing was installed"* ]] || fail "the failed install ($round) does not say so: $err"
  expect_same "$before" "$(snapshot "$prefix")" "$prefix after an install that failed half-way ($round)"
done
faults=

# An upgrade from a version with a file, in a directory of its own, that this
# version lacks: the file and, on uninstall, its directory are gone.
new_prefix upgrade
before=$(snapshot "$prefix")
old=$work/old
cp -R "$tree" "$old"
mkdir -p "$old/share/brimwhistle-old"
echo old >"$old/share/brimwhistle-old/notes"
echo old >"$old/share/doc/brimwhistle/OLD-NOTES"
chmod -R go=rX "$old"
run 022 "$old/install.sh" "$prefix"
expect_run 0 "install of the old version"
run 022 "$tree/install.sh" "$prefix"
expect_run 0 "install of the new version over the old"
expect_same "$expected_files" "$(cd "$prefix" && find . -type f | LC_ALL=C sort)" \
  "files after installing the new version over the old"
run 022 "$tree/uninstall.sh" "$prefix"
expect_run 0 "uninstall after the upgrade"
expect_same "$before" "$(snapshot "$prefix")" "$prefix after uninstalling an upgrade"

# A directory the install created that another package's file now shares:
# the file and the directory stay, with a note.
new_prefix shared
rmdir "$prefix/share/zsh/site-functions" "$prefix/share/zsh"
before=$(snapshot "$prefix")
run 022 "$tree/install.sh" "$prefix"
expect_run 0 "install that creates share/zsh"
echo other >"$prefix/share/zsh/site-functions/_other"
run 022 "$tree/uninstall.sh" "$prefix"
expect_run 0 "uninstall with another package's file in a directory it created"
expect_same "uninstall.sh: left $prefix/share/zsh/site-functions, which holds files the install did not put there
uninstall.sh: left $prefix/share/zsh, which holds files the install did not put there" "$err" \
  "the note on the directories kept"
rm "$prefix/share/zsh/site-functions/_other"
rmdir "$prefix/share/zsh/site-functions" "$prefix/share/zsh"
expect_same "$before" "$(snapshot "$prefix")" "$prefix after uninstall, but for the directories kept"

# Uninstalling twice, and without the right to.
new_prefix twice
run 022 "$tree/install.sh" "$prefix"
expect_run 0 "install before uninstalling twice"
before=$(snapshot "$prefix")
chmod a-w "$prefix/share/doc/brimwhistle"
before=$(snapshot "$prefix")
run 022 "$prefix/lib/brimwhistle/uninstall.sh"
expect_run 1 "uninstall by a user who may not remove every file"
[[ $err == *"nothing was removed"*"sudo $prefix/lib/brimwhistle/uninstall.sh"* ]] ||
  fail "uninstall without the right to does not say to use sudo: $err"
expect_same "$before" "$(snapshot "$prefix")" "$prefix after an uninstall without the right to"
chmod u+w "$prefix/share/doc/brimwhistle"
for round in first second; do
  run 022 "$tree/uninstall.sh" "$prefix"
  [[ $round == first ]] && expect_run 0 "uninstall" && continue
  expect_run 1 "a second uninstall"
  expect_same "uninstall.sh: brimwhistle is not installed under $prefix: there is no $prefix/lib/brimwhistle/installed." \
    "$err" "a second uninstall"
done
finish "install.sh and uninstall.sh from $1"
