#!/usr/bin/env bash
# Usage: windows_install_test.sh win64 SETUP VERSION
#        windows_install_test.sh win32 SETUP VERSION ROOT
# Under Wine (scripts/wine-run.sh; ROOT: the i386 root for 32 bits), in a fresh prefix: a
# silent install of SETUP, a client (install_client.c, built here) creating the control and
# loading zelgeo by name, a second install over the first and the client again, a silent
# uninstall, and then no file and no registry entry of ours left. VERSION: the project's
# ("1.20.0"), which the installer's uninstall entry and the control's version resource
# ("1, 20, 0, 0") carry.
set -euo pipefail
arch=${1:?usage: windows_install_test.sh win64|win32 SETUP VERSION [ROOT]}
setup=$(readlink -f "${2:?installer missing}")
version=${3:?version missing}
version_text="${version//./, }, 0"
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
prefix=$work/prefix
wine=("$top/scripts/wine-run.sh" "$arch" "$prefix")
triple=x86_64-w64-mingw32
if [[ "$arch" == win32 ]]; then
    wine+=("${4:?i386 root missing}")
    triple=i686-w64-mingw32
fi
trap '"${wine[@]}" --stop; rm -rf "$work"' EXIT
fail() {
    echo "windows_install_test: $*" >&2
    exit 1
}
# The README's install section tells users this very file.
grep -qF "$(basename "$setup")" "$top/README.md" || fail "the README does not name $(basename "$setup")"
# Both programs in the prefix's own folder, which the 32-bit root sees too.
cp "$setup" "$work/"
setup=$work/$(basename "$setup")
client=$work/install_client.exe
"$triple-gcc" -Wall -Wextra -Werror -O2 -static "$top/packaging/tests/install_client.c" \
    -o "$client" -lole32 -loleaut32 -luuid
# The installer and the client as the prefix's drive Z: names them.
winpath() { printf 'Z:%s' "${1//\//\\}"; }
program_dir='C:\Program Files\Pelmora'
unix_program_dir="$prefix/drive_c/Program Files/Pelmora"
zelgeo_file="$prefix/drive_c/windows/system32/zelgeo.dll"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelmora'

# What the registry trees an installer writes into (classes, uninstall entries, shared DLL
# counts) and the disk hold, before and after; Wine's own services change other trees.
trees=('HKLM\Software\Classes' 'HKLM\Software\Microsoft\Windows\CurrentVersion')
snapshot() {
    local i
    for i in "${!trees[@]}"; do
        "${wine[@]}" reg export "${trees[$i]}" "$(winpath "$work/$1-$i.reg")" /y >/dev/null
        iconv -f UTF-16 -t UTF-8 "$work/$1-$i.reg" >>"$work/$1.reg"
    done
    (cd "$prefix/drive_c" && find . -path './users/*/Temp' -prune -o -path ./windows/temp -prune \
        -o -print | sort) >"$work/$1.files"
}
snapshot before

run_client() {
    "${wine[@]}" "$(winpath "$client")" "$program_dir\\Pelmora.ocx" "$version_text" ||
        fail "the client failed after the $1 install"
}
for round in first second; do
    "${wine[@]}" "$(winpath "$setup")" /S || fail "the $round silent install failed"
    [[ -f "$unix_program_dir/Pelmora.ocx" && -f "$zelgeo_file" ]] ||
        fail "the $round install did not put the files in place"
    run_client "$round"
    "${wine[@]}" reg query "$uninstall_key" /v DisplayVersion | grep -q "REG_SZ *$version" ||
        fail "the uninstall entry does not carry version $version"
done

# The uninstaller copies itself away and returns at once: wait for it to finish.
"${wine[@]}" "$program_dir\\uninstall.exe" /S || fail "the silent uninstall failed to start"
for ((i = 0; i < 120; i++)); do
    if [[ ! -e "$unix_program_dir" ]] &&
        ! "${wine[@]}" reg query "$uninstall_key" >/dev/null 2>&1; then
        break
    fi
    sleep 0.5
done
"${wine[@]}" --stop
snapshot after
diff -u "$work/before.files" "$work/after.files" >&2 || fail "files were left after the uninstall"
diff -u "$work/before.reg" "$work/after.reg" >&2 ||
    fail "registry entries were left after the uninstall"
echo "windows_install_test: $arch installed twice, used, uninstalled to nothing"
