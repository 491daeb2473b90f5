#!/bin/bash
# The X bells of Bix.exe under Wine (MessageBeep is an X bell there): builds the bell watcher natively,
# watches the display while the driver runs the bell scenario, which reads the watcher's log.
# Usage: alarm_bells.sh <bix_blackbox.exe> <Bix.exe> <work folder>
set -u
wine_run=$(cd "$(dirname "$0")/../../scripts/lib" && pwd)/wine-run  # starts the driver again if Wine did not
driver=$1 bix=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "alarm_bells: FAIL: $*"; exit 1; }

[ -n "${DISPLAY:-}" ] && xdpyinfo > /dev/null 2>&1 || fail "no X display (run through scripts/test, which starts Xvfb)"
command -v wine > /dev/null || fail "no wine"
mkdir -p "$work/bells"
watcher=$work/bells/bellwatch
cc -O2 -o "$watcher" "$here/helpers/bellwatch.c" -lX11 || fail "the bell watcher does not build (libx11-dev missing?)"

log=$work/bells/bells.log
: > "$log"
"$watcher" 600 > "$log" 2> "$work/bells/bellwatch.err" &
watch_pid=$!
trap 'kill $watch_pid 2> /dev/null' EXIT
for _ in $(seq 100); do grep -q '^ready' "$log" && break; sleep 0.1; done
grep -q '^ready' "$log" || fail "the bell watcher did not start: $(cat "$work/bells/bellwatch.err")"

BIX_BELL_LOG=$log "$wine_run" "$driver" alarm_bells "$bix" "$work"
