# SPDX-License-Identifier: MIT
# Helpers shared by the documentation and installation tests (sourced).

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Compares two texts; on a difference prints both and fails with $3.
expect_same() {
  if [[ $1 != "$2" ]]; then
    printf 'expected:\n%s\nactual:\n%s\n' "$1" "$2" >&2
    fail "$3"
  fi
}

# The flags a source of truth offers, one "FLAG<TAB>HELP" line each, sorted.
# The source is either a .tsv file or a program whose help page lists them.
expected_flags() {
  if [[ $1 == *.tsv ]]; then
    LC_ALL=C sort "$1"
    return
  fi
  help_page_flags "$1" | LC_ALL=C sort
}

# The flags the program's help page lists, one "FLAG<TAB>HELP" line each, in
# the page's order.
help_page_flags() {
  # Help page lines: "  -h, --help     HELP", "      --long  HELP" or "  -x  HELP".
  NO_COLOR=1 "$1" --help | awk '
    /^Options:/ { options = 1; next }
    options && /^ +-/ {
      line = $0
      sub(/^ +/, "", line)
      split_at = index(line, "  ")
      forms = substr(line, 1, split_at - 1)
      text = substr(line, split_at)
      sub(/^ +/, "", text)
      n = split(forms, form, ", ")
      for (i = 1; i <= n; i++) print form[i] "\t" text
    }'
}

# The first column of tab-separated lines.
flags_only() { cut -f1 <<<"$1"; }

# Fails unless the command $1 is installed, naming the Debian package $2 that
# has it: a packaging check never passes by leaving out what it cannot run.
require_tool() {
  command -v "$1" >/dev/null || fail "$1 is missing: install the package $2 (apt-get install $2)"
}

# A test exits with 77 when it is skipped (tests/install/CMakeLists.txt tells
# ctest), and says why on a line "skipped: ...". When the reason is a missing
# tool the line ends "TOOL is not installed (Debian package PACKAGE)": CI
# fails on those (tools/check_skips.sh), and the package names what to install.

# skip_missing TOOL PACKAGE: skips the whole test because TOOL is missing.
skip_missing() {
  echo "skipped: $1 is not installed (Debian package $2)"
  exit 77
}

# skip_part TOOL PACKAGE WHAT: notes that the part WHAT of a test was left out
# because TOOL is missing; finish then ends the test as skipped.
parts_skipped=0
skip_part() {
  echo "skipped: $3: $1 is not installed (Debian package $2)"
  parts_skipped=1
}

# Ends a test that got this far: skipped if a part was left out, otherwise
# passed, printing "ok: $1".
finish() {
  if ((parts_skipped)); then exit 77; fi
  echo "ok: $1"
}

# The entries under the directory $1 whose mode is not the one installed:
# directories 0755, the programs named in $2 (one a line, as find prints them
# from $1: "./bin/brimwhistle") 0755, every other file 0644. Links are not
# checked: their mode means nothing.
wrong_modes() {
  (cd "$1" && find . -mindepth 1 ! -type l -printf '%y %m %p\n') | LC_ALL=C sort -k3 |
    awk -v programs="$2" '
      BEGIN { n = split(programs, names, "\n"); for (i = 1; i <= n; i++) program[names[i]] = 1 }
      $1 == "d" && $2 != 755 || $1 == "f" && $2 != ($3 in program ? 755 : 644) || $1 !~ /^[df]$/'
}
