#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The generated manual page renders without a groff warning, names exactly
# the command's flags in SYNOPSIS and OPTIONS, never breaks an option at any
# line length, prints the about text unchanged, gives whatis a NAME line it
# keeps whole, lets fish's completion generator find every flag, carries a
# date and has the sections a reader looks for.
# Usage: man_page_test.sh DOCS_DIR NAME (PROGRAM | FLAGS.tsv)
set -euo pipefail
source "$(dirname "$0")/lib.sh"

docs_dir=$1 name=$2 truth=$3
page=$docs_dir/$name.1
require_tool groff groff-base

warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff failed on $page"
expect_same "" "$warnings" "groff warns about $page"

# One very long line per paragraph, so nothing is hyphenated or wrapped.
rendered=$(groff -man -Tutf8 -P-cbou -rLL=2000n "$page" 2>/dev/null | sed 's/\xE2\x88\x92/-/g')
# The lines of section $1 of the rendered page $2 (by default the long-line one).
section() { awk -v name="$1" '$0 == name { on = 1; next } /^[A-Z]/ { on = 0 } on' <<<"${2-$rendered}"; }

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

# fish's completion generator (create_manpage_completions.py, shipped with
# fish) reads OPTIONS as other parsers of manual pages do. It must find every
# flag, the short and long forms of one flag on one line: "-h --help".
generator=/usr/share/fish/tools/create_manpage_completions.py
if [[ ! -f $generator ]]; then
  skip_part create_manpage_completions.py fish "fish's completion generator on $page"
