#!/usr/bin/env bash
# Configures and builds quorvin into build/ (or the directory given as first argument).
# Further arguments go to CMake, e.g. -DQUORVIN_SANITIZE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir="${1:-build}"
shift || true
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
