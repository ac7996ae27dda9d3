# SPDX-License-Identifier: MIT
# Reads release/architectures.tsv, the one table of the architectures whose
# binary tarballs a release makes (its comments give the columns), for the
# shell scripts that check or install for them. Source it:
#
#   architecture_machines                 every machine, one a line, in order
#   architecture MACHINE COLUMN           the field, empty for "-"; status 1
#                                         when the table has no such machine
#   architecture_column COLUMN            the column for every machine
architectures_table=$(dirname "${BASH_SOURCE[0]}")/architectures.tsv

# Prints the field of COLUMN ($2) in the row of MACHINE ($1), or the column
# for every row when the machine is empty.
architectures_read() {
  awk -F '\t' -v machine="$1" -v column="$2" -v table="$architectures_table" '
    /^#/ {
      if (index($0, "\t")) {
        sub(/^# ?/, "")
        for (i = 1; i <= NF; i++) at[$i] = i
      }
      next
    }
    !(column in at) { print table ": no column " column > "/dev/stderr"; bad = 2; exit }
    NF == 0 { next }
    machine == "" || $1 == machine { print ($(at[column]) == "-" ? "" : $(at[column])); found = 1 }
    END { if (bad) exit bad; exit !found }' "$architectures_table"
}
architecture() { architectures_read "$1" "$2"; }
architecture_column() { architectures_read "" "$1"; }
architecture_machines() { architectures_read "" machine; }
