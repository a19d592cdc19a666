#!/usr/bin/env bash
# Installs the toolkit of a build into a fresh temporary prefix, builds the example programs
# against that installed copy (each through its CMake package, hello also through
# pkg-config), puts them into the prefix's bin/ and plays each example's own screenplay under
# Xvfb: each must end with 0 and find the installed font (no fallback message).
# Usage: scripts/check_install.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
prefix=$(mktemp -d /tmp/quorvin-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT

echo "== install into $prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

for example in hello todo; do
    echo "== $example through find_package(quorvin)"
    cmake -S "examples/$example" -B "$prefix/build-$example" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
    cmake --build "$prefix/build-$example" >/dev/null
    cmake --install "$prefix/build-$example" >/dev/null
done

echo "== hello through pkg-config quorvin"
libdir=$(find "$prefix" -name quorvin.pc -printf '%h\n' | head -n 1)
# shellcheck disable=SC2046
c++ -std=c++20 -g examples/hello/main.cpp -o "$prefix/bin/hello-pkgconfig" \
    $(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs quorvin)

failures=0
for exe in hello hello-pkgconfig todo; do
    err="$prefix/$exe.err"
    screenplay="examples/${exe%-pkgconfig}/${exe%-pkgconfig}.demo"
    status=0
    SDL_VIDEODRIVER=x11 timeout -s TERM 120 bash scripts/xvfb.sh "$prefix/bin/$exe" --testmode \
        --demo "$screenplay" >/dev/null 2>"$err" || status=$?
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
