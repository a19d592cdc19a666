#!/usr/bin/env bash
# Windows destroyed by another X client (xdotool windowclose, as a session manager or a test
# harness may do) are closed as through the window manager, with either renderer: a dialog
# is cancelled and the program goes on, the main window ends the program with exit code 0.
# Neither ends it with an X error.
# Usage: foreign_close.sh QUORVIN   (run inside scripts/xvfb.sh)
set -u
exe="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FEHLER: $*"
    failures=$((failures + 1))
}

# Waits up to 60 s for a line in the log while the program lives; false when it never came.
await_log() {
    local pid="$1" log="$2" text="$3"
    for _ in $(seq 1 600); do
        grep -qF -- "$text" "$log" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

window_of() {
    local title="$1"
    for _ in $(seq 1 600); do
        local wid
        wid=$(xdotool search --name "^${title}\$" 2>/dev/null | head -n 1)
        [ -n "$wid" ] && echo "$wid" && return 0
        sleep 0.1
    done
    return 1
}

# The program's end: its exit code against the expected one, and no X error in its output.
judge() {
    local what="$1" pid="$2" expect="$3" log="$4"
    wait "$pid"
    local code=$?
    [ "$code" = "$expect" ] || fail "$what: Exit-Code $code (erwartet $expect)"
    grep -q "X Error" "$log" && fail "$what: X-Fehler: $(grep -A3 'X Error' "$log" | tr '\n' ' ')"
    grep -qF "wurde von einem anderen Programm zerstört" "$log" || fail "$what: keine Meldung im Protokoll"
    echo "ok: $what"
}

cat >"$work/dialog.demo" <<'PLAY'
mouse_speed 4000
move_to dialogs
click
move_to dlg_msg_ok_cancel
click
wait_window "Bestätigung" 5
window "GuiEngine"
set log ""
wait_window_closed "Bestätigung" 60
wait_value log "Dialog: Abbrechen" 5
finish
PLAY
# Frames are drawn into the window before it goes.
printf 'wait 0.2\nscene bereit\n' >"$work/main.demo"

for renderer in default software; do
    env_extra=()
    [ "$renderer" = software ] && env_extra=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)

    # A dialog destroyed while the screenplay waits for it to close: cancelled, the run passes.
    log="$work/dialog-$renderer.log"
    env "${env_extra[@]}" GUI_DEMO_TRACE=1 "$exe" --testmode --demo "$work/dialog.demo" --log "$log" \
        >/dev/null 2>&1 &
    pid=$!
    if await_log "$pid" "$log" "Demo-Trace Zeile 9: wait_window_closed" && wid=$(window_of "Best.*tigung"); then
        xdotool windowclose "$wid"
    else
        fail "dialog ($renderer): der Dialog erschien nicht"
    fi
    judge "dialog ($renderer)" "$pid" 0 "$log"
    grep -qF "Testmodus: bestanden" "$log" || fail "dialog ($renderer): nicht bestanden"

    # The main window destroyed after a show (which leaves the program open when it is over):
    # the program ends normally.
    log="$work/main-$renderer.log"
    env "${env_extra[@]}" GUI_DEMO_TRACE=1 "$exe" --demo "$work/main.demo" --log "$log" >/dev/null 2>&1 &
    pid=$!
    if await_log "$pid" "$log" "Demo-Trace Zeile 2: scene" && wid=$(window_of "GuiEngine"); then
        xdotool windowclose "$wid"
    else
        fail "main ($renderer): kein Hauptfenster"
    fi
    judge "main ($renderer)" "$pid" 0 "$log"
done
exit $failures
