#!/usr/bin/env bash
# Usage: wine-setup.sh ROOT
# Prepares this machine for the Windows test runs (scripts/wine-run.sh): the cross
# toolchain and 64-bit Wine from the "windows" package group, the ja_JP.UTF-8 locale, and,
# where the kernel runs 32-bit code, ROOT, an isolated i386 Debian root with 32-bit Wine, the
# same locale and the IPA gothic fonts the window tests map the forms' fonts to, into which
# the 32-bit test programs are run. The host's package system stays as it is: no i386
# architecture is added to it. What is already in place is left alone. Needs root and the
# host's package sources.
set -euo pipefail
root=${1:?usage: wine-setup.sh ROOT}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$here/ensure-packages.sh" windows

if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
    echo "== generating the ja_JP.UTF-8 locale"
    grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'ja_JP.UTF-8 UTF-8' >>/etc/locale.gen
    locale-gen >/dev/null
fi

# A kernel that runs no 32-bit code can run no 32-bit Wine: no root is made, and the 32-bit
# tests are reported as not run (scripts/i386-support.sh says why).
if ! reason=$("$here/i386-support.sh"); then
    echo "== no 32-bit Wine root: $reason"
    exit 0
fi

# The stamp names what the root holds: a root made with fewer packages is made again.
stamp="$root/.zel-wine32-root-fonts"
[[ -f "$stamp" ]] && exit 0

# The root uses the package sources the host is configured with.
sources=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -s "$f" ]] && sources+=("$f")
done
((${#sources[@]} > 0)) || {
    echo "wine-setup: the host has no package sources" >&2
    exit 1
}

echo "== making the 32-bit Wine root in $root"
rm -rf "$root"
mkdir -p "$(dirname "$root")"
# A half-made root is never taken for a complete one: it is built beside and moved in place.
work="$root.partial"
rm -rf "$work"
mmdebstrap --quiet --arch=i386 --variant=apt --include=wine,wine32,locales,fonts-ipafont-gothic \
    --dpkgopt='path-exclude=/usr/share/doc/*' --dpkgopt='path-exclude=/usr/share/man/*' \
    --customize-hook='echo "ja_JP.UTF-8 UTF-8" >"$1/etc/locale.gen"' \
    --customize-hook='chroot "$1" locale-gen >/dev/null' \
    bookworm "$work" "${sources[@]}" </dev/null
mv "$work" "$root"
touch "$stamp"
