# Sourced by the test scripts: a private, headless Wine environment under build/wine.
#   bix_wine_up     start Xvfb (when there is no display), PulseAudio with a null sink, the Wine prefix
#                   and one idle Wine process; exports DISPLAY, WINEPREFIX, WINEARCH, WINEDEBUG, HOME
#   bix_wine_down   stop what bix_wine_up started
# Variables: BIX_WINE_DIR (default <repo>/build/wine), BIX_DISPLAY (default :97), BIX_SCREEN (the private
# Xvfb's screen, default 1024x768x24).

bix_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BIX_WINE_DIR=${BIX_WINE_DIR:-$bix_repo/build/wine}
bix_started_pids=()

bix_wait_for() {  # bix_wait_for SECONDS COMMAND...
    local limit=$(( $1 * 10 )); shift
    for _ in $(seq "$limit"); do "$@" > /dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}

bix_wine_up() {
    local w=$BIX_WINE_DIR
    mkdir -p "$w/home" "$w/xdg"
    chmod 700 "$w/xdg"
    export WINEPREFIX=$w/prefix WINEARCH=win64 WINEDEBUG=-all HOME=$w/home XDG_RUNTIME_DIR=$w/xdg
    export PULSE_RUNTIME_PATH=$w/xdg/pulse
    if [ -z "${DISPLAY:-}" ] || [ -n "${BIX_PRIVATE_DISPLAY:-}" ]; then
        export DISPLAY=${BIX_DISPLAY:-:97}
        if ! xdpyinfo > /dev/null 2>&1; then
            Xvfb "$DISPLAY" -screen 0 "${BIX_SCREEN:-1024x768x24}" -nolisten tcp > "$w/xvfb.log" 2>&1 &
            bix_started_pids+=($!)
            bix_wait_for 20 xdpyinfo || { echo "wine-env: Xvfb did not start" >&2; return 1; }
        fi
    fi
    if command -v pulseaudio > /dev/null && ! pactl info > /dev/null 2>&1; then
        pulseaudio --daemonize=no -n --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
            --log-target=file:"$w/pulse.log" --load=module-native-protocol-unix \
            --load="module-null-sink sink_name=test_sink norewinds=1" --load=module-always-sink \
            > /dev/null 2>&1 < /dev/null &
        bix_started_pids+=($!)
        bix_wait_for 20 pactl info || echo "wine-env: no PulseAudio (sound tests will be skipped)" >&2
    fi
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine-env: creating the Wine prefix (about 20 s)"
        wine wineboot -i > "$w/wineboot.log" 2>&1 < /dev/null
        wineserver -w
        # Debian's Wine does not find its own fonts otherwise: captions turn to symbols.
        cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
        cat > "$w/test.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Audio"="pulse"
REG
        wine regedit /S "$w/test.reg" > /dev/null 2>&1 < /dev/null
        wineserver -w
    fi
    # One wineserver and one idle Wine process for the whole run, with no inherited output: otherwise
    # every test pays seconds of start-up and ctest waits on pipes held by Wine's services.
    wineserver -p > /dev/null 2>&1 < /dev/null
    if [ ! -f "$w/keepalive.exe" ]; then
        printf '#include <windows.h>\nint main(){Sleep(INFINITE);}\n' > "$w/keepalive.c"
        x86_64-w64-mingw32-gcc-posix -O2 -static -mwindows -o "$w/keepalive.exe" "$w/keepalive.c"
    fi
    setsid wine "$w/keepalive.exe" > /dev/null 2>&1 < /dev/null &
    bix_keepalive_pid=$!
    sleep 1
}

bix_wine_down() {
    [ -n "${bix_keepalive_pid:-}" ] && kill "$bix_keepalive_pid" 2> /dev/null
    wineserver -k > /dev/null 2>&1 || true
    for p in "${bix_started_pids[@]}"; do kill "$p" 2> /dev/null; done
    bix_started_pids=()
}
