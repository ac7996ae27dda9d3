#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `cmake --install` with DESTDIR, as a packager's tooling runs it, puts
# exactly the program, its manual page, its three completions and its
# documentation in the directories the build was configured with, and man,
# bash-completion, fish and zsh find them there (skipped when one is missing,
# after the rest has run); the README's uninstall step removes it all again,
# on a prefix laid out as Debian's /usr/local, and runs even after installing
# twice.
# Usage: install_test.sh BUILD_DIR VERSION BINDIR MANDIR DOCDIR BASH_DIR ZSH_DIR FISH_DIR
# (the directories absolute, as installed without DESTDIR).
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build_dir=$1 version=$2 bindir=$3 mandir=$4 docdir=$5 bash_dir=$6 zsh_dir=$7 fish_dir=$8
checkout=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Whatever the umask, every directory made is 0755, every file 0644 and the
# program 0755, so that other users find what root installed. The install
# made under the last umask is checked further.
for mask in 022 027 077; do
  destdir=$work/destdir-$mask
  (umask "$mask" && DESTDIR=$destdir cmake --install "$build_dir" >/dev/null)
  expect_same "" "$(wrong_modes "$destdir" ".$bindir/brimwhistle")" \
    "modes of DESTDIR=$destdir cmake --install under umask $mask"
done

expected=$(LC_ALL=C sort <<END
$bindir/brimwhistle
$bash_dir/brimwhistle
$fish_dir/brimwhistle.fish
$mandir/man1/brimwhistle.1.gz
$zsh_dir/_brimwhistle
$docdir/CHANGELOG.md
$docdir/LICENSE
$docdir/README.md
END
)
# The static musl program's build installs the notices of what it links.
if [[ -f $build_dir/THIRD-PARTY-NOTICES ]]; then
  expected=$(LC_ALL=C sort <<<"$expected"$'\n'"$docdir/THIRD-PARTY-NOTICES")
fi
expect_same "$expected" "$(cd "$destdir" && find . -type f | sed 's|^\.||' | LC_ALL=C sort)" \
  "installed files"

expect_same "brimwhistle $version" "$("$destdir$bindir/brimwhistle" --version)" \
  "installed program's version line"

if command -v man >/dev/null; then
  expect_same "$destdir$mandir/man1/brimwhistle.1.gz" \
    "$(MANPATH=$destdir$mandir man -w brimwhistle)" "man finds the page"
else
  skip_part man man-db "man finding the page"
fi
if [[ ! -f /usr/share/bash-completion/bash_completion ]]; then
  skip_part /usr/share/bash-completion/bash_completion bash-completion \
    "bash-completion loading the completion"
