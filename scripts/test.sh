#!/usr/bin/env bash
# Builds everything and runs every test: the Release build, the sanitizer build, the
# formatting check. Any failing test, warning or sanitizer report fails the run.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
scripts/ensure-packages.sh build test fuzz host gui
jobs=$(nproc)

echo "== formatting"
mapfile -t sources < <(git ls-files '*.c' '*.cpp' '*.h' '*.hpp')
clang-format --dry-run --Werror "${sources[@]}"

for preset in release asan; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset tests"
    ctest --preset "$preset" -j "$jobs"
done

# ---- Debian packages ---------------------------------------------------------------------
# Made from the release tree (only zelora-sim relinks for the /usr prefix), checked by
# lintian, installed into a fresh root, used there and purged.
echo "== Debian packages"
scripts/ensure-packages.sh package
scripts/package.sh --from build/release --out build/release/dist deb
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release/CMakeCache.txt)
packaging/tests/deb_install_test.sh build/release/dist "$version"

# ---- Fuzz targets ------------------------------------------------------------------------
# The libFuzzer targets (clang, sanitizers) in their own build tree, each run for a bounded
# time on a copy of its seed corpus; a crash, failed check or sanitizer report fails the run.
echo "== fuzz build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
echo "== fuzz runs"
fuzz/run.sh 15
