#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# In a real shell with the generated completion loaded, completing "--v"
# offers the flags that start so, "-" offers exactly the command's flags
# (with their help texts where the shell shows descriptions), and a short
# flag is offered alone, never grown into a cluster. The first argument
# decides the outcome, so after any argument ("--", a flag, a cluster, a word
# the command rejects) nothing at all is offered, not even a file.
# Usage: completion_test.sh SHELL DOCS_DIR NAME (PROGRAM | FLAGS.tsv)
# Exits 77 (skipped) when SHELL is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

shell=$1 docs_dir=$(realpath "$2") name=$3 truth=$(realpath "$4")
# bash, zsh and fish each come in the Debian package of that name.
command -v "$shell" >/dev/null || skip_missing "$shell" "$shell"
# A file that the shell's file completion would offer for "-".
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
touch "$workdir/-file"
cd "$workdir"

# Prints what the shell offers for "$name $1", one "FLAG[<TAB>HELP]" a line;
# $1 is words separated by single spaces, the last one being completed.
offered_bash() {
  bash --norc --noprofile -c '
    source "$1" || exit 1
    read -ra registration <<<"$(complete -p "$2")" || exit 1
    for ((i = 0; i < ${#registration[@]}; i++)); do
      if [[ ${registration[i]} == -F ]]; then function=${registration[i + 1]}; fi
    done
    read -ra typed <<<"$3"
    COMP_WORDS=("$2" "${typed[@]}") COMP_CWORD=${#typed[@]}
    COMP_LINE="$2 $3" COMP_POINT=$((${#2} + 1 + ${#3}))
    "$function" "$2" "${typed[-1]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    if ((${#COMPREPLY[@]} > 0)); then printf "%s\n" "${COMPREPLY[@]}"; fi
  ' _ "$docs_dir/$name.bash" "$name" "$1"
}
offered_fish() {
  fish --no-config -c 'source $argv[1]; and complete -C "$argv[2] $argv[3]"' \
    "$docs_dir/$name.fish" "$name" "$1"
}
# zsh starts as a new interactive shell on Debian, with a ~/.zshrc that adds
# a copy of the completion's directory to fpath (one only this user can
# write to, as compinit wants), then holds the README's line that starts the
# completion system. zsh completes a single match into the line, lists
# several as "--help  -h  -- HELP", and leaves the line as typed for none.
if [[ $shell == zsh ]]; then
  compinit_line=$(sed -n '/^<!-- zsh-compinit -->$/,/^<!-- \/zsh-compinit -->$/{/^    /s/^    //p}' \
    "$here/../../README.md")
  [[ $compinit_line == *compinit* ]] ||
    fail "the README's line that starts zsh's completion is not where this test looks"
  mkdir "$workdir/functions"
  cp "$docs_dir/_$name" "$workdir/functions/"
  printf 'fpath=(%q $fpath)\n%s\n' "$workdir/functions" "$compinit_line" >"$workdir/.zshrc"
fi
offered_zsh() {
  local screen line
  screen=$(timeout 60 zsh -f "$here/zsh_complete.zsh" "$workdir" "$name" "$1" |
    tr '\r\a' '\n\n' | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g')
  if grep -qE '^-[^ ]*( +-[^ ]*)* +-- ' <<<"$screen"; then
    grep -E '^-[^ ]*( +-[^ ]*)* +-- ' <<<"$screen" | while read -r line; do
      local text=${line#* -- } forms=${line%% -- *}
      for form in $forms; do printf '%s\t%s\n' "$form" "${text%"${text##*[! ]}"}"; done
    done
  else
    line=$(sed -n 's/.*<LINE>\(.*\)<\/LINE>.*/\1/p' <<<"$screen")
    if [[ $line != "$name $1" ]]; then awk '{ print $NF }' <<<"$line"; fi
  fi
}
offered() { "offered_$shell" "$1" | LC_ALL=C sort; }

expected=$(expected_flags "$truth")
expect_same "$(flags_only "$expected" | grep -- '^--v')" "$(flags_only "$(offered --v)")" \
  "$shell: completing '$name --v'"
if [[ $shell == bash ]]; then
  expect_same "$(flags_only "$expected")" "$(offered -)" "$shell: completing '$name -'"
else
  expect_same "$expected" "$(offered -)" "$shell: completing '$name -'"
fi

first_short=$(flags_only "$expected" | grep -m1 -E '^-[^-]$')
expect_same "$first_short" "$(flags_only "$(offered "$first_short")")" \
  "$shell: completing '$name $first_short'"
second_short=$(flags_only "$expected" | grep -E '^-[^-]$' | grep -vx -- "$first_short" | head -n1)
for word in -- $(flags_only "$expected") "$first_short${second_short#-}" "${first_short}x" -x x; do
  expect_same "" "$(offered "$word -")" "$shell: completing '$name $word -'"
done
finish "$shell completes $name"
