#!/bin/bash
# The sound of alarms under Wine: records the PulseAudio null sink's monitor while the driver runs one
# sound scenario and measures the recording's peak: a .wav alarm and an .mp3 alarm must be heard, a
# muted one must be silence. The test sounds are made here, with sox.
# Usage: alarm_sound.sh <bix_blackbox.exe> <Bix.exe> <work folder>
set -u
wine_run=$(cd "$(dirname "$0")/../../scripts/lib" && pwd)/wine-run  # starts the driver again if Wine did not
driver=$1 bix=$2 work=$3
fail() { echo "alarm_sound: FAIL: $*"; exit 1; }

for tool in pactl parec sox wine; do command -v $tool > /dev/null || fail "$tool is missing (scripts/setup installs it)"; done
pactl info > /dev/null 2>&1 || fail "no PulseAudio server (run through scripts/test, which starts one)"
pactl list short sinks | grep -q '^[0-9]*[[:space:]]test_sink[[:space:]]' || fail "no null sink test_sink"

sounds=$work/alarm_sounds
mkdir -p "$sounds"
sox -n -r 44100 -c 2 "$sounds/tone.wav" synth 1.5 sine 440 vol 0.5 || fail "sox cannot write a .wav"
sox -n -r 22050 -c 1 "$sounds/short.wav" synth 0.8 sine 660 vol 0.5 || fail "sox cannot write a .wav"
sox -n -r 44100 -c 2 "$sounds/long.wav" synth 4 sine 330 vol 0.5 || fail "sox cannot write a .wav"
for name in tone long; do
    sox "$sounds/$name.wav" "$sounds/$name.mp3" 2> /dev/null || lame --quiet "$sounds/$name.wav" "$sounds/$name.mp3" ||
        fail "neither sox nor lame can write an .mp3"
done

failed=0
# scenario, expected: loud or silent
for run in "alarm_sound_wav loud" "alarm_sound_mp3 loud" "alarm_sound_random loud" "alarm_sound_two_mp3 loud" \
    "alarm_sound_muted silent"; do
    set -- $run
    scenario=$1 expected=$2
    recording=$sounds/$scenario.wav
    rm -f "$recording"
    parec --latency-msec=20 -d test_sink.monitor --file-format=wav "$recording" &
    rec_pid=$!
    sleep 0.5
    BIX_SOUNDS=$sounds "$wine_run" "$driver" "$scenario" "$bix" "$work" || failed=1
    sleep 0.5
    kill -INT $rec_pid
    wait $rec_pid 2> /dev/null
    stats=$(sox "$recording" -n stat 2>&1)
    peak=$(awk '/Maximum amplitude/{print $3}' <<< "$stats")
    rms=$(awk '/RMS     amplitude/{print $3}' <<< "$stats")
    length=$(awk '/Length \(seconds\)/{print $3}' <<< "$stats")
    echo "  .... $scenario: recorded ${length:-?} s, peak ${peak:-?}, RMS ${rms:-?} (expected $expected)"
    [ -n "$peak" ] || { echo "  FAIL $scenario: no recording"; failed=1; continue; }
    if [ "$expected" = loud ]; then
        awk -v p="$peak" 'BEGIN { exit !(p > 0.05) }' && echo "  ok   $scenario was heard" ||
            { echo "  FAIL $scenario: silence"; failed=1; }
    else
        awk -v p="$peak" 'BEGIN { exit !(p < 0.001) }' && echo "  ok   $scenario is silence" ||
            { echo "  FAIL $scenario: something was heard"; failed=1; }
    fi
done
[ $failed -eq 0 ] && echo "alarm_sound: passed" || echo "alarm_sound: FAILED"
exit $failed
