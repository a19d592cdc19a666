#!/usr/bin/env bash
# Sets up the machine, checks the formatting of every source, then builds and runs every
# test twice, in a normal debug build and a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, and last builds every fuzz target with clang and runs each
# once over its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
run_suite() {
    local dir="$1"
    shift
    echo "== build $dir $*"
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    echo "== test $dir"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

bash scripts/check_format.sh
run_suite build -DCMAKE_BUILD_TYPE=Debug -DQUORVIN_BENCH=ON
run_suite build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUORVIN_SANITIZE=ON -DQUORVIN_BENCH=OFF
bash scripts/fuzz.sh --check
echo "== all tests passed"
