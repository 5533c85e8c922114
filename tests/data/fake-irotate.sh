#!/bin/sh
# Stand-in for the monitor rotation tool. Records each call (its arguments,
# one per line, then its working folder) in calls.txt beside it and acts as
# the file "behaviour" there asks:
#   chatty  - far more output than a pipe holds, then "done" is written
#   fails   - one error line, then it hangs until it is ended
#   (none)  - exits at once
printf '%s\n' "$@" >> calls.txt
pwd >> calls.txt
echo $$ > pid.txt
case "$(cat behaviour 2>/dev/null)" in
  chatty)
    i=0
    while [ $i -lt 20000 ]; do
      echo "rotating monitor, step $i of 20000"
      echo "" >&2
      i=$((i + 1))
    done
    echo done > done.txt
    ;;
  fails)
    echo "rotation not supported" >&2
    exec sleep 600
    ;;
esac
exit 0
