#!/usr/bin/env bash
# The program opens its main window "GuiEngine" at the requested size under a real X server
# and ends with exit code 0 when it receives SIGTERM (SDL turns it into SDL_QUIT).
# Without a window manager the X geometry of a fullscreen window does not change, so the
# fullscreen case is judged by the size the program itself applied (its resize log line).
# Usage: main_window.sh QUORVIN   (run inside scripts/xvfb.sh)
set -u
exe="$1"
failures=0

check() {
    local args="$1" expect="$2"
    local log
    log=$(mktemp)
    # shellcheck disable=SC2086
    "$exe" $args --log "$log" >/dev/null 2>&1 &
    local pid=$!
    local wid=""
    for _ in $(seq 1 100); do
        wid=$(xdotool search --name '^GuiEngine$' 2>/dev/null | head -n 1)
        [ -n "$wid" ] && break
        sleep 0.1
    done
    local size=""
    if [ -n "$wid" ]; then
        # The start size is applied when the main loop begins, which takes its time on a
        # loaded machine or in a sanitizer build: ask until it is there, for 15 s at most.
        for _ in $(seq 1 150); do
            if [[ "$args" == *fullscreen* ]]; then
                size=$(sed -n 's/.*AFTER:  aw->w\/h=\([0-9x]*\).*/\1/p' "$log" | tail -n 1)
            else
                size=$(xdotool getwindowgeometry "$wid" 2>/dev/null | sed -n 's/.*Geometry: //p')
            fi
            [ "$size" = "$expect" ] && break
            sleep 0.1
        done
    fi
    rm -f "$log"
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    local code=$?
    if [ "$size" != "$expect" ] || [ "$code" != 0 ]; then
        echo "FEHLER: '$args': Größe '$size' (erwartet $expect), Exit-Code $code (erwartet 0)"
        failures=$((failures + 1))
    else
        echo "ok: '$args' -> $size, Exit-Code 0"
    fi
}

check "" "1900x960"
check "--window-size 800x600" "800x600"
check "--window-size fullscreen" "1920x1080"
exit $failures
