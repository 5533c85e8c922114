#!/bin/sh
# Stand-in for the power-off command: powers nothing off. Records its
# arguments, one per line, in poweroff-args.txt in its working folder, and
# what the library and data folders held when it ran in poweroff-seen.txt.
# With "fails" in the file poweroff-behaviour it reports an error and exits 3.
printf '%s\n' "$@" >> poweroff-args.txt
ls library data > poweroff-seen.txt 2>/dev/null
if [ "$(cat poweroff-behaviour 2>/dev/null)" = fails ]; then
  echo "power-off refused" >&2
  exit 3
fi
exit 0
