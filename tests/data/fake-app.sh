#!/bin/sh
# Stand-in for an operator's application (an emulator, a lights controller):
# runs nothing. Appends each call to calls.txt in its working folder: every
# argument in brackets on a line of its own, then "--".
printf '[%s]\n' "$@" >> calls.txt
echo -- >> calls.txt
exit 0
