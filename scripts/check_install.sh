#!/usr/bin/env bash
# Installs the toolkit of a build into a fresh temporary prefix, builds the example program
# against that installed copy twice, through its CMake package and through pkg-config, puts
# both into the prefix's bin/ and starts each under Xvfb with the example's own screenplay:
# each must end with 0 and find the installed font (no fallback message).
# Usage: scripts/check_install.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
prefix=$(mktemp -d /tmp/quorvin-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT

echo "== install into $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

echo "== example through find_package(quorvin)"
cmake -S examples/hello -B "$prefix/build-hello" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
cmake --build "$prefix/build-hello" >/dev/null
cmake --install "$prefix/build-hello" >/dev/null

echo "== example through pkg-config quorvin"
libdir=$(find "$prefix" -name quorvin.pc -printf '%h\n' | head -n 1)
# shellcheck disable=SC2046
c++ -std=c++20 -g examples/hello/main.cpp -o "$prefix/bin/hello-pkgconfig" \
    $(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs quorvin)

failures=0
for exe in hello hello-pkgconfig; do
    err="$prefix/$exe.err"
    status=0
    SDL_VIDEODRIVER=x11 timeout -s TERM 120 bash scripts/xvfb.sh "$prefix/bin/$exe" --testmode \
        examples/hello/hello.demo >/dev/null 2>"$err" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "FEHLER: $exe endete mit $status"
        cat "$err"
        failures=$((failures + 1))
    elif grep -q "Schriftart" "$err"; then
        echo "FEHLER: $exe fand die installierte Schrift nicht"
        cat "$err"
        failures=$((failures + 1))
    else
        echo "ok: $exe"
    fi
done
exit "$failures"
