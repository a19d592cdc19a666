#!/usr/bin/env bash
# The installed headers as a program meets them. Installs a build into a fresh temporary
# prefix and checks there that
#   - every installed header compiles alone (#include <quorvin/...> and nothing else), with
#     -Wall -Wextra -Werror, through the installed pkg-config file;
#   - the umbrella header <quorvin/quorvin.h> includes every other installed header;
#   - no installed header declares a name at namespace scope without the toolkit's prefixes
#     (Gui, GUI_, gui_, IGui, Html, zk, ZK_, zentak_, quorvin) other than the few names the
#     toolkit has always had (ALLOWED below), and defines no macro without one.
# Usage: scripts/check_headers.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
prefix=$(mktemp -d /tmp/quorvin-headers.XXXXXX)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
include="$prefix/include/quorvin"
pcdir=$(find "$prefix" -name quorvin.pc -printf '%h\n' | head -n 1)
cflags=$(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags quorvin)
export cflags
cxx=${CXX:-c++}
export cxx

mapfile -t headers < <(cd "$include" && find . -name '*.h' -printf '%P\n' | LC_ALL=C sort)
echo "== ${#headers[@]} installed headers"
failures=0

echo "== each header alone"
compile_alone() {
    # shellcheck disable=SC2086
    if ! out=$(printf '#include <quorvin/%s>\n' "$1" |
        $cxx -std=c++20 -Wall -Wextra -Werror -fsyntax-only -x c++ - $cflags 2>&1); then
        echo "FEHLER: <quorvin/$1> kompiliert nicht allein:"
        echo "$out" | head -n 20
        return 1
    fi
}
export -f compile_alone
if ! printf '%s\n' "${headers[@]}" | xargs -P 2 -I{} bash -c 'compile_alone "$@"' _ {}; then
    failures=$((failures + 1))
fi

echo "== the umbrella header includes every other one"
for h in "${headers[@]}"; do
    if [ "$h" != quorvin.h ] && ! grep -qxF "#include \"$h\"" "$include/quorvin.h"; then
        echo "FEHLER: quorvin.h bindet $h nicht ein"
        failures=$((failures + 1))
    fi
done

echo "== names at namespace scope"
# Names the toolkit had before it had prefixes; everything new takes one.
ALLOWED="AppWindow MainAppWindow ModalResult IEditable IDemoRunner IInputRecorder IMenuBar GE_RawSDL GE_Command"
# clang prints the declarations at the top of the translation unit as lines starting with
# "|-" or "`-", each with its source position (a file named only where it changes).
dump=$(mktemp "$prefix/ast.XXXXXX")
# shellcheck disable=SC2086
if ! printf '#include <quorvin/quorvin.h>\n' |
    clang++-14 -std=c++20 -fsyntax-only -x c++ - $cflags -Xclang -ast-dump -fno-color-diagnostics >"$dump"; then
    echo "FEHLER: clang liest <quorvin/quorvin.h> nicht"
    exit $((failures + 1))
fi
bad=$(awk -v allowed="$ALLOWED" '
    BEGIN {
        n = split(allowed, a, " ")
        for (i = 1; i <= n; i++) ok[a[i]] = 1
    }
    function track(line,   rest, m) {
        rest = line
        while (match(rest, /[<, ]\/[^ <>:,]+:[0-9]+:[0-9]+/)) {
            m = substr(rest, RSTART + 1, RLENGTH - 1)
            sub(/:[0-9]+:[0-9]+$/, "", m)
            file = m
            rest = substr(rest, RSTART + RLENGTH)
        }
    }
    function check(name, what) {
        if (name == "" || name in ok) return
        if (name ~ /^(Gui|GUI_|gui_|IGui|Html|zk|ZK_|_zk|zentak_|quorvin)/) return
        where = file
        sub(/.*\/include\/quorvin\//, "", where)
        print where ": " what " " name
    }
    {
        track($0)
        top = ($0 ~ /^[|`]-[A-Za-z]/)
        if (top) {
            inEnum = 0
            if (file !~ /\/include\/quorvin\// || $0 ~ / parent 0x/ || $0 ~ / implicit /) next
            kind = $0
            sub(/^[|`]-/, "", kind)
            sub(/ .*/, "", kind)
            if (kind == "EnumDecl") {
                scoped = ($0 ~ / (class|struct) [A-Za-z_]/)
                inEnum = !scoped
            }
            if (kind !~ /^(CXXRecord|Enum|Var|Function|FunctionTemplate|ClassTemplate|Typedef|TypeAlias|TypeAliasTemplate|Namespace|Using)Decl$/) next
            line = $0
            sub(/ (definition|invalid)$/, "", line)
            sub(/ '"'"'.*$/, "", line)
            name = line
            sub(/.* /, "", name)
            if (name ~ /^(col|line):/ || name ~ /[<>:]/) name = ""
            check(name, kind)
        } else if (inEnum && $0 ~ /^[| ] [|`]-EnumConstantDecl /) {
            line = $0
            sub(/ '"'"'.*$/, "", line)
            name = line
            sub(/.* /, "", name)
            check(name, "EnumConstantDecl")
        }
    }' "$dump" | LC_ALL=C sort -u)
if [ -n "$bad" ]; then
    echo "FEHLER: Namen ohne Präfix in installierten Headern:"
    echo "$bad"
    failures=$((failures + 1))
fi
macros=$(cd "$include" && grep -rhoE '^#\s*define\s+[A-Za-z_][A-Za-z0-9_]*' . | awk '{print $NF}' |
    grep -vE '^(GUI_|ZK_|QUORVIN_)' || true)
if [ -n "$macros" ]; then
    echo "FEHLER: Makros ohne Präfix in installierten Headern:"
    echo "$macros"
    failures=$((failures + 1))
fi

if [ "$failures" -eq 0 ]; then
    echo "ok: ${#headers[@]} Header, jeder allein übersetzbar, alle in quorvin.h, keine Namen ohne Präfix"
fi
exit "$failures"
