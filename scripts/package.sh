#!/usr/bin/env bash
# Usage: package.sh [--out DIR] [--from BUILD_DIR] [deb] [windows | win64 | win32]
# Builds what users install into DIR (default dist/): the Debian packages (deb) and, for
# 64-bit and 32-bit Windows (windows, or one of them), the installers and the zips for
# administrators who register by hand; everything when nothing is named.
# The Debian packages are built in build/package with Debian's build flags, or in
# BUILD_DIR, an existing build tree of this source (the test command's release tree), set
# to install into /usr. lintian must report no error.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$top/dist
from=
targets=()
while (($# > 0)); do
    case "$1" in
        --out) out=$(realpath -m "${2:?--out needs a folder}"); shift 2 ;;
        --from) from=$(realpath -m "${2:?--from needs a build folder}"); shift 2 ;;
        deb | win64 | win32) targets+=("$1"); shift ;;
        windows) targets+=(win64 win32); shift ;;
        *) echo "usage: package.sh [--out DIR] [--from BUILD_DIR] [deb] [windows | win64 | win32]" >&2; exit 2 ;;
    esac
done
((${#targets[@]} > 0)) || targets=(deb win64 win32)
cd "$top"
jobs=$(nproc)
mkdir -p "$out"

# CPack gives a package with a library in /usr/lib a postinst and a postrm that only call
# ldconfig; the libraries' ldconfig trigger (packaging/debian/triggers) does that, so such
# scripts go. Any other maintainer script stays as it is.
drop_ldconfig_scripts() {
    local deb=$1 tree script changed=
    tree=$(mktemp -d)
    dpkg-deb -R "$deb" "$tree"
    for script in "$tree"/DEBIAN/postinst "$tree"/DEBIAN/postrm; do
        [[ -f "$script" ]] || continue
        # Nothing but the shell line, set -e, blank lines and an ldconfig call in an if.
        if ! grep -Ev '^(#!/bin/sh|set -e|if \[ "\$1" = "(configure|remove)" \]; then|[[:space:]]*ldconfig|fi|)$' \
            "$script" >/dev/null; then
            rm "$script"
            changed=1
        fi
    done
    [[ -z "$changed" ]] || dpkg-deb --root-owner-group -Zxz -b "$tree" "$deb" >/dev/null
    rm -rf "$tree"
}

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
    local deb
    for deb in "$build"/deb/*.deb; do
        drop_ldconfig_scripts "$deb"
    done
    rm -f "$out"/*.deb
    cp "$build"/deb/*.deb "$out/"
    lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs "$out"/*.deb
    ls "$out"/*.deb
}

# The installer and the zip of one Windows architecture (win64, win32), from the preset's
# build of Pelmora.ocx and zelgeo.dll.
windows_arch() {
    local arch=$1 build=build/$1
    scripts/ensure-packages.sh build windows package
    cmake --preset "$arch" >/dev/null
    cmake --build "$build" --target pelmora zelgeo -j "$jobs"
    local version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    local files=$build/dist-files
    rm -rf "$files"
    mkdir -p "$files"
    cp "$build/bin/Pelmora.ocx" "$build/bin/zelgeo.dll" "$build/bin/操作方法.txt" "$files/"
    makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DARCH="$arch" -DFILES="$top/$files" \
        -DOUTFILE="$out/pelmora-$version-$arch-setup.exe" packaging/windows/Pelmora.nsi

    local arch_text system_folder
    if [[ "$arch" == win64 ]]; then
        arch_text="64 ビット版"
        system_folder='64 ビット Windows: C:\\Windows\\System32'
    else
        arch_text="32 ビット版"
        system_folder='64 ビット Windows: C:\\Windows\\SysWOW64、32 ビット Windows: C:\\Windows\\System32'
    fi
    local readme="はじめにお読みください.txt" folder=pelmora-$version-$arch
    local zip_root=$build/zip
    rm -rf "$zip_root"
    mkdir -p "$zip_root/$folder"
    cp "$files"/* "$zip_root/$folder/"
    # For hosts that use the control without registration (the read-me says how).
    cp "$build/bin/Tavomark.Pelmora.manifest" "$zip_root/$folder/"
    # In the code page of the Japanese Windows these files are read on, with CR LF.
    sed -e "s|@VERSION@|$version|g" -e "s|@ARCH@|$arch|g" -e "s|@ARCH_TEXT@|$arch_text|g" \
        -e "s|@SYSTEM_FOLDER@|$system_folder|g" -e 's/$/\r/' "packaging/windows/$readme" |
        iconv -f UTF-8 -t CP932 >"$zip_root/$folder/$readme"
    rm -f "$out/$folder.zip"
    (cd "$zip_root" && zip -q -X -r "$out/$folder.zip" "$folder")
    ls "$out/pelmora-$version-$arch-setup.exe" "$out/$folder.zip"
}

win64() { windows_arch win64; }
win32() { windows_arch win32; }

for target in "${targets[@]}"; do
    "$target"
done
