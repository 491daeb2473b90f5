#!/bin/bash
# The display-scale scenario and the Keys page's notes at 144 and at 192 dpi, in a Wine of its own: a
# copy of the test prefix (Wine hands a prefix's LogPixels to every program there, and reads it anew at
# each program's start) on a screen of its own of 2048 x 1536, a 1024 x 768 desktop at 200 %, so that the
# shared prefix and screen stay at 96 dpi. Copying the prefix takes about a second; a new one would take
# twenty.
# Usage: dpi_scale.sh <bix_blackbox.exe> <Bix.exe> <work folder> [name "dpi..." scenario...]: by default
# those two scenarios at 144 and 192 dpi in <work folder>/dpi_scale; with a name, the scenarios given at
# the dpis given in <work folder>/<name>.
set -u
wine_run=$(cd "$(dirname "$0")/../../scripts/lib" && pwd)/wine-run  # starts the driver again if Wine did not
driver=$1 bix=$2
mkdir -p "$3" && root=$(cd "$3" && pwd)
name=${4:-dpi_scale} dpis=${5:-144 192}
if [ $# -gt 5 ]; then scenarios=("${@:6}"); else scenarios=(dpi_scale_window hotkeys_keys_note_fits); fi
fail() { echo "$name: FAIL: $*"; exit 1; }
[ -n "${WINEPREFIX:-}" ] && [ -f "$WINEPREFIX/system.reg" ] || fail "no Wine prefix (run under scripts/test or bix_wine_up)"
for tool in Xvfb wine wineserver; do command -v $tool > /dev/null || fail "$tool is missing (scripts/setup installs it)"; done
keepalive=$(dirname "$WINEPREFIX")/keepalive.exe
work=$root/$name
rm -rf "$work"
mkdir -p "$work"
began=$(date +%s%N)

cp -a "$WINEPREFIX" "$work/prefix" || fail "cannot copy the prefix"
# Xvfb picks a free display number itself and writes it to descriptor 3.
Xvfb -displayfd 3 -screen 0 2048x1536x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb=$!
keeper=
cleanup() {
    [ -n "$keeper" ] && kill "$keeper" 2> /dev/null
    WINEPREFIX=$work/prefix wineserver -k > /dev/null 2>&1
    kill "$xvfb" 2> /dev/null
    rm -rf "$work/prefix"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -1 "$work/display") WINEPREFIX=$work/prefix
wineserver -p > /dev/null 2>&1 < /dev/null
if [ -f "$keepalive" ]; then
    setsid wine "$keepalive" > /dev/null 2>&1 < /dev/null &
    keeper=$!
fi
echo "$name: Wine on display $DISPLAY (2048 x 1536) ready after $(( ($(date +%s%N) - began) / 1000000 )) ms"

failed=0
for dpi in $dpis; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f > "$work/reg.log" 2>&1 ||
        fail "cannot set LogPixels: $(cat "$work/reg.log")"
    echo "$name: LogPixels $dpi"
    for scenario in "${scenarios[@]}"; do
        # A folder of its own for each scenario, as ctest gives them: a count one leaves running in
        # BixExtra.txt would go on in the next one's start.
        "$wine_run" "$driver" "$scenario" "$bix" "$work/$dpi/$scenario" || failed=1
    done
done
echo "$name: $(( ($(date +%s%N) - began) / 1000000 )) ms in all"
exit $failed
