#!/bin/bash
# The on-screen scenarios again on a screen of another size: an Xvfb of its own, with the run's Wine
# prefix served there for as long as the scenarios take. The run's wineserver and its idle Wine process
# are stopped first and started again on the run's display afterwards.
# Usage: onscreen_other_screen.sh SIZE DRIVER BIX_EXE ROOT SCENARIO...   (SIZE like 1280x1024x24)
set -u
size=$1 driver=$2 bix=$3 root=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
run_display=$DISPLAY
tmp=$(mktemp -d "${TMPDIR:-/tmp}/bix-screen.XXXXXX") || exit 1

# The server picks a free display number itself and writes it to the file.
Xvfb -displayfd 5 -screen 0 "$size" -nolisten tcp 5> "$tmp/display" > "$tmp/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ -s "$tmp/display" ] && break; sleep 0.1; done
if [ ! -s "$tmp/display" ]; then
    echo "onscreen_other_screen: Xvfb did not start"; kill "$xvfb" 2> /dev/null; rm -rf "$tmp"; exit 1
fi
screen_display=:$(head -1 "$tmp/display")

# As bix_wine_up does: one wineserver and one idle Wine process with no inherited output, or the first
# program's pipe would be held by the services Wine starts, and the test would wait on it.
keepalive=$(dirname "$WINEPREFIX")/keepalive.exe
serve_display() {  # serve_display DISPLAY
    DISPLAY=$1 wineserver -p > /dev/null 2>&1 < /dev/null
    if [ -f "$keepalive" ]; then
        (DISPLAY=$1 setsid wine "$keepalive" > /dev/null 2>&1 < /dev/null &)
        sleep 1
    fi
}
back_to_run_display() {
    wineserver -k > /dev/null 2>&1
    wineserver -w > /dev/null 2>&1
    kill "$xvfb" 2> /dev/null
    serve_display "$run_display"
    rm -rf "$tmp"
}
trap back_to_run_display EXIT

wineserver -k > /dev/null 2>&1
wineserver -w > /dev/null 2>&1
export DISPLAY=$screen_display
serve_display "$DISPLAY"
echo "onscreen_other_screen: screen $size on $DISPLAY"
rc=0
for scenario in "$@"; do
    "$repo/scripts/lib/wine-run" "$driver" "$scenario" "$bix" "$root" || rc=1
done
exit $rc
