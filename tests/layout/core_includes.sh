#!/usr/bin/env bash
# The widget base stands alone: its sources include only their own headers, the utility
# library and system headers. Prints each offending line and fails when there is one.
# Usage: core_includes.sh SRC_CORE_DIR
set -u
offending=$(grep -Hn '^#include "' "$1"/*.h "$1"/*.cpp | grep -v '#include "\(core\|zentak\)/')
if [ -n "$offending" ]; then
    echo "FEHLER: src/core bindet fremde Header ein:"
    echo "$offending"
    exit 1
fi
echo "ok: src/core bindet nur core/ und zentak/ ein"
