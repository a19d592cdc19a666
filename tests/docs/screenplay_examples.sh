#!/usr/bin/env bash
# Keeps the screenplay reference true:
#   - every ```screenplay block of the page is played against the gallery, headless and in
#     virtual time, through tests/screenplays/run_screenplay.sh: a block without a header
#     must pass, one that begins with "# exit: N" must end with N and log its "# log:" lines;
#   - every option the program's --help names is described on the page.
# Usage: screenplay_examples.sh QUORVIN DOC
set -u
exe=$(realpath "$1")
doc=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v dir="$work" '
    /^```screenplay[[:space:]]*$/ { n++; file = sprintf("%s/example-%02d.demo", dir, n); inside = 1; start[n] = NR; next }
    /^```/ && inside { inside = 0; close(file); next }
    inside { print > file }
    END { for (i = 1; i <= n; i++) printf "%s/example-%02d.demo %d\n", dir, i, start[i] > (dir "/index") }
' "$doc"
if [ ! -s "$work/index" ]; then
    echo "FEHLER: keine Beispiele in $doc"
    exit 1
fi

failures=0
play() {
    local file=$1 line=$2 expected=0
    if head -n 1 "$file" | grep -q '^# exit:'; then
        expected=$(sed -n '1s/^# exit: *\([0-9]\+\).*/\1/p' "$file")
    fi
    if out=$(EXPECT_EXIT=$expected bash "$here/../screenplays/run_screenplay.sh" "$exe" "$file" 2>&1); then
        echo "ok: Beispiel aus Zeile $line"
    else
        echo "FEHLER: Beispiel aus Zeile $line von $(basename "$doc"):"
        sed 's/^/    /' "$file"
        echo "$out"
        return 1
    fi
}
export -f play
export exe doc here
if ! xargs -P 2 -L 1 bash -c 'play "$@"' _ <"$work/index"; then
    failures=$((failures + 1))
fi

# The options of --help, each described as `--option` on the page.
"$exe" --help >"$work/help" 2>&1
missing=0
for option in $(grep -oE -- '(^|[[ ])--[a-z][a-z-]*' "$work/help" | grep -oE -- '--[a-z-]+' | sort -u); do
    if ! grep -qF -- "\`$option" "$doc"; then
        echo "FEHLER: $option aus --help ist in $(basename "$doc") nicht beschrieben"
        missing=1
    fi
done
failures=$((failures + missing))

count=$(wc -l <"$work/index")
if [ "$failures" -eq 0 ]; then
    echo "ok: $count Beispiele gespielt, jede Option beschrieben"
fi
exit "$failures"
