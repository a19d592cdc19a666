#!/usr/bin/env bash
# The installed toolkit as other programs use it. Installs a build into a prefix it was not
# configured for, moves that installation elsewhere, then builds the example programs
# against the moved copy (each through its CMake package, hello also through pkg-config) and
# runs the examples' own screenplay tests with ctest. Last, hello runs from a copy of the
# installation without its data folder and the to-do example once under Xvfb. Each run must
# pass and draw with the toolkit's own font (no fallback message).
# Usage: scripts/check_install.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)
build=$(realpath "$1")
work=$(mktemp -d /tmp/quorvin-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FEHLER: $*"
    failures=$((failures + 1))
}

echo "== install into $work/first, then move it to $work/moved"
cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix="$work/moved"

for example in hello todo; do
    echo "== $example through find_package(quorvin), its screenplays through ctest"
    cmake -S "examples/$example" -B "$work/build-$example" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
    cmake --build "$work/build-$example" >/dev/null
    cmake --install "$work/build-$example" >/dev/null
    log="$work/ctest-$example.log"
    if ! ctest --test-dir "$work/build-$example" -j 2 --output-on-failure -V >"$log" 2>&1; then
        fail "ctest of $example"
        cat "$log"
    elif grep -q "Schriftart" "$log"; then
        fail "$example fand die Schrift des Toolkits nicht"
        grep "Schriftart" "$log"
    elif ! grep -q "Testmodus: bestanden" "$log"; then
        fail "ctest of $example played no screenplay"
        cat "$log"
    else
        echo "ok: ctest of $example"
    fi
    [ -s "$work/build-$example/screenplay-reports/$example.xml" ] || fail "no JUnit report of $example"
done

echo "== hello through pkg-config quorvin"
libdir=$(find "$prefix" -name quorvin.pc -printf '%h\n' | head -n 1)
# shellcheck disable=SC2046
c++ -std=c++20 -g examples/hello/main.cpp -o "$prefix/bin/hello-pkgconfig" \
    $(PKG_CONFIG_PATH="$libdir" pkg-config --cflags --libs quorvin)

# play NAME EXE SCREENPLAY [X11]: one run, which must pass without the fallback font.
play() {
    local name="$1" exe="$2" screenplay="$3" err="$work/$1.err" status=0
    if [ "${4:-}" = x11 ]; then
        SDL_VIDEODRIVER=x11 timeout -s TERM 120 bash scripts/xvfb.sh "$exe" --testmode --demo "$screenplay" \
            >/dev/null 2>"$err" || status=$?
    else
        (cd "$work" && timeout -s TERM 120 "$exe" --headless --virtual-time --testmode --demo "$screenplay") \
            >/dev/null 2>"$err" || status=$?
    fi
    if [ "$status" -ne 0 ]; then
        fail "$name endete mit $status"
        cat "$err"
    elif grep -q "Schriftart" "$err"; then
        fail "$name fand die Schrift des Toolkits nicht"
        cat "$err"
    else
        echo "ok: $name"
    fi
}
play hello-pkgconfig "$prefix/bin/hello-pkgconfig" "$source/examples/hello/hello.demo"
play todo-x11 "$prefix/bin/todo" "$source/examples/todo/todo.demo" x11

echo "== a screenplay test of a file that is not there"
mkdir -p "$work/missing"
cp examples/hello/main.cpp "$work/missing/"
cat >"$work/missing/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(missing LANGUAGES CXX)
find_package(quorvin REQUIRED)
add_executable(missing main.cpp)
target_link_libraries(missing PRIVATE quorvin::quorvin)
quorvin_add_screenplay_tests(missing SCREENPLAYS gibt-es-nicht.demo)
CMAKE
if cmake -S "$work/missing" -B "$work/build-missing" -DCMAKE_PREFIX_PATH="$prefix" >"$work/missing.log" 2>&1; then
    fail "a missing screenplay was registered"
elif ! grep -q "screenplay gibt-es-nicht.demo not found" "$work/missing.log"; then
    fail "a missing screenplay was refused without naming it"
    cat "$work/missing.log"
else
    echo "ok: a missing screenplay is refused by name"
fi

echo "== an installation without its data folder"
cp -a "$prefix" "$work/bare"
rm -rf "$work/bare/share/quorvin"
play hello-without-data "$work/bare/bin/hello" "$source/examples/hello/hello.demo"
exit "$failures"
