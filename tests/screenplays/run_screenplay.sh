#!/usr/bin/env bash
# Plays one screenplay under Xvfb and checks the program's exit code and log.
# Usage: run_screenplay.sh QUORVIN SCREENPLAY
# The screenplay's header comments say what to expect:
#   # exit: N            expected exit code (required, first line)
#   # log: TEXT          a line of the log file must contain TEXT (may repeat)
#   # args: ARGS         options instead of the default "--testmode --demo-speed 4"
#   # renderer: software run with SDL's software renderer
set -u
exe="$1"
play="$2"

expected=$(sed -n '1s/^# exit: *\([0-9]\+\).*/\1/p' "$play")
if [ -z "$expected" ]; then
    echo "FEHLER: $play beginnt nicht mit '# exit: N'"
    exit 1
fi
args=$(sed -n 's/^# args: *//p' "$play" | head -n 1)
[ -n "$args" ] || args="--testmode --demo-speed 4"
renderer=$(sed -n 's/^# renderer: *//p' "$play" | head -n 1)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/quorvin.log"

env_extra=()
if [ "$renderer" = "software" ]; then
    env_extra=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
fi

# shellcheck disable=SC2086
env "${env_extra[@]}" xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$exe" $args --demo "$play" --log "$log"
code=$?

status=0
if [ "$code" != "$expected" ]; then
    echo "FEHLER: Exit-Code $code, erwartet $expected"
    status=1
fi
while IFS= read -r want; do
    [ -n "$want" ] || continue
    if ! grep -qF -- "$want" "$log"; then
        echo "FEHLER: Log enthält nicht: $want"
        status=1
    fi
done < <(sed -n 's/^# log: *//p' "$play")
if [ $status -ne 0 ]; then
    echo "---- Log ----"
    grep -v ' info: \| Entering by mouse\| Leaving by mouse' "$log" | tail -n 60
fi
exit $status
