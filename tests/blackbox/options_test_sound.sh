#!/bin/bash
# The Timer page's Test button with real sounds: makes a long .mp3 and a short .wav with sox, then runs
# the driver's Test scenario on them under Wine.
# Usage: options_test_sound.sh <bix_blackbox.exe> <Bix.exe> <work folder>
set -u
wine_run=$(cd "$(dirname "$0")/../../scripts/lib" && pwd)/wine-run  # starts the driver again if Wine did not
driver=$1 bix=$2 work=$3
fail() { echo "options_test_sound: FAIL: $*"; exit 1; }
for tool in sox wine; do command -v $tool > /dev/null || fail "$tool is missing (scripts/setup installs it)"; done
sounds=$work/test_button_sounds
mkdir -p "$sounds"
sox -n -r 44100 -c 2 "$sounds/short.wav" synth 0.5 sine 660 vol 0.5 || fail "sox cannot write a .wav"
sox -n -r 44100 -c 2 "$sounds/long.wav" synth 20 sine 330 vol 0.5 || fail "sox cannot write a .wav"
sox "$sounds/long.wav" "$sounds/long.mp3" 2> /dev/null || lame --quiet "$sounds/long.wav" "$sounds/long.mp3" ||
    fail "neither sox nor lame can write an .mp3"
BIX_SOUNDS=$sounds/ "$wine_run" "$driver" options_test_button "$bix" "$work"
