#!/bin/sh
# Stand-in for an emulator that floods its error output while it prints its list: far more than a pipe
# holds goes to stderr before, between and after the list's lines, so a reader that leaves stderr
# undrained blocks it for ever.
[ "$1" = "-listxml" ] || exit 2
flood() {
  i=0
  while [ $i -lt 8000 ]; do
    echo "warning: romset $i has a bad dump, emulation may not be accurate (noise)" >&2
    i=$((i + 1))
  done
}
list="$(dirname "$0")/list.xml"
flood
head -n 30 "$list"
flood
tail -n +31 "$list"
flood
