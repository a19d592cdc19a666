#!/usr/bin/env bash
# Records a session driven by real input (xdotool) with --record, then plays the recording
# back with --testmode at speeds 1 and 10: it must pass, and its expectations (taken with
# Ctrl+Shift+E at the end of the session) prove that every control it touched ends with
# the value it had when the session ended.
# Usage: record_replay.sh QUORVIN   (run inside scripts/xvfb.sh)
set -u
exe="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
play="$work/aufnahme.demo"
failures=0

fail() {
    echo "FEHLER: $*"
    failures=$((failures + 1))
}

"$exe" --record "$play" --log "$work/aufnahme.log" >/dev/null 2>&1 &
pid=$!
wid=""
# A loaded machine can take its time to start the program; one that ended says why.
for _ in $(seq 1 600); do
    wid=$(xdotool search --name '^GuiEngine$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$wid" ]; then
    fail "kein Fenster"
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    echo "Exit-Code $?, DISPLAY=${DISPLAY:-}"
    tail -n 20 "$work/aufnahme.log"
    exit 1
fi
# The main loop must run before the first input: wait for the gallery's first frames.
sleep 2
# The window is made once: the one found first is the one that gets the input.
xdotool getwindowname "$wid" >/dev/null 2>&1 || fail "Fenster $wid ersetzt"
wid=$(xdotool search --onlyvisible --name '^GuiEngine$' 2>/dev/null | tail -n 1)

# Every input is given time to be handled before the next, as a person would.
at() { xdotool mousemove --window "$wid" "$1" "$2"; sleep 0.25; }
click() { at "$1" "$2"; xdotool click 1; sleep 0.4; }
keys() { xdotool key --delay 120 "$@"; sleep 0.4; }

click 60 65                      # button1
click 40 176                     # checkbox1, off its centre: named anyway
at 60 390                        # the slider, dragged from off its centre
xdotool mousedown 1; sleep 0.2
at 90 391
at 140 390
xdotool mouseup 1; sleep 0.4
click 700 64                     # the single-line text field, away from its centre
keys End
xdotool type --delay 120 'Hallo "Welt" !'; sleep 0.4
keys BackSpace
click 43 12                      # menu "Datei"
at 122 80                        # "Zuletzt verwendet" opens its submenu
at 350 80                        # along the row into the submenu
at 350 102                       # "Didel 2"
xdotool click 1; sleep 0.6
at 443 772                       # the scrolled rows, turned by the wheel
xdotool click --repeat 3 --delay 80 5; sleep 0.6
keys F3                          # the test dialog opens and closes again
sleep 0.8
keys Escape
sleep 0.8
# Without a window manager the closed dialog leaves no window with the keyboard focus.
xdotool windowfocus --sync "$wid"; sleep 0.3
at 74 176; keys ctrl+shift+e     # expectations of what was touched
at 100 390; keys ctrl+shift+e
at 920 64; keys ctrl+shift+e
click 43 12                      # the session ends by "Beenden"
at 122 102
at 122 124
xdotool click 1

for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    fail "Programm endet nicht über Beenden"
    kill -TERM "$pid"
fi
wait "$pid"
code=$?
[ "$code" = 0 ] || fail "Aufnahme endete mit $code"

echo "---- Aufnahme ----"
cat "$play"
head -n 1 "$play" | grep -q '^# Aufgenommen mit Quorvin .* am [0-9-]* [0-9:]*$' || fail "Kopfzeile fehlt"
[ "$(tail -n 1 "$play")" = "finish" ] || fail "endet nicht mit finish"
# What does not depend on how the machine's load spaced the events (a stall can merge
# motions, a starved xdotool can split typing or wheel turns into several steps).
for line in 'move_to button1' 'move_to checkbox1' '# auf slider' 'mouse_down' 'mouse_up' '# auf text' \
    'key End' 'key Backspace' 'move_to file' 'key F3' 'wait_window "GuiEngine 2" 5' \
    'wait_window_closed "GuiEngine 2" 5' 'expect checkbox1 1' \
    'expect text "Das ist ein Text mit einem	TabHallo \"Welt\" "'; do
    grep -qxF -- "$line" "$play" || fail "Zeile fehlt: $line"
done
grep -qx 'expect slider [0-9.]*' "$play" || fail "expect slider fehlt"
grep -q '^type "Hallo' "$play" || fail "getippter Text fehlt"
grep -q '^wheel -' "$play" || fail "Mausrad fehlt"

for speed in 1 10; do
    "$exe" --testmode --demo "$play" --demo-speed "$speed" --log "$work/abspielen.log" >/dev/null 2>&1
    code=$?
    if [ "$code" != 0 ] || ! grep -q "Testmodus: bestanden" "$work/abspielen.log"; then
        fail "Abspielen mit Tempo $speed: Exit-Code $code"
        grep -E "Demo-Fehler|Testmodus" "$work/abspielen.log"
    else
        echo "ok: Abspielen mit Tempo $speed bestanden"
    fi
done
exit $((failures > 0))
