#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The generated manual page renders without a groff warning, names exactly
# the command's flags in SYNOPSIS and OPTIONS, and prints the about text
# unchanged. Usage: man_page_test.sh DOCS_DIR NAME (PROGRAM | FLAGS.tsv)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

docs_dir=$1 name=$2 truth=$3
page=$docs_dir/$name.1
command -v groff >/dev/null || fail "groff is not installed"

warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff failed on $page"
expect_same "" "$warnings" "groff warns about $page"

# One very long line per paragraph, so nothing is hyphenated or wrapped.
rendered=$(groff -man -Tutf8 -P-cbou -rLL=2000n "$page" 2>/dev/null | sed 's/\xE2\x88\x92/-/g')
section() { awk -v name="$1" '$0 == name { on = 1; next } /^[A-Z]/ { on = 0 } on' <<<"$rendered"; }

expected=$(flags_only "$(expected_flags "$truth")")

synopsis_flags=$(section SYNOPSIS | grep -oE '\[[^]]*\]' | tr -d '[]' | tr '|' '\n' | LC_ALL=C sort)
expect_same "$expected" "$synopsis_flags" "SYNOPSIS does not list exactly the command's flags"

# Tag lines of OPTIONS are indented by 7 columns: "-h, --help".
option_flags=$(section OPTIONS | sed -n 's/^       \(-.*\)$/\1/p' | sed 's/, /\n/g' | LC_ALL=C sort)
expect_same "$expected" "$option_flags" "OPTIONS does not list exactly the command's flags"

normalize() { tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
about=$(normalize <"$docs_dir/$name.description")
description=$(section DESCRIPTION | normalize)
[[ $description == "$about"* ]] ||
  expect_same "$about" "$description" "DESCRIPTION does not start with the about text"
echo "ok: $page"
