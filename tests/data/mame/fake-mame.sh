#!/bin/sh
# Stand-in for the MAME emulator: "-listxml" prints the game list beside this script, as the emulator
# prints its own list; any other call prints nothing and fails.
[ "$1" = "-listxml" ] || exit 2
cat "$(dirname "$0")/list.xml"
