#!/usr/bin/env bash
# Makes the API reference of a build: installs its public headers into BUILD_DIR/docs/api
# and runs doxygen over them there (docs/Doxyfile.in, configured into the build). Fails on
# every warning: an undocumented public class or operation, or a fault in a comment.
# Ends with 77 when doxygen is missing (scripts/setup.sh installs it).
# Usage: scripts/api_docs.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
api="$build/docs/api"
if ! command -v doxygen >/dev/null; then
    echo "doxygen fehlt: bash scripts/setup.sh installiert es"
    exit 77
fi
rm -rf "$api/include" "$api/html"
cmake --install "$build" --component quorvin_headers --prefix "$api" >/dev/null
if ! doxygen "$build/docs/Doxyfile"; then
    echo "FEHLER: die API-Referenz hat Warnungen (oben)"
    exit 1
fi
echo "ok: API-Referenz in $api/html/index.html"
