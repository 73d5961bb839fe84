#!/bin/bash
# talvane68ctl --help and the manual pages, as man shows them, fit 80 columns.
# help-width.sh TALVANE68CTL MANUAL.1.gz...
set -u
ctl=$1
shift
status=0
width=$("$ctl" --help | wc -L)
if [ "$width" -gt 80 ]; then
    echo "FAIL talvane68ctl --help is $width columns wide:"
    "$ctl" --help | awk 'length > 80'
    status=1
fi
for page in "$@"; do
    width=$(zcat "$page" | MANWIDTH=80 nroff -man -rLL=80n -Tutf8 2>/dev/null | col -bx | wc -L)
    if [ "$width" -gt 80 ]; then
        echo "FAIL $page is $width columns wide"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "--help and $# manual pages fit 80 columns"
exit "$status"
