#!/usr/bin/env bash
# CPU per second of programs that idle with their window open: the example program
# (frames on demand, its caret blinking) on the renderer it chooses and on OpenGL, and the
# gallery (it draws every pass). Each run starts the program under its own Xvfb, waits 3 s
# for the start-up to pass and sums the run time of all its threads (the renderer's
# included) over 10 s from /proc/PID/task/*/schedstat. Prints minimum and median of RUNS.
# Usage: scripts/idle_cpu.sh [BUILD_DIR [RUNS]]   (default: a Release build in build-bench, 3)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
runs=${2:-3}
if [ "$#" -lt 1 ]; then
    bash scripts/setup.sh
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVIN_TESTS=OFF >/dev/null
    cmake --build "$build" -j "$(nproc)" >/dev/null
fi
build=$(realpath "$build")
prefix=$(mktemp -d /tmp/quorvin-idle.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
cmake -S examples/hello -B "$prefix/build-hello" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$prefix/build-hello" >/dev/null
cmake --install "$prefix/build-hello" >/dev/null

# One measurement inside an X server: CPU milliseconds per second, two decimals.
cat >"$prefix/measure.sh" <<'EOF'
cpu_ns() {
    local total=0 run rest
    for f in /proc/"$1"/task/*/schedstat; do
        read -r run rest <"$f" 2>/dev/null && total=$((total + run))
    done
    echo "$total"
}
"$@" >/dev/null 2>&1 &
pid=$!
sleep 3
before=$(cpu_ns "$pid")
sleep 10
after=$(cpu_ns "$pid")
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v ns=$((after - before)) 'BEGIN { printf "%.2f\n", ns / 1e7 }'
EOF

measure() {
    local label=$1
    shift
    local values=()
    for _ in $(seq "$runs"); do
        values+=("$(bash scripts/xvfb.sh bash "$prefix/measure.sh" "$@")")
    done
    printf '%s\n' "${values[@]}" | sort -n | awk -v label="$label" '
        { v[NR] = $1 }
        END { printf "%-40s %8.2f %8.2f\n", label, v[1], v[int((NR + 1) / 2)] }'
}

printf '%-40s %8s %8s\n' "idle CPU, ms per second ($runs runs of 10 s)" min median
measure "hello (its choice: software renderer)" "$prefix/bin/hello"
SDL_RENDER_DRIVER=opengl measure "hello (OpenGL, Mesa on the CPU)" "$prefix/bin/hello"
measure "gallery (draws every pass)" "$build/quorvin"
