#!/usr/bin/env bash
# Makes the README's picture of the gallery from the program as it is now: plays
# docs/gallery_picture.demo under Xvfb and, during its scene "Aufnahme", captures the main
# window (ImageMagick's import) at half size.
# Usage: scripts/gallery_picture.sh [BUILD_DIR] [OUTPUT]   (defaults: build, docs/gallery.png)
set -euo pipefail

if [ "${1:-}" = "--inner" ]; then
    # Under Xvfb: start the program, wait for the scene, capture, let the screenplay finish.
    exe="$2" play="$3" work="$4" out="$5"
    GUI_DEMO_SCENES="$work/scenes" GUI_DEMO_WINDOW_ID_FILE="$work/window-id" \
        "$exe" --demo "$play" --demo-speed 1 --log "$work/quorvin.log" &
    pid=$!
    for _ in $(seq 600); do
        if grep -q $'\tAufnahme$' "$work/scenes" 2>/dev/null; then
            break
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "gallery_picture: the program ended before the scene \"Aufnahme\"" >&2
            cat "$work/quorvin.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    # The scene began with the last step; the next frame shows its state.
    sleep 0.5
    import -window "$(cat "$work/window-id")" -resize 50% "$out"
    wait "$pid"
    exit 0
fi

cd "$(dirname "$0")/.."
build="${1:-build}"
out=$(realpath -m "${2:-docs/gallery.png}")
bash scripts/setup.sh
if [ ! -x "$build/quorvin" ]; then
    echo "gallery_picture: $build/quorvin is missing; build first (bash scripts/build.sh)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash scripts/xvfb.sh bash "$0" --inner "$(realpath "$build/quorvin")" "$(realpath docs/gallery_picture.demo)" \
    "$work" "$out"
echo "gallery_picture: $out"
