#!/usr/bin/env bash
# Sets up the machine, builds quorvin and opens the gallery. Arguments go to the program,
# e.g. scripts/run.sh --demo demo/rundgang.demo
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Debug
exec ./build/quorvin "$@"
