#!/usr/bin/env bash
# Runs every benchmark program of a build once, briefly: the first benchmark of each Google
# Benchmark program with one repetition, the loop programs for a few frames. Not a
# measurement: it fails when a program no longer starts, crashes or ends with another code
# than 0, so that benchmarks cannot rot unnoticed. Headless unless the caller sets a driver.
# Usage: scripts/bench_smoke.sh BUILD_DIR
set -uo pipefail
dir=$(realpath "${1:?usage: bench_smoke.sh BUILD_DIR}")
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

check() {
    local name="$1"
    shift
    "$@" >"$scratch/out" 2>&1
    local code=$?
    if [ "$code" -ne 0 ]; then
        echo "FAILED: $name ended with $code"
        tail -n 20 "$scratch/out"
        status=1
    else
        echo "ok: $name"
    fi
}

found=0
for bench in "$dir"/*_bench; do
    [ -x "$bench" ] || continue
    found=1
    first=$("$bench" --benchmark_list_tests | head -n 1)
    if [ -z "$first" ]; then
        echo "FAILED: $(basename "$bench") lists no benchmark"
        status=1
        continue
    fi
    # A name holds no regular-expression specials but "/" and ":", which the filter takes as they are.
    check "$(basename "$bench") $first" "$bench" --benchmark_filter="^${first}\$" --benchmark_repetitions=1
done
if [ "$found" -eq 0 ]; then
    echo "FAILED: no benchmark programs in $dir"
    exit 1
fi
check "bare_loop" "$dir/bare_loop" 3 1
check "gallery_loop" "$dir/gallery_loop" 3 1
check "gallery_pixels" "$dir/gallery_pixels" "$scratch/pixels" 1
check "bench_start.py" python3 "$(dirname "$0")/bench_start.py" "$dir" 1
exit $status
