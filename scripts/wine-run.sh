#!/usr/bin/env bash
# Usage: wine-run.sh win64 PREFIX PROGRAM [ARGUMENT...]
#        wine-run.sh win32 PREFIX ROOT PROGRAM [ARGUMENT...]
#        wine-run.sh win64 PREFIX --stop | wine-run.sh win32 PREFIX ROOT --stop
# Runs a Windows program under Wine in the prefix PREFIX (made on first use), with the
# program's exit status; --stop ends the prefix's Wine server. 64-bit programs run on the
# host's Wine; 32-bit ones inside ROOT, the i386 root of scripts/wine-setup.sh, which sees
# the source and build folders at their own paths. CTest uses this as the emulator of the
# Windows builds.
#
# The prefix's server is started first and stays a while after its last program, so the
# next one does not wait for a new server (and the prefix is made only once); a server that
# is already running is not started again. The locale is
# Japanese, so that Wine's ANSI code page is 932 as on the systems the library is made for.
set -euo pipefail
arch=${1:?usage: wine-run.sh win64|win32 PREFIX [ROOT] PROGRAM [ARGUMENT...]}
prefix=${2:?prefix folder missing}
shift 2
root=
if [[ "$arch" == win32 ]]; then
    root=${1:?i386 root missing}
    shift
    [[ -f "$root/.zel-wine32-root-fonts" ]] || {
        echo "wine-run: no 32-bit Wine in $root; make it with scripts/wine-setup.sh $root" >&2
        exit 2
    }
elif [[ "$arch" != win64 ]]; then
    echo "wine-run: unknown architecture $arch" >&2
    exit 2
fi
(($# > 0)) || {
    echo "wine-run: no program given" >&2
    exit 2
}

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mkdir -p "$(dirname "$prefix")"
prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")

export WINEPREFIX="$prefix" WINEARCH="$arch" WINEDEBUG=-all
# No Mono or Gecko installer dialogs while the prefix is made, and no display needed; a
# test that opens windows names its (virtual) display in ZEL_WINE_DISPLAY.
export WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY="${ZEL_WINE_DISPLAY:-}"
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
if [[ -z "$root" ]] && ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
    echo "wine-run: the ja_JP.UTF-8 locale is missing (scripts/wine-setup.sh makes it)" >&2
    exit 2
fi

# Runs a command with Wine on the path: on the host, or chrooted into the i386 root in a
# mount namespace of its own that shows the source, build and prefix folders inside it.
in_wine() {
    if [[ -z "$root" ]]; then
        "$@"
        return
    fi
    local binds=("$top" "$(dirname "$prefix")" "$PWD")
    unshare --mount --propagation private -- bash -euc '
        root=$1; work=$2; shift 2
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        while [[ $1 != -- ]]; do
            mkdir -p "$root$1"
            mountpoint -q "$root$1" || mount --bind "$1" "$root$1"
            shift
        done
        shift
        exec chroot "$root" /bin/sh -c "cd \"\$0\" && exec \"\$@\"" "$work" "$@"
    ' in_wine "$root" "$PWD" "${binds[@]}" -- "$@"
}

if [[ "$1" == --stop ]]; then
    [[ -d "$prefix" ]] && in_wine wineserver -k 2>/dev/null || true
    exit 0
fi

# One program makes the prefix while the others wait for it. What keeps running after this
# script (the server, Wine's own services) is started here with nothing of the caller's
# open, so that whoever reads this program's output (CTest) does not wait for it to end.
exec 9>"$prefix.lock"
flock 9
quiet() { "$@" </dev/null >/dev/null 2>&1 9>&-; }
if [[ ! -f "$prefix/.zel-ready" ]]; then
    rm -rf "$prefix"
    mkdir -p "$prefix"
    quiet in_wine wineserver -p30
    # A prefix is complete once wineboot has put the system programs in place; a program
    # run in one that is not fails far from the cause (a missing regsvr32 is only
    # "ShellExecuteEx failed"), so the making is checked, and tried again if it fell short.
    for attempt in 1 2 3; do
        quiet in_wine wine wineboot --init || true
        [[ -f "$prefix/drive_c/windows/system32/regsvr32.exe" ]] && break
        if ((attempt == 3)); then
            echo "wine-run: wineboot did not make the prefix $prefix" >&2
            exit 2
        fi
        sleep 1
    done
    touch "$prefix/.zel-ready"
elif quiet in_wine wineserver -p30; then
    # A new server (the last one had ended): its services start now too.
    quiet in_wine wine wineboot
fi
flock -u 9
exec 9>&-

in_wine wine "$@"
