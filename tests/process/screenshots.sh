#!/usr/bin/env bash
# Screenshots without a display and in virtual time: two runs of one screenplay give
# pictures identical to the byte; they pass as golden pictures; a screenplay that changes a
# control fails against them with its message and a difference picture; a missing golden
# picture fails with its own; folders, names and calls whose verdict would hang on the
# machine's load or the speed end the call with 2 before any window opens.
# Usage: screenshots.sh QUORVIN
set -u
exe=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
unset DISPLAY WAYLAND_DISPLAY
failures=0

fail() {
    echo "FEHLER: $*"
    failures=$((failures + 1))
}

cat >bilder.demo <<'EOF'
move_to checkbox1
click
wait 0.5
screenshot galerie
move_to file
click
wait 0.3
screenshot menue
key Escape
finish
EOF
# The same, but the check box is clicked twice: it ends unchecked.
sed 's/^click$/click\nclick/;' bilder.demo | awk 'NR==1,/screenshot galerie/' >anders.demo
printf 'finish\n' >>anders.demo

play() {  # play SCREENPLAY EXPECTED_EXIT LOG ARGS...
    local screenplay="$1" expected="$2" log="$3"
    shift 3
    timeout 240 "$exe" --testmode --headless --virtual-time --demo "$screenplay" --log "$log" "$@" \
        >/dev/null 2>&1
    local code=$?
    [ "$code" = "$expected" ] || { fail "$screenplay $*: Exit-Code $code, erwartet $expected"; tail -n 5 "$log"; }
}

play bilder.demo 0 eins.log --shots eins
play bilder.demo 0 zwei.log --shots zwei
for name in galerie menue; do
    [ -s "eins/$name.png" ] || fail "eins/$name.png fehlt"
    cmp -s "eins/$name.png" "zwei/$name.png" || fail "$name.png nicht byte-gleich in zwei Läufen"
done
# Width and height from the PNG header.
size=$(od -An -tu1 -j16 -N8 eins/galerie.png |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
[ "$size" = "1900x960" ] || fail "galerie.png ist $size groß"

play bilder.demo 0 gold.log --shots drei --golden eins
[ -e drei/galerie.diff.png ] && fail "Differenzbild trotz Gleichheit"
# Faster, the pictures are taken at other moments: kept, but never judged.
play bilder.demo 0 schnell.log --shots schnell --demo-speed 10
[ -s schnell/menue.png ] || fail "schnell/menue.png fehlt"

play anders.demo 1 anders.log --shots vier --golden eins
grep -q "Demo-Fehler in Zeile 5: Bild galerie weicht ab ([0-9]* Pixel)" anders.log ||
    fail "Meldung der Abweichung fehlt"
[ -s vier/galerie.diff.png ] || fail "vier/galerie.diff.png fehlt"
play anders.demo 0 toleranz.log --shots fuenf --golden eins --golden-pixels 100000

rm eins/menue.png
play bilder.demo 1 fehlt.log --shots sechs --golden eins
grep -q "Demo-Fehler in Zeile 8: Vergleichsbild $work/eins/menue.png fehlt" fehlt.log ||
    fail "Meldung des fehlenden Vergleichsbilds fehlt"

# Calls that cannot work end before any window opens.
printf 'screenshot ordner/bild\nfinish\n' >schraeg.demo
touch datei
while IFS='|' read -r args message; do
    # shellcheck disable=SC2086
    timeout 60 "$exe" --testmode --headless --log aufruf.log $args >/dev/null 2>&1
    code=$?
    [ "$code" = 2 ] || fail "$args: Exit-Code $code, erwartet 2"
    grep -qF -- "$message" aufruf.log || fail "$args: Meldung fehlt: $message"
    grep -q "Renderer-info" aufruf.log && fail "$args: ein Fenster wurde geöffnet"
done <<EOF
--demo bilder.demo --shots datei|Bilder-Ordner "datei" nicht beschreibbar
--demo bilder.demo --shots /proc/quorvin|Bilder-Ordner "/proc/quorvin" nicht beschreibbar
--demo bilder.demo --virtual-time --shots sieben --golden fehlt|Vergleichsordner "fehlt" gibt es nicht
--demo bilder.demo --shots sieben --golden eins|--golden nur zusammen mit --virtual-time
--demo bilder.demo --virtual-time --shots ./eins/ --golden eins|Bilder-Ordner "./eins/" ist der Vergleichsordner
--demo bilder.demo --virtual-time --demo-speed 10 --shots sieben --golden eins|--golden nur mit --demo-speed 1
--demo bilder.demo --golden eins|--golden braucht --shots
--demo bilder.demo --shots eins --golden-pixels 3|--golden-pixels und --golden-delta nur zusammen mit --golden
--demo bilder.demo --shots eins --golden eins --golden-delta 256|--golden-delta braucht eine Zahl von 0 bis 255
--demo schraeg.demo --shots eins|Zeile 1: ungültiger Bildname ordner/bild
EOF
[ -e sieben ] && fail "sieben angelegt, obwohl der Aufruf scheiterte"
exit $((failures > 0))
