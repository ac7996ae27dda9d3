#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `cmake --install` into an empty prefix puts exactly the program, its manual
# page and its three completions where they belong, and man, bash-completion,
# fish and zsh find them there (each where installed).
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"

build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

expected="bin/brimwhistle
share/bash-completion/completions/brimwhistle
share/fish/vendor_completions.d/brimwhistle.fish
share/man/man1/brimwhistle.1.gz
share/zsh/site-functions/_brimwhistle"
expect_same "$expected" "$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)" \
  "installed files"

expect_same "brimwhistle 0.0.1" "$("$prefix/bin/brimwhistle" --version)" "installed program"

if command -v man >/dev/null; then
  expect_same "$prefix/share/man/man1/brimwhistle.1.gz" \
    "$(MANPATH=$prefix/share/man man -w brimwhistle)" "man finds the page"
fi
if [[ -f /usr/share/bash-completion/bash_completion ]]; then
  # bash-completion loads a command's completion on first use from
  # $XDG_DATA_DIRS/bash-completion/completions.
  loaded=$(XDG_DATA_DIRS=$prefix/share bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion
    __load_completion brimwhistle && complete -p brimwhistle')
  expect_same "complete -F _brimwhistle brimwhistle" "$loaded" "bash-completion loads it"
fi
if command -v fish >/dev/null; then
  # fish loads a completion only for a command on PATH.
  expect_same "--version	Print version" \
    "$(PATH=$prefix/bin:$PATH XDG_DATA_DIRS=$prefix/share fish -c 'complete -C "brimwhistle --v"')" \
    "fish loads it from vendor_completions.d"
fi
if command -v zsh >/dev/null; then
  expect_same "_brimwhistle" \
    "$(zsh -f -c 'fpath=("$1" $fpath); autoload -U compinit; compinit -u -D; print -r -- $_comps[brimwhistle]' \
      _ "$prefix/share/zsh/site-functions")" "compinit registers it"
fi
echo "ok: installed into $prefix"
