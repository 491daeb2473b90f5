#!/bin/bash
# Runs the planted-DLL scenario: makes a .wav and an .mp3 with sox, and tells Wine to take the named
# DLLs from beside the program before its own ("n,b"), as Windows does for DLLs that are not known DLLs.
# Usage: planted_dlls.sh <bix_blackbox.exe> <Bix.exe> <work folder> <helpers folder> <name,name,...>
set -u
wine_run=$(cd "$(dirname "$0")/../../scripts/lib" && pwd)/wine-run
driver=$1 bix=$2 work=$3 helpers=$4 names=$5
fail() { echo "planted_dlls: FAIL: $*"; exit 1; }
for tool in sox wine; do command -v $tool > /dev/null || fail "$tool is missing (scripts/setup installs it)"; done
sounds=$work/planted_sounds
mkdir -p "$sounds"
sox -n -r 44100 -c 2 "$sounds/short.wav" synth 0.5 sine 660 vol 0.5 || fail "sox cannot write a .wav"
sox -n -r 44100 -c 2 "$sounds/long.wav" synth 5 sine 330 vol 0.5 || fail "sox cannot write a .wav"
sox "$sounds/long.wav" "$sounds/long.mp3" 2> /dev/null || lame --quiet "$sounds/long.wav" "$sounds/long.mp3" ||
    fail "neither sox nor lame can write an .mp3"
echo "planted_dlls: WINEDLLOVERRIDES=$names=n,b"
WINEDLLOVERRIDES="$names=n,b" BIX_SOUNDS=$sounds/ BIX_TEST_HELPERS=$helpers/ BIX_PLANTED_DLLS=$names \
    "$wine_run" "$driver" planted_dlls "$bix" "$work"
