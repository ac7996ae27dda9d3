// SPDX-License-Identifier: MIT
// The colour decision: the colour variables that are set and whether the
// stream is a terminal, and whether its text is coloured. The unit tests ask
// the decision itself; the end-to-end tests run the program with exactly
// this environment and the stream on a terminal or a pipe, once for the help
// page on standard output and once for a report on standard error.
#pragma once

#include "cases/strings.h"

namespace cases {

struct ColorCase {
  Strings env;  // "NAME=value" each; nothing else is set
  bool terminal;
  bool colored;
};

inline constexpr ColorCase COLOR_CASES[] = {
    {{}, true, false},
    {{}, false, false},
    {{"TERM=xterm"}, true, true},
    {{"TERM=xterm"}, false, false},
    {{"TERM=dumb"}, true, false},
    {{"TERM="}, true, true},  // set, though empty
    // NO_COLOR wins over everything, but only when not empty.
    {{"NO_COLOR=1", "CLICOLOR_FORCE=1"}, false, false},
    {{"NO_COLOR=1", "CLICOLOR_FORCE=1", "TERM=xterm"}, true, false},
    {{"NO_COLOR=1", "TERM=xterm"}, true, false},
    {{"NO_COLOR=", "TERM=xterm"}, true, true},
    // CLICOLOR_FORCE colours even a pipe, but only when not empty.
    {{"CLICOLOR_FORCE=1"}, false, true},
    {{"CLICOLOR_FORCE="}, false, false},
    {{"CLICOLOR_FORCE=", "TERM=xterm"}, false, false},
    {{"CLICOLOR_FORCE=1", "CLICOLOR=0"}, false, true},
    // CLICOLOR=0, exactly, turns colour off; any other value turns it on for
    // a terminal, even with TERM=dumb.
    {{"CLICOLOR=0", "TERM=xterm"}, true, false},
    {{"CLICOLOR=00", "TERM=xterm"}, true, true},
    {{"CLICOLOR=1"}, false, false},
    {{"CLICOLOR=1", "TERM=dumb"}, true, true},
    {{"CLICOLOR="}, true, true},
    // CI, set to anything, colours a terminal.
    {{"CI=true"}, true, true},
    {{"CI="}, true, true},
    {{"CI=1", "TERM=dumb"}, true, true},
    {{"CI=true", "TERM=dumb"}, true, true},
    {{"CI=true"}, false, false},
    {{"CI=true", "TERM=xterm"}, false, false},
};

}  // namespace cases
