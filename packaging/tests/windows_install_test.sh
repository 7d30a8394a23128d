#!/usr/bin/env bash
# Usage: windows_install_test.sh win64 SETUP VERSION
#        windows_install_test.sh win32 SETUP VERSION ROOT
# Under Wine (scripts/wine-run.sh; ROOT: the i386 root for 32 bits), in a fresh prefix: a
# silent install of SETUP, a client (install_client.c, built here) creating the control and
# loading zelgeo by name, a second install over the first and the client again, the
# uninstall entry's fields; with the client holding the files as a running host does, an
# install and an uninstall that refuse (status 3) and change nothing; a silent uninstall,
# and then no file and no registry entry of ours left. Then an installer of the same
# sources whose control does not register (status 2, nothing left), and an install and
# uninstall beside another product's newer zelgeo.dll, which stays. The zip beside SETUP,
# when there, must hold the registration-free manifest. VERSION: the project's ("1.20.0"),
# which the installer's uninstall entry and the control's version resource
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

# The exit status of a command, without stopping the script.
status_of() {
    local rc=0
    "$@" || rc=$?
    echo "$rc"
}
# A registry value as reg query prints it (in the prefix's code page, 932), its type and
# data ("REG_DWORD 0x2"), or nothing.
reg_value() {
    "${wine[@]}" reg query "$1" /v "$2" 2>/dev/null | iconv -f CP932 -t UTF-8 | tr -d '\r' |
        grep 'REG_' |
        sed 's/.*\(REG_[A-Z_]*\) *\(.*\)$/\1 \2/' || true
}
shared_dlls='HKLM\Software\Microsoft\Windows\CurrentVersion\SharedDLLs'
# The uninstaller copies itself away and returns at once: wait for it to finish.
uninstall_and_wait() {
    "${wine[@]}" "$program_dir\\uninstall.exe" /S || fail "the silent uninstall failed to start"
    for ((i = 0; i < 120; i++)); do
        if [[ ! -e "$unix_program_dir" ]] &&
            ! "${wine[@]}" reg query "$uninstall_key" >/dev/null 2>&1; then
            return
        fi
        sleep 0.5
    done
    fail "the uninstall did not finish"
}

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

mkdir -p "$work/files"
cp "$unix_program_dir/Pelmora.ocx" "$unix_program_dir/操作方法.txt" "$zelgeo_file" "$work/files/"

# The uninstall entry: its name says the architecture, its size and icon are given.
if [[ "$arch" == win64 ]]; then bits=64; else bits=32; fi
reg_value "$uninstall_key" DisplayName | grep -q "$bits ビット版" ||
    fail "the uninstall entry's name does not say $bits bits: $(reg_value "$uninstall_key" DisplayName)"
