#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# In a real shell with the generated completion loaded, completing "--v"
# offers the flags that start so, and "-" offers exactly the command's flags
# (with their help texts where the shell shows descriptions).
# Usage: completion_test.sh SHELL DOCS_DIR NAME (PROGRAM | FLAGS.tsv)
# Exits 77 (skipped) when SHELL is not installed.
set -euo pipefail
here=$(dirname "$0")
source "$here/lib.sh"

shell=$1 docs_dir=$2 name=$3 truth=$4
command -v "$shell" >/dev/null || { echo "skipped: $shell is not installed"; exit 77; }

# Prints what the shell offers for "$name $1", one "FLAG[<TAB>HELP]" a line.
offered_bash() {
  bash --norc --noprofile -c '
    source "$1" || exit 1
    read -ra registration <<<"$(complete -p "$2")" || exit 1
    for ((i = 0; i < ${#registration[@]}; i++)); do
      if [[ ${registration[i]} == -F ]]; then function=${registration[i + 1]}; fi
    done
    COMP_WORDS=("$2" "$3") COMP_CWORD=1 COMP_LINE="$2 $3" COMP_POINT=$((${#2} + 1 + ${#3}))
    "$function" "$2" "$3" "$2"
    printf "%s\n" "${COMPREPLY[@]}"' _ "$docs_dir/$name.bash" "$name" "$1"
}
offered_fish() {
  fish --no-config -c 'source $argv[1]; and complete -C "$argv[2] $argv[3]"' \
    "$docs_dir/$name.fish" "$name" "$1"
}
# zsh completes a single match into the line and lists several as
# "--help  -h  -- HELP".
offered_zsh() {
  local screen
  screen=$(timeout 60 zsh -f "$here/zsh_complete.zsh" "$docs_dir" "$name" "$1" |
    tr '\r\a' '\n\n' | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g')
  if grep -qE '^-[^ ]*( +-[^ ]*)* +-- ' <<<"$screen"; then
    grep -E '^-[^ ]*( +-[^ ]*)* +-- ' <<<"$screen" | while read -r line; do
      local text=${line#* -- } forms=${line%% -- *}
      for form in $forms; do printf '%s\t%s\n' "$form" "${text%"${text##*[! ]}"}"; done
    done
  else
    sed -n 's/.*<LINE>\(.*\)<\/LINE>.*/\1/p' <<<"$screen" | awk '{ print $NF }'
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
echo "ok: $shell completes $name"
