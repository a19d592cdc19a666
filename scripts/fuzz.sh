#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (not part of CI).
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#        scripts/fuzz.sh --check   build every target and run each once over its seed
#                                  corpus, without fuzzing (CI, so the targets cannot rot)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
check=false
if [ "${1:-}" = "--check" ]; then
    check=true
    shift
fi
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
    seeds=()
    [ -d "fuzz/corpus/$t" ] && seeds=("../fuzz/corpus/$t")
    if $check; then
        # -runs=0 runs the inputs of the corpus once each and stops; without seeds one empty
        # input stands in, since libFuzzer without any input would start fuzzing.
        [ ${#seeds[@]} -gt 0 ] || seeds=(/dev/null)
        echo "== $t over its seeds"
        if ! (cd "$dir" && SDL_VIDEODRIVER=dummy ./"$t" -runs=0 "${seeds[@]}" >"$t.log" 2>&1); then
            cat "$dir/$t.log"
            echo "FEHLER: $t"
            exit 1
        fi
        continue
    fi
    echo "== $t for ${seconds}s"
    mkdir -p "$dir/corpus-$t"
    (cd "$dir" && SDL_VIDEODRIVER=dummy ./"$t" -max_total_time="$seconds" -max_len=65536 \
        -artifact_prefix="fuzz-$t-" "corpus-$t" "${seeds[@]}")
done