size=$(reg_value "$uninstall_key" EstimatedSize)
[[ "$size" =~ ^REG_DWORD\ 0x([0-9a-f]+)$ ]] && ((16#${BASH_REMATCH[1]} > 0)) ||
    fail "the uninstall entry has no EstimatedSize: $size"
reg_value "$uninstall_key" DisplayIcon | grep -qF 'uninstall.exe,0' ||
    fail "the uninstall entry has no DisplayIcon"

# A host holding the control and zelgeo: an install over it and an uninstall (run in place,
# so that its status is seen) refuse and change nothing.
stop=$work/stop
"${wine[@]}" "$(winpath "$client")" "$program_dir\\Pelmora.ocx" "$version_text" "$(winpath "$stop")" \
    >"$work/holder.out" 2>&1 &
holder=$!
for ((i = 0; i < 120; i++)); do
    grep -qs holding "$work/holder.out" && break
    sleep 0.5
done
grep -q holding "$work/holder.out" || fail "the client holding the control did not start"
# Ours is as new as the copy in the system folder: only the control is to be replaced.
rc=$(status_of "${wine[@]}" "$(winpath "$setup")" /S)
[[ "$rc" == 3 ]] || fail "an install over a control in use gave status $rc, not 3"
cmp -s "$unix_program_dir/Pelmora.ocx" "$work/files/Pelmora.ocx" || fail "the control in use was changed"
[[ ! -e "$unix_program_dir/Pelmora.ocx.old" ]] || fail "the refused install left Pelmora.ocx.old"
# From a batch file, so that "_?=" (which must stand unquoted at the end) reaches it as is.
printf '@"%s\\uninstall.exe" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$program_dir" "$program_dir" \
    >"$work/uninstall_in_place.bat"
rc=$(status_of "${wine[@]}" cmd /c "$(winpath "$work/uninstall_in_place.bat")")
[[ "$rc" == 3 ]] || fail "an uninstall of a control in use gave status $rc, not 3"
[[ -f "$unix_program_dir/Pelmora.ocx" && -f "$unix_program_dir/操作方法.txt" && -f "$zelgeo_file" ]] ||
    fail "the refused uninstall removed files"
"${wine[@]}" reg query "$uninstall_key" /v DisplayVersion | grep -q "REG_SZ *$version" ||
    fail "the refused uninstall changed the uninstall entry"
touch "$stop"
wait "$holder" || fail "the client holding the control failed: $(cat "$work/holder.out")"

uninstall_and_wait
"${wine[@]}" --stop
snapshot after
diff -u "$work/before.files" "$work/after.files" >&2 || fail "files were left after the uninstall"
diff -u "$work/before.reg" "$work/after.reg" >&2 ||
    fail "registry entries were left after the uninstall"

# An installer whose control does not register: status 2, and nothing of it is left.
mkdir -p "$work/broken"
cp "$work/files/"* "$work/broken/"
printf 'not a library' >"$work/broken/Pelmora.ocx"
makensis -V1 -INPUTCHARSET UTF8 -DVERSION="$version" -DARCH="$arch" -DFILES="$work/broken" \
    -DOUTFILE="$work/broken-setup.exe" "$top/packaging/windows/Pelmora.nsi" >/dev/null ||
    fail "the installer with a broken control cannot be made"
rc=$(status_of "${wine[@]}" "$(winpath "$work/broken-setup.exe")" /S)
[[ "$rc" == 2 ]] || fail "an install whose control does not register gave status $rc, not 2"
"${wine[@]}" --stop
rm -f "$work/after.reg" "$work/after.files"
snapshot after
diff -u "$work/before.files" "$work/after.files" >&2 ||
    fail "files were left after a failed registration"
diff -u "$work/before.reg" "$work/after.reg" >&2 ||
    fail "registry entries were left after a failed registration"

# Another product's zelgeo.dll, newer than ours, in the system folder: it stays, through the
# install and the uninstall, counted for its own user.
cat >"$work/foreign.rc" <<'RC'
1 VERSIONINFO
FILEVERSION 9,9,0,0
PRODUCTVERSION 9,9,0,0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "041104b0"
    BEGIN
      VALUE "CompanyName", "Another maker"
      VALUE "FileVersion", "9, 9, 0, 0"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x411, 1200
  END
END
RC
printf 'int foreign(void) { return 9; }\n' >"$work/foreign.c"
"$triple-windres" "$work/foreign.rc" -O coff -o "$work/foreign.res"
"$triple-gcc" -shared -o "$work/foreign.dll" "$work/foreign.c" "$work/foreign.res"
cp "$work/foreign.dll" "$zelgeo_file"
"${wine[@]}" "$(winpath "$setup")" /S || fail "the install beside a foreign zelgeo.dll failed"
cmp -s "$zelgeo_file" "$work/foreign.dll" || fail "the install replaced a newer foreign zelgeo.dll"
[[ "$(reg_value "$shared_dlls" 'C:\windows\system32\zelgeo.dll')" == "REG_DWORD 0x2" ]] ||
    fail "the foreign zelgeo.dll is not counted for both users"
uninstall_and_wait
cmp -s "$zelgeo_file" "$work/foreign.dll" || fail "the uninstall removed a foreign zelgeo.dll"
[[ "$(reg_value "$shared_dlls" 'C:\windows\system32\zelgeo.dll')" == "REG_DWORD 0x1" ]] ||
    fail "the foreign zelgeo.dll's own user is no longer counted"

# The zip beside the installer: the registration-free manifest, and its read-me says how.
zip=$(dirname "$2")/$(basename "$2" -setup.exe).zip
if [[ -f "$zip" ]]; then
    unzip -l "$zip" | grep -q 'Tavomark.Pelmora.manifest' || fail "$zip lacks the manifest"
    unzip -p "$zip" '*/はじめにお読みください.txt' | iconv -f CP932 -t UTF-8 |
        grep -q 'Tavomark.Pelmora.manifest' || fail "the zip's read-me does not tell the manifest"
fi
echo "windows_install_test: $arch installed twice, used, refused while in use, uninstalled to nothing; a failed registration and a foreign zelgeo.dll left as they were"
