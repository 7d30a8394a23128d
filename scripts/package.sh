#!/usr/bin/env bash
# Usage: package.sh [--out DIR] [--from BUILD_DIR] [deb] [windows]
# Builds what users install into DIR (default dist/): the Debian packages (deb) and, for
# 64-bit and 32-bit Windows, the installers and zips (windows); both when neither is named.
# The Debian packages are built in build/package with Debian's build flags, or in
# BUILD_DIR, an existing build tree of this source (the test command's release tree), set
# to install into /usr. lintian must report no error.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
out=dist
from=
targets=()
while (($# > 0)); do
    case "$1" in
        --out) out=${2:?--out needs a folder}; shift 2 ;;
        --from) from=${2:?--from needs a build folder}; shift 2 ;;
        deb | windows) targets+=("$1"); shift ;;
        *) echo "usage: package.sh [--out DIR] [--from BUILD_DIR] [deb] [windows]" >&2; exit 2 ;;
    esac
done
((${#targets[@]} > 0)) || targets=(deb windows)
jobs=$(nproc)
mkdir -p "$out"
out=$(cd "$out" && pwd)

deb() {
    scripts/ensure-packages.sh build host gui package
    local build=$from
    if [[ -z "$build" ]]; then
        build=build/package
        (
            eval "$(dpkg-buildflags --export=sh)"
            cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZEL_WERROR=ON \
                -DZEL_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
        )
    else
        cmake -S . -B "$build" -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
    fi
    cmake --build "$build" -j "$jobs"
    rm -rf "$build/deb"
    (cd "$build" && cpack -G DEB -B "$PWD/deb" >/dev/null)
    rm -f "$out"/*.deb
    cp "$build"/deb/*.deb "$out/"
    lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs "$out"/*.deb
    ls "$out"/*.deb
}

for target in "${targets[@]}"; do
    "$target"
done