elif [[ $bash_dir == */bash-completion/completions ]]; then
  # bash-completion loads a command's completion on first use from
  # $XDG_DATA_DIRS/bash-completion/completions.
  loaded=$(XDG_DATA_DIRS=$destdir${bash_dir%/bash-completion/completions} \
    bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion
    __load_completion brimwhistle && complete -p brimwhistle')
  expect_same "complete -F _brimwhistle brimwhistle" "$loaded" "bash-completion loads it"
  # In root's interactive shell on Debian: /etc/bash.bashrc and root's
  # ~/.bashrc (base-files' dot.bashrc) load no completion; with the README's
  # line added to it, Tab's default handler loads the program's.
  dot_bashrc=/usr/share/base-files/dot.bashrc
  if [[ -f $dot_bashrc ]]; then
    line=$(sed -n '/^<!-- bash-completion -->$/,/^<!-- \/bash-completion -->$/{/^    /s/^    //p}' \
      "$checkout/README.md")
    mkdir "$work/root-home"
    { cat "$dot_bashrc" && echo "$line"; } >"$work/root-home/.bashrc"
    loaded=$(env -i HOME="$work/root-home" PATH="$destdir$bindir:/usr/sbin:/usr/bin:/sbin:/bin" \
      XDG_DATA_DIRS="$destdir${bash_dir%/bash-completion/completions}" bash -i -c '
      eval "default=($(complete -p -D))" && "${default[2]}" brimwhistle
      complete -p brimwhistle' 2>/dev/null) || true
    expect_same "complete -F _brimwhistle brimwhistle" "$loaded" \
      "Tab loads the completion in root's shell with the README's line in ~/.bashrc"
  else
    skip_part "$dot_bashrc" base-files "root's shell loading the completion"
  fi
fi
if command -v fish >/dev/null; then
  # fish loads a completion only for a command on PATH. It reads
  # <dir>/fish/vendor_completions.d for each dir in XDG_DATA_DIRS; with that
  # unset, as in many sessions, only its own /usr/share, so under another
  # prefix such as /usr/local the line the README gives adds the directory.
  path=$destdir$bindir:$PATH
  # What completing "--v" offers: the installed program's own help page lines.
  version_flag=$(help_page_flags "$destdir$bindir/brimwhistle" | grep -- '^--v')
  if [[ $fish_dir == */fish/vendor_completions.d ]]; then
    expect_same "$version_flag" \
      "$(PATH=$path XDG_DATA_DIRS=$destdir${fish_dir%/fish/vendor_completions.d} \
        fish -c 'complete -C "brimwhistle --v"')" \
      "fish loads it from vendor_completions.d in XDG_DATA_DIRS"
  fi
  expect_same "$version_flag" \
    "$(PATH=$path env -u XDG_DATA_DIRS fish -c '
      set -p fish_complete_path $argv[1]
      complete -C "brimwhistle --v"' "$destdir$fish_dir")" \
    "fish loads it with the README's fish_complete_path line"
else
  skip_part fish fish "fish loading the completion"
fi
if command -v zsh >/dev/null; then
  expect_same "_brimwhistle" \
    "$(zsh -f -c 'fpath=("$1" $fpath); autoload -U compinit; compinit -u -D; print -r -- $_comps[brimwhistle]' \
      _ "$destdir$zsh_dir")" "compinit registers it"
else
  skip_part zsh zsh "zsh registering the completion"
fi
# The README's uninstall step, after an install under a prefix laid out as
# Debian's /usr/local is (bin/, share/man/ and the rest exist, empty, and so
# do share/zsh/site-functions and share/zsh, which zsh-common makes), leaves
# the prefix as it was: every file and every directory the install made is
# gone, and nothing else. It names the default layout, so a build configured
# with other directories is not checked against it.
prefix=${bindir%/bin}
if [[ $bindir == "$prefix/bin" && $mandir == "$prefix/share/man" &&
  $docdir == "$prefix/share/doc/brimwhistle" &&
  $bash_dir == "$prefix/share/bash-completion/completions" &&
  $zsh_dir == "$prefix/share/zsh/site-functions" &&
  $fish_dir == "$prefix/share/fish/vendor_completions.d" ]]; then
  steps=$(sed -n '/^<!-- uninstall -->$/,/^<!-- \/uninstall -->$/{/^    /s/^    //p}' \
    "$checkout/README.md")
  expect_same "sudo release/tarball/uninstall.sh" "$steps" "the README's uninstall step"
  root=$work/root
  mkdir -p "$root/usr/local"/{bin,etc,games,include,lib,sbin,share/man,share/zsh/site-functions,src}
  ln -s share/man "$root/usr/local/man"
  chmod -R 755 "$root"
  snapshot() { (cd "$root" && find . -printf '%p %y %m %l\n' | LC_ALL=C sort); }
  before=$(snapshot)
  # The step as written, in the checkout, with this prefix, as the user
  # running the test; once with the copy installed in lib/brimwhistle/, which
  # knows its prefix.
  uninstall() {
    (cd "$checkout" && env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -euo pipefail -c "$1") \
      >"$work/out" 2>"$work/err"
  }
  for mask in 022 027 077; do
    if [[ $mask == 027 ]]; then
      step="$root/usr/local/lib/brimwhistle/uninstall.sh"
    else
      step="${steps//sudo /} $root/usr/local"
    fi
    for round in first second; do
      (umask "$mask" && cmake --install "$build_dir" --prefix "$root/usr/local" >/dev/null)
      [[ -x $root/usr/local/bin/brimwhistle ]] || fail "$round install under $root/usr/local"
    done
    expect_same "" "$(wrong_modes "$root/usr/local" $'./bin/brimwhistle\n./lib/brimwhistle/uninstall.sh')" \
      "modes of cmake --install --prefix $root/usr/local under umask $mask"
    uninstall "$step" || fail "the README's uninstall step failed: $step: $(<"$work/err")"
    expect_same "$before" "$(snapshot)" "the prefix after the README's uninstall step (umask $mask)"
  done
  # Run again, it says that nothing is installed there.
  ! uninstall "${steps//sudo /} $root/usr/local" || fail "a second uninstall succeeded"
  expect_same "uninstall.sh: brimwhistle is not installed under $root/usr/local: there is no \
$root/usr/local/lib/brimwhistle/installed." "$(<"$work/err")" "a second uninstall"
fi
finish "installed into $destdir"
