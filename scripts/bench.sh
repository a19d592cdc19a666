#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs each under Xvfb, once with SDL's default
# renderer and once with its software renderer. Prints minimum and median of 5 repetitions.
# Then the gallery's main loop against a bare SDL loop, CPU per frame (bench_loop_cpu.py),
# the gallery playing a screenplay against the same loop (bench_show_cpu.py), its start-up
# and peak memory against a bare SDL program (bench_start.py), and the idle CPU of the
# example program and the gallery (idle_cpu.sh).
# Usage: scripts/bench.sh [FILTER]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=build-bench
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVIN_TESTS=OFF -DQUORVIN_BENCH=ON >/dev/null
cmake --build "$dir" -j "$(nproc)"
filter="${1:-.}"
for bench in "$dir"/*_bench; do
    [ -x "$bench" ] || continue
    bench=$(realpath "$bench")
    for renderer in default software; do
        env_extra=()
        [ "$renderer" = software ] && env_extra=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
        echo "== $(basename "$bench") ($renderer renderer)"
        out=$(mktemp)
        (cd "$dir" && env "${env_extra[@]}" bash ../scripts/xvfb.sh "$bench" \
            --benchmark_filter="$filter" --benchmark_repetitions=5 \
            --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>&1) || true
        python3 scripts/bench_table.py < "$out"
        rm -f "$out"
    done
done
if [[ "loop_cpu" =~ $filter ]]; then
    echo "== loop CPU: gallery against a bare SDL loop"
    bash scripts/xvfb.sh python3 scripts/bench_loop_cpu.py "$dir"
fi
if [[ "show_cpu" =~ $filter ]]; then
    echo "== show CPU: the gallery playing a screenplay against a bare SDL loop"
    bash scripts/xvfb.sh python3 scripts/bench_show_cpu.py "$dir"
fi
if [[ "start" =~ $filter ]]; then
    echo "== start-up and peak memory: the gallery against a bare SDL program"
    bash scripts/xvfb.sh python3 scripts/bench_start.py "$dir"
fi
if [[ "idle_cpu" =~ $filter ]]; then
    echo "== idle CPU of a program with its window open"
    bash scripts/idle_cpu.sh "$dir"
fi
