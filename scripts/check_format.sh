#!/usr/bin/env bash
# Checks that every C and C++ source follows .clang-format (Debian's clang-format); lists
# the files that do not. With --fix the files are formatted in place instead.
# Usage: scripts/check_format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.h' '*.c' '*.cpp')
else
    mapfile -t files < <(find src tests bench fuzz tools zentak examples -name '*.h' -o -name '*.c' -o -name '*.cpp')
fi
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/dev/null; then
    echo "== not formatted (bash scripts/check_format.sh --fix formats them):"
    for f in "${files[@]}"; do
        clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"
    done
    exit 1
fi
echo "== format: ${#files[@]} files follow .clang-format"
