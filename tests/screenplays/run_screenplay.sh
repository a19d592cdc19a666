#!/usr/bin/env bash
# Plays one screenplay headless (or under Xvfb) and checks the program's exit code, its log
# and files.
# Usage: run_screenplay.sh QUORVIN SCREENPLAY
# The screenplay's header comments say what to expect:
#   # exit: N            expected exit code (required unless EXPECT_EXIT is set)
#   # log: TEXT          a line of the log file must contain TEXT (may repeat)
#   # nolog: TEXT        no line of the log file may contain TEXT (may repeat)
#   # args: ARGS         options instead of the default "--testmode --demo-speed 4"
#   # speeds: N N ...    CTest plays the screenplay once at each of these speeds
#   # display: D ...     where CTest plays it: headless (the default, with --headless and no
#                        $DISPLAY) and/or xvfb (under an X server, for what only X shows)
#   # time: real         headless in real time; otherwise headless runs add --virtual-time
#   # renderer: software run with SDL's software renderer
#   # env: NAME=VALUE    extra environment for the program (may repeat)
#   # before: COMMAND    shell command run before the program starts (may repeat)
#   # during: COMMAND    shell command run while the program runs, in order (may repeat);
#                        $PID is the program's process id
#   # check: COMMAND     shell command that must succeed after the program ended (may repeat)
# Every command runs with $WORK, a fresh directory, and under Xvfb with its $DISPLAY; values
# of env lines may use $WORK too. EXPECT_EXIT, SCREENPLAY_RENDERER and SCREENPLAY_DISPLAY
# (headless or xvfb; default: the first of the header's display line) in the environment
# override the header, so a screenplay without header (the tour) can be played as well;
# SCREENPLAY_SPEED replaces the value of --demo-speed (or adds the option);
# SCREENPLAY_EXTRA_ARGS adds options (e.g. --virtual-time under Xvfb); SCREENPLAY_NOLOG is
# one more text that no line of the log may contain;
# SCREENPLAY_WITHOUT_WAITS=1 plays it without its "wait" lines, which must only be pauses
# for a watcher, never a cover for a timing fault.
set -u

directive() { sed -n "s/^# $1: *//p" "$2"; }

if [ "${1:-}" = "--inner" ]; then
    # Under Xvfb, or directly when headless: start the program, run the hooks, wait for it.
    exe="$2"
    play="$3"
    shift 3
    cd "$WORK" || exit 1
    while IFS= read -r cmd; do
        bash -c "$cmd" || echo "FEHLER: before fehlgeschlagen: $cmd" >>"$WORK/hook-errors"
    done < <(directive before "$play")
    env_extra=()
    while IFS= read -r assignment; do
        env_extra+=("$(eval "printf '%s' \"$assignment\"")")
    done < <(directive env "$play")
    # The tour must never hang CI: the harness stops a program that runs too long.
    env "${env_extra[@]}" timeout -s TERM 240 "$exe" "$@" &
    export PID=$!
    while IFS= read -r cmd; do
        bash -c "$cmd" || echo "FEHLER: during fehlgeschlagen: $cmd" >>"$WORK/hook-errors"
    done < <(directive during "$play")
    wait "$PID"
    echo $? >"$WORK/exit-code"
    exit 0
fi

exe=$(realpath "$1")
play=$(realpath "$2")
expected="${EXPECT_EXIT:-$(sed -n '1s/^# exit: *\([0-9]\+\).*/\1/p' "$play")}"
if [ -z "$expected" ]; then
    echo "FEHLER: $play beginnt nicht mit '# exit: N'"
    exit 1
fi
args=$(directive args "$play" | head -n 1)
[ -n "$args" ] || args="--testmode --demo-speed 4"
if [ -n "${SCREENPLAY_SPEED:-}" ]; then
    args="$(printf '%s' "$args" | sed 's/ *--demo-speed [^ ]*//') --demo-speed $SCREENPLAY_SPEED"
fi
if [ -n "${SCREENPLAY_EXTRA_ARGS:-}" ]; then
    args="$args $SCREENPLAY_EXTRA_ARGS"
fi
renderer="${SCREENPLAY_RENDERER:-$(directive renderer "$play" | head -n 1)}"
display="${SCREENPLAY_DISPLAY:-$(directive display "$play" | head -n 1 | cut -d' ' -f1)}"
[ -n "$display" ] || display=headless

WORK=$(mktemp -d)
export WORK
trap 'rm -rf "$WORK"' EXIT
log="$WORK/quorvin.log"
if [ -n "${SCREENPLAY_WITHOUT_WAITS:-}" ]; then
    grep -v '^wait [0-9.]*[[:space:]]*$' "$play" >"$WORK/$(basename "$play")"
    play="$WORK/$(basename "$play")"
fi

if [ "$renderer" = "software" ]; then
    export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
fi

# shellcheck disable=SC2086
if [ "$display" = "xvfb" ]; then
    bash "$(dirname "$0")/../../scripts/xvfb.sh" bash "$0" --inner "$exe" "$play" $args --demo "$play" --log "$log"
else
    # No display at all: the run must not need one. In virtual time it does not wait either.
    if [ "$(directive time "$play" | head -n 1)" != "real" ] && [[ " $args " != *" --virtual-time "* ]]; then
        args="$args --virtual-time"
    fi
    env -u DISPLAY -u WAYLAND_DISPLAY bash "$0" --inner "$exe" "$play" $args --headless --demo "$play" --log "$log"
fi
code=$(cat "$WORK/exit-code" 2>/dev/null || echo "?")

status=0
if [ "$code" != "$expected" ]; then
    echo "FEHLER: Exit-Code $code, erwartet $expected"
    status=1
fi
if [ -s "$WORK/hook-errors" ]; then
    cat "$WORK/hook-errors"
    status=1
fi
while IFS= read -r want; do
    [ -n "$want" ] || continue
    if ! grep -qF -- "$want" "$log"; then
        echo "FEHLER: Log enthält nicht: $want"
        status=1
    fi
done < <(directive log "$play")
if [ "$renderer" = "software" ] && ! grep -q "Renderer-info: software" "$log"; then
    echo "FEHLER: nicht mit dem Software-Renderer gelaufen"
    status=1
fi
if [ "$display" = "headless" ] && [ "$expected" != 2 ] && ! grep -q "Video-driver: offscreen" "$log"; then
    echo "FEHLER: nicht ohne Anzeige gelaufen"
    status=1
fi
while IFS= read -r unwanted; do
    [ -n "$unwanted" ] || continue
    if grep -qF -- "$unwanted" "$log"; then
        echo "FEHLER: Log enthält: $unwanted"
        status=1
    fi
done < <(directive nolog "$play"; printf '%s\n' "${SCREENPLAY_NOLOG:-}")
while IFS= read -r cmd; do
    if ! (cd "$WORK" && bash -c "$cmd"); then
        echo "FEHLER: Prüfung fehlgeschlagen: $cmd"
        status=1
    fi
done < <(directive check "$play")
if [ $status -ne 0 ]; then
    echo "---- Log ----"
    grep -v ' info: \| Entering by mouse\| Leaving by mouse' "$log" | tail -n 60
fi
exit $status
