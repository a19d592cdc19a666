#!/usr/bin/env bash
# With QUORVIN_DEBUG=0 standard output and standard error hold only what the user must see:
# the tour of the gallery, played headless, says nothing but its verdict; a failing
# screenplay only its failure; a refused call only its refusal. Without the variable the
# diagnostics are there as always (the lines of buttons, menus and message boxes, the
# character maps, the banner and the course of the run).
# Usage: quiet.sh QUORVIN TOUR
set -u
exe=$(realpath "$1")
tour=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
unset DISPLAY WAYLAND_DISPLAY QUORVIN_DEBUG
failures=0

fail() {
    echo "FEHLER: $*"
    failures=$((failures + 1))
}

# run NAME EXPECTED_EXIT DEBUG ARGS...: plays with QUORVIN_DEBUG=DEBUG (empty: unset) into out, err.
run() {
    local name="$1" expected="$2" debug="$3"
    shift 3
    local status=0
    env ${debug:+QUORVIN_DEBUG=$debug} timeout 300 "$exe" "$@" >out 2>err || status=$?
    if [ "$status" -ne "$expected" ]; then
        fail "$name endete mit $status statt $expected"
        cat err
    fi
}

# quiet NAME EXPECTED_EXIT EXPECTED_STDERR ARGS...
quiet() {
    local name="$1" expected="$2" said="$3"
    shift 3
    run "$name" "$expected" 0 "$@"
    if [ -s out ]; then
        fail "$name schrieb auf die Standardausgabe:"
        head -n 20 out
    fi
    if [ "$(cat err)" != "$said" ]; then
        fail "$name schrieb auf die Standardfehlerausgabe mehr als \"$said\":"
        head -n 20 err
    fi
}

cat >kurz.demo <<'EOF2'
scene "Kurz"
move_to button1
click
move_to dialogs
click
move_to dlg_msg_ok
click
wait_window "Meldung" 5
window "Meldung"
move_to ok
click
wait_window_closed "Meldung" 5
finish
EOF2
printf 'move_to button1\nclick\nexpect button1 nein\n' >scheitert.demo

run gesprächig 0 "" --headless --virtual-time --testmode --demo kurz.demo
for line in "BUTTON DOWN" "MENU UP" "After create: requested=" "After openModal: real=" "Charmap 0: "; do
    grep -q "^$line" out || fail "ohne QUORVIN_DEBUG fehlt auf der Standardausgabe \"$line\""
done
for line in "INFO: Quorvin " "INFO: Testmodus: Drehbuch " "INFO: Anzeige: " "INFO: Demo-Szene: Kurz" \
    "INFO: Testmodus: bestanden"; do
    grep -q "^$line" err || fail "ohne QUORVIN_DEBUG fehlt auf der Standardfehlerausgabe \"$line\""
done

quiet kurz 0 "INFO: Testmodus: bestanden" --headless --virtual-time --testmode --demo kurz.demo
quiet rundgang 0 "INFO: Testmodus: bestanden" --headless --virtual-time --testmode --demo "$tour"
quiet scheitert 1 'INFO: Demo-Fehler in Zeile 3: Control "button1" hat keinen Wert' \
    --headless --virtual-time --testmode --demo scheitert.demo
quiet abgelehnt 2 "INFO: --junit nur zusammen mit --testmode" --junit bericht.xml

exit "$failures"
