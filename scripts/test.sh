#!/usr/bin/env bash
# Builds everything and runs every test: the Release build, the sanitizer build, the
# formatting check, zelgeo for 64-bit and 32-bit Windows with its tests under Wine. Any failing test, warning or sanitizer report fails the run.
# On a machine whose kernel runs no 32-bit code (or with ZEL_NO_I386=1) the 32-bit tests that
# run a program are skipped, and the run says so at its end; everything else is as always.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
scripts/ensure-packages.sh build test fuzz host gui
jobs=$(nproc)

echo "== formatting"
mapfile -t sources < <(git ls-files '*.c' '*.cpp' '*.h' '*.hpp')
clang-format --dry-run --Werror "${sources[@]}"
# Every include against the layer table of docs/ARCHITECTURE.md.
echo "== layers"
python3 scripts/check_layers.py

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

# ---- Windows ------------------------------------------------------------------------------
# zelgeo cross-built for 64 and 32 bits, its tests run by CTest under Wine in a prefix of each
# build tree; 32-bit Wine lives in an i386 root of its own (made once, kept in build/).
echo "== windows set-up"
scripts/wine-setup.sh build/wine32-root
# Where the kernel runs no 32-bit code (or ZEL_NO_I386=1), the 32-bit build is still made and
# its files checked, and every 32-bit test that would run a program is reported as skipped.
rc=0
win32_skip=$(scripts/i386-support.sh) || rc=$?
((rc <= 1)) || exit "$rc"
win32_not_run="32-bit Windows tests not run: $win32_skip"
stop_wine() {
    scripts/wine-run.sh win64 build/win64/wineprefix --stop || true
    [[ -n "$win32_skip" ]] || scripts/wine-run.sh win32 build/win32/wineprefix build/wine32-root --stop || true
}
trap stop_wine EXIT
for preset in win64 win32; do
    echo "== $preset build"
    configure=(cmake --preset "$preset")
    [[ "$preset" == win32 ]] && configure+=("-DZEL_WIN32_SKIP_REASON=$win32_skip")
    "${configure[@]}" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset tests"
    ctest --preset "$preset" -j "$jobs"
done
[[ -z "$win32_skip" ]] || echo "$win32_not_run"

# The installers and zips of both architectures, each installer tried under Wine: silent
# install into a fresh prefix, used by a client, installed again, uninstalled to nothing.
echo "== Windows installers"
scripts/package.sh --out build/windows-dist windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win64/CMakeCache.txt)
packaging/tests/windows_install_test.sh win64 \
    "build/windows-dist/pelmora-$version-win64-setup.exe" "$version"
if [[ -z "$win32_skip" ]]; then
    packaging/tests/windows_install_test.sh win32 \
        "build/windows-dist/pelmora-$version-win32-setup.exe" "$version" build/wine32-root
else
    # Built all the same; only installing it needs 32-bit Wine.
    ls "build/windows-dist/pelmora-$version-win32-setup.exe" >/dev/null
    echo "$win32_not_run (the 32-bit installer was built, not installed)"
fi
stop_wine
trap - EXIT

# ---- Fuzz targets ------------------------------------------------------------------------
# The libFuzzer targets (clang, sanitizers) in their own build tree, each run for a bounded
# time on a copy of its seed corpus; a crash, failed check or sanitizer report fails the run.
echo "== fuzz build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
echo "== fuzz runs"
fuzz/run.sh 15

[[ -z "$win32_skip" ]] || echo "$win32_not_run"
