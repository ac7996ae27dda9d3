# SPDX-License-Identifier: MIT
# Drives an interactive zsh on a pseudo-terminal: loads the completions in
# the directory $1, types "$2 $3", presses Tab and prints what the terminal
# showed, ending with the edited line between <LINE> and </LINE>. compinit
# keeps what it found in the file $4 and reads it back on later runs, which
# saves seconds each.
zmodload zsh/zpty || exit 1
zpty shell 'zsh -f -i'
zpty -w shell "PS1=''; PROMPT_EOL_MARK=''; LISTMAX=0; fpath=(${(q)1} \$fpath);" \
  "autoload -U compinit; compinit -u -d ${(q)4};" \
  "show_line() { print -r -- \"<LINE>\$BUFFER</LINE>\"; BUFFER=''; };" \
  "zle -N show_line; bindkey '^X' show_line; print READY''NOW"
zpty -r shell out '*READYNOW*' || exit 1
zpty -w -n shell "$2 $3"$'\t\C-x'
zpty -r shell out '*</LINE>*' || exit 1
print -r -- "$out"
zpty -d shell
