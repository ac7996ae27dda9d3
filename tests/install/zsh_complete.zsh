# SPDX-License-Identifier: MIT
# Drives an interactive zsh on a pseudo-terminal, started as a new shell
# starts on Debian: /etc/zsh/zshrc (which starts the completion system only
# on Ubuntu), then the .zshrc in the directory $1, which must start it. Types
# "$2 $3", presses Tab and prints what the terminal showed, ending with the
# edited line between <LINE> and </LINE>. compinit keeps what it found in
# $1/.zcompdump and reads it back on later runs, which saves seconds each.
zmodload zsh/zpty || exit 1
zpty shell "ZDOTDIR=${(q)1} zsh -i"
zpty -w shell "PS1=''; RPS1=''; PROMPT_EOL_MARK=''; LISTMAX=0;" \
  "show_line() { print -r -- \"<LINE>\$BUFFER</LINE>\"; BUFFER=''; };" \
  "zle -N show_line; bindkey '^X' show_line; print READY''NOW"
zpty -r shell out '*READYNOW*' || exit 1
zpty -w -n shell "$2 $3"$'\t\C-x'
zpty -r shell out '*</LINE>*' || exit 1
print -r -- "$out"
zpty -d shell
