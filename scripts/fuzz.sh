#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (not part of CI).
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
seconds="${1:-60}"
shift || true
dir=build-fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUORVIN_FUZZ=ON -DQUORVIN_TESTS=OFF -DQUORVIN_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for src in fuzz/*.cpp; do
        targets+=("$(basename "$src" .cpp)")
    done
fi
for t in "${targets[@]}"; do
    echo "== $t for ${seconds}s"
    work="$dir/corpus-$t"
    mkdir -p "$work"
    seeds=()
    [ -d "fuzz/corpus/$t" ] && seeds=("fuzz/corpus/$t")
    (cd "$dir" && SDL_VIDEODRIVER=dummy ./"$t" -max_total_time="$seconds" -max_len=65536 \
        -artifact_prefix="fuzz-$t-" "corpus-$t" "${seeds[@]/#/../}")
done
