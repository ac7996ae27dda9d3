#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The generated manual page renders without a groff warning, names exactly
# the command's flags in SYNOPSIS and OPTIONS, never hyphenates an option,
# prints the about text unchanged, gives whatis a NAME line it keeps whole, carries a date and has
# the sections a reader looks for.
# Usage: man_page_test.sh DOCS_DIR NAME (PROGRAM | FLAGS.tsv)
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
options_in_order=$(section OPTIONS | sed -n 's/^       \(-.*\)$/\1/p' | sed 's/, /\n/g')
option_flags=$(LC_ALL=C sort <<<"$options_in_order")
expect_same "$expected" "$option_flags" "OPTIONS does not list exactly the command's flags"
# ...and in the order of the help page.
if [[ $truth != *.tsv ]]; then
  listed=$(flags_only "$(help_page_flags "$truth")")
  expect_same "$listed" "$options_in_order" "OPTIONS does not list the flags in the help page's order"
fi

normalize() { tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# The package description's first paragraph is the about text.
about=$(awk 'NF == 0 { exit } { print }' "$docs_dir/$name.description" | normalize)
description=$(section DESCRIPTION | normalize)
[[ $description == "$about"* ]] ||
  expect_same "$about" "$description" "DESCRIPTION does not start with the about text"

# whatis shows "NAME (1) - SUMMARY" from what lexgrog reads; an 80-column
# terminal shows it whole when the summary is short.
summary=$(<"$docs_dir/$name.summary")
if command -v lexgrog >/dev/null; then
  expect_same "$page: \"$name - $summary\"" "$(lexgrog "$page")" "whatis entry"
fi
whatis_line="$name (1) - $summary"
((${#whatis_line} <= 80)) || fail "whatis line longer than 80 columns: $whatis_line"

# The date, from the .TH line, is a YYYY-MM-DD date in the footer.
date=$(sed -n 's/^\.TH "[^"]*" 1 "\([0-9-]*\)" .*/\1/p' "$page")
[[ $date =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || fail "no date on the .TH line of $page"
[[ $(tail -n 1 <<<"$rendered") == *"$date"* ]] || fail "the footer does not show $date"

# No line length hyphenates an option: groff marks a hyphenated word with
# U+2010 at the end of its line.
for width in $(seq 20 2 100); do
  split=$(groff -man -Tutf8 -P-cbou -rLL="${width}n" "$page" 2>/dev/null |
    sed 's/\xE2\x88\x92/-/g' | grep -E $'(^|[ (\'])-[^ ]*\xE2\x80\x90$' || true)
  expect_same "" "$split" "$page hyphenates an option at line length $width"
done

headings=$(grep -E '^[A-Z][A-Z ]*$' <<<"$rendered" | tr '\n' ',')
expect_same "NAME,SYNOPSIS,DESCRIPTION,OPTIONS,EXIT STATUS,ENVIRONMENT,EXAMPLES,SEE ALSO,COPYRIGHT," \
  "$headings" "sections of $page"
echo "ok: $page"
