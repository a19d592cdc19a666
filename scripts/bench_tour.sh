#!/usr/bin/env bash
# Whole-process timing of the tour, headless: in real time and in virtual time (--virtual-time),
# each several times in a release build. Prints minimum and median of the wall-clock seconds
# and of the processor seconds the program used.
# Usage: scripts/bench_tour.sh [RUNS] [SPEED]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
speed="${2:-1}"
dir=build-bench
if [ ! -x "$dir/quorvin" ]; then
    bash scripts/setup.sh
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVIN_TESTS=OFF -DQUORVIN_BENCH=ON >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" --target quorvin >/dev/null
exe=$(realpath "$dir/quorvin")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for mode in real virtual; do
    extra=()
    [ "$mode" = virtual ] && extra=(--virtual-time)
    : >"$work/times"
    for _ in $(seq "$runs"); do
        /usr/bin/time -f "%e %U" -a -o "$work/times" \
            env -u DISPLAY "$exe" --headless --testmode --demo-speed "$speed" "${extra[@]}" --log "$work/log" ||
            { echo "tour failed ($mode time), see:"; tail -n 20 "$work/log"; exit 1; }
    done
    python3 - "$mode" "$work/times" <<'PY'
import statistics, sys
mode, path = sys.argv[1], sys.argv[2]
rows = [tuple(map(float, line.split())) for line in open(path) if line.strip()]
wall = [r[0] for r in rows]
cpu = [r[1] for r in rows]
print(f"tour, {mode:7} time: wall min {min(wall):6.2f} s  median {statistics.median(wall):6.2f} s"
      f"   cpu min {min(cpu):6.2f} s  median {statistics.median(cpu):6.2f} s  ({len(rows)} runs)")
PY
done