else
  require_tool python3 python3
  # Flags with the same help text are one flag; its short forms come first.
  expected_options=$(awk -F '\t' '
    { forms[$2] = $1 ~ /^--/ ? forms[$2] " " $1 : $1 " " forms[$2] }
    END { for (text in forms) print forms[text] }' <<<"$(expected_flags "$truth")" |
    sed 's/  */ /g; s/^ //; s/ $//' | LC_ALL=C sort)
  generated=$(python3 "$generator" --stdout "$page" 2>&1) ||
    fail "fish's completion generator failed on $page: $generated"
  found_options=$(awk '
    $1 == "complete" {
      line = ""
      for (i = 2; i < NF && $i != "-d"; i++) {
        if ($i == "-s" || $i == "-o") line = line " -" $(i + 1)
        if ($i == "-l") line = line " --" $(i + 1)
      }
      print substr(line, 2)
    }' <<<"$generated" | LC_ALL=C sort)
  expect_same "$expected_options" "$found_options" \
    "fish's completion generator does not find the flags of $page: $generated"
  # What it shows beside each flag is the page's own text: whole, cut at the
  # end of a sentence, or its first characters followed by "…". It cuts at
  # every full stop, so one inside a sentence (a version number) garbles it.
  # It leaves groff's \(aq, an apostrophe, as it is: that is fish's own limit.
  misread=$(python3 - "$generated" "$(section OPTIONS)" <<'END'
import re, sys
generated, options = sys.argv[1], sys.argv[2].split("\n")
texts = {}
for tag, text in zip(options, options[1:]):
    if re.match(r" {7}-", tag):
        for form in tag.strip().split(", "):
            texts[form] = text.strip()
for line in generated.split("\n"):
    match = re.match(r"complete -c \S+ (.*?) -d '(.*)'$", line)
    if not match:
        continue
    flag = re.search(r"-[slo] (\S+)", match.group(1))
    form = ("--" if flag.group(0)[1] == "l" else "-") + flag.group(1)
    shown = re.sub(r"\\(.)", r"\1", match.group(2)).replace("\\(aq", "'")
    text = texts.get(form, "")
    if shown.endswith("\u2026"):
        ok = text.startswith(shown[:-1])
    else:
        ok = text.rstrip(".") == shown or text.startswith(shown + ". ")
    if not ok:
        print(f"{form}: shown as \"{shown}\", the page says \"{text}\"")
END
  )
  expect_same "" "$misread" "fish's completion generator misreads the descriptions of $page"
fi

normalize() { tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# The package description's first paragraph is the about text.
about=$(awk 'NF == 0 { exit } { print }' "$docs_dir/$name.description" | normalize)
description=$(section DESCRIPTION | normalize)
[[ $description == "$about"* ]] ||
  expect_same "$about" "$description" "DESCRIPTION does not start with the about text"

# whatis shows "NAME (1) - SUMMARY" from what lexgrog reads. The summary is
# also the packages' synopsis: at most 79 columns (rpmlint's limit; lintian's
# is 80).
summary=$(<"$docs_dir/$name.summary")
if command -v lexgrog >/dev/null; then
  expect_same "$page: \"$name - $summary\"" "$(lexgrog "$page")" "whatis entry"
else
  skip_part lexgrog man-db "the whatis entry"
fi
((${#summary} <= 79)) || fail "summary longer than 79 columns: $summary"

# The date, from the .TH line, is a YYYY-MM-DD date in the footer.
date=$(sed -n 's/^\.TH "[^"]*" 1 "\([0-9-]*\)" .*/\1/p' "$page")
[[ $date =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] || fail "no date on the .TH line of $page"
[[ $(tail -n 1 <<<"$rendered") == *"$date"* ]] || fail "the footer does not show $date"

# At no line length from 20 to 100 is an option broken, anywhere on the page:
# - no word with a dash in it (an option may be one) is hyphenated: groff
#   marks a hyphenated word with U+2010 at the end of its line, and the word
#   goes on at the start of the next;
# - each flag is spelled whole as often as on one long line, so none is split
#   at a line end without a mark either;
# - each SYNOPSIS item ("[-V|--version]") stays on one line.
# Each width is rendered into a file named after it, then one awk reads them all.
renders=$(mktemp -d)
trap 'rm -rf "$renders"' EXIT
for width in $(seq 20 100) 2000; do
  groff -man -Tutf8 -P-cbou -rLL="${width}n" "$page" >"$renders/$width" 2>/dev/null
done
broken=$(cd "$renders" && awk -v flags="$(tr '\n' ' ' <<<"$expected")" '
  # How often `flag` stands whole in `line`: not inside a longer word.
  function spelled(line, flag, count, from, at) {
    count = 0
    for (from = 1; (at = index(substr(line, from), flag)) > 0; from += at) {
      at += from - 1
      if (substr(line, at - 1, 1) !~ /[[:alnum:]_-]/ &&
          substr(line, at + length(flag), 1) !~ /[[:alnum:]_-]/) count++
      at = at - from + 1
    }
    return count
  }
  BEGIN { n = split(flags, flag, " ") }
  FNR == 1 { width = FILENAME; widths[width] = 1; section = ""; hyphenated = "" }
  {
    gsub(/\342\210\222/, "-")  # the minus sign \- renders as
    if (/^[A-Z]/) section = $0
    if (hyphenated != "") {
      word = $1
      if (hyphenated word ~ /-/) {
        print "line length " width ": hyphenated: " hyphenated "\342\200\220 / " word
      }
      hyphenated = ""
    }
    if (/\342\200\220$/) {
      hyphenated = $NF
      sub(/\342\200\220$/, "", hyphenated)
    }
    if (section == "SYNOPSIS" && gsub(/\[/, "[") != gsub(/\]/, "]"))
      print "line length " width ": SYNOPSIS item split: " $0
    for (i = 1; i <= n; i++) count[width, flag[i]] += spelled($0, flag[i])
  }
  END {
    for (width in widths) for (i = 1; i <= n; i++) {
      if (count[width, flag[i]] != count[2000, flag[i]]) {
        print "line length " width ": " flag[i] " whole " count[width, flag[i]] " times, " \
          count[2000, flag[i]] " on one long line"
      }
    }
  }' $(seq 20 100) 2000 | LC_ALL=C sort -n -k3)
expect_same "" "$broken" "$page breaks an option"

headings=$(grep -E '^[A-Z][A-Z ]*$' <<<"$rendered" | tr '\n' ',')
expect_same "NAME,SYNOPSIS,DESCRIPTION,OPTIONS,EXIT STATUS,ENVIRONMENT,EXAMPLES,SEE ALSO,COPYRIGHT," \
  "$headings" "sections of $page"
finish "$page"
