#!/usr/bin/env bash
# Usage: deb_install_test.sh DEB_FOLDER VERSION
# Installs the Debian packages of DEB_FOLDER into a fresh root the way a user's dpkg would
# (dependencies checked against this machine's installed packages, maintainer scripts and
# triggers run inside the root), runs the installed zelora-sim's demonstration, opens its
# window under a virtual display with only the fonts the packages pull in and checks that
# the start dialog's Japanese caption renders with the IPA gothic, checks the installed
# examples, help file, manual page, completion and pkg-config files, builds the minimal host
# and a find_package and a pkg-config consumer against the installed files, then purges
# the packages and checks that nothing of theirs is left in the root.
# Needs root (dpkg and chroot), xvfb-run and the IPA gothic fonts (fonts-ipafont-gothic).
set -euo pipefail
debs=${1:?usage: deb_install_test.sh DEB_FOLDER VERSION}
version=${2:?version missing}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
packages=(libzelgeo3 libzelgeo-dev libpelmora1 libpelmora-dev zelora-sim)
fail() {
    echo "deb_install_test: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=$root/usr/lib/$multiarch

# The root: dpkg's database holds what this machine has installed, so that the packages'
# dependencies are checked for real; a shell and ldconfig run the maintainer scripts.
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers" "$root/etc" "$root/tmp" "$root/bin" "$root/sbin"
cp /var/lib/dpkg/status "$admin/status"
dpkg-query -W -f '${binary:Package}\n' | while read -r p; do : >"$admin/info/$p.list"; done
# The C library's interest in the ldconfig trigger, as on this machine: the libraries'
# packages leave updating the linker cache to it.
cp /var/lib/dpkg/triggers/ldconfig "$admin/triggers/ldconfig"
cp "/var/lib/dpkg/info/$(cat /var/lib/dpkg/triggers/ldconfig).postinst" "$admin/info/"
cp "$(readlink -f /bin/sh)" "$root/bin/sh"
cp /sbin/ldconfig "$root/sbin/ldconfig"
ldd /bin/sh | grep -o '/[^ ]*' | while read -r lib; do
    mkdir -p "$root$(dirname "$lib")"
    cp "$lib" "$root$lib"
done
chroot "$root" /sbin/ldconfig
snapshot() { (cd "$root" && find . -path ./var/lib/dpkg -prune -o -print | sort); }
snapshot >"$work/before"

# The README's install section tells users these very files.
for p in "${packages[@]}"; do
    grep -q "dist/${p}_${version}-" "$top/README.md" || fail "the README does not name $p $version"
done

shopt -s nullglob
files=()
for p in "${packages[@]}"; do
    f=("$debs/${p}_${version}-"*.deb)
    ((${#f[@]} == 1)) || fail "no single package $p $version in $debs"
    files+=("${f[0]}")
done
dpkg --root="$root" --install "${files[@]}" >"$work/dpkg.log" 2>&1 || {
    cat "$work/dpkg.log" >&2
    fail "installing failed"
}
for p in "${packages[@]}"; do
    [[ "$(dpkg-query --admindir="$admin" -W -f '${Version}' "$p")" == "$version"-* ]] ||
        fail "$p is not installed at version $version"
done
[[ -f "$root/usr/share/pelmora/操作方法.txt" && ! -e "$libdir/操作方法.txt" ]] ||
    fail "the help file is not in /usr/share/pelmora (only)"
for lib in libzelgeo.so.3 libpelmora.so.1; do
    grep -q "$lib" <(chroot "$root" /sbin/ldconfig -p) || fail "the linker cache lacks $lib"
done

# The installed program names the one version, and the root's libraries.
zelgeo_version=$(sed -n 's/^#define ZELGEO_VERSION_STRING "\(.*\)"$/\1/p' "$top/zelgeo/include/zelgeo.h")
mapfile -t lines < <("$root/usr/bin/zelora-sim" --version)
[[ "${lines[0]}" == "zelora-sim $version" &&
    "${lines[1]}" == "libpelmora $version ($(readlink -f "$libdir/libpelmora.so.1"))" &&
    "${lines[2]}" =~ ^zelgeo\ ${zelgeo_version//, /\.}\ \(libzelgeo\.so\.3,\ (.*)\)$ &&
    "$(readlink -f "${BASH_REMATCH[1]}")" == "$(readlink -f "$libdir/libzelgeo.so.3")" ]] ||
    fail "zelora-sim --version does not name $version and the root's libraries: ${lines[*]}"

# The demonstration of the installed program, with the libraries of the root.
"$root/usr/bin/zelora-sim" demo --quiet --out "$work/demo" >"$work/demo.log" 2>&1 || {
    cat "$work/demo.log" >&2
    fail "zelora-sim demo failed"
}
for f in site.sim site-report.txt; do
    cmp "$work/demo/$f" "$top/host/tests/golden/$f" || fail "the demonstration's $f differs"
done
[[ -s "$work/demo/site.svg" && -s "$work/demo/site.dxf" ]] || fail "the drawing was not written"

# The GIS outputs: PROJ and GDAL come with the program's dependencies.
sim_deb=("$debs/zelora-sim_${version}-"*.deb)
depends=$(dpkg-deb -f "${sim_deb[0]}" Depends)
[[ "$depends" == *libproj* && "$depends" == *libgdal* ]] ||
    fail "zelora-sim does not depend on PROJ and GDAL: $depends"
"$root/usr/bin/zelora-sim" demo --quiet --zone 9 --out "$work/demo-zone" >"$work/demo-zone.log" 2>&1 || {
    cat "$work/demo-zone.log" >&2
    fail "zelora-sim demo --zone 9 failed"
}
[[ -s "$work/demo-zone/site.gpkg" && -s "$work/demo-zone/site.geojson" ]] ||
    fail "the GIS outputs were not written"

sim=$root/usr/bin/zelora-sim
# The installed control finds its help file in /usr/share/pelmora: the start dialog's help
# button opens the help window.
printf 'click cmdHelp\nclose\nclick Cancel\n' >"$work/help.zsim"
"$sim" run "$work/help.zsim" --out "$work/help" --transcript "$work/help.log" >/dev/null ||
    fail "the installed control's help button did not work"
grep -q '^ui form HelpDlg shown' "$work/help.log" || fail "the help window did not open"

# The examples, where the demonstration names them; the minimal host and the event list.
examples=$root/usr/share/doc/zelora-sim/examples
for f in site.dxf sessions/demo.zsim sessions/rotation.zsim; do
    cmp -s "$examples/$f" "$top/examples/$f" || fail "the examples lack $f"
done
grep -qF "Measuring the example site ($examples/site.dxf) with the session $examples/sessions/demo.zsim" \
    "$work/demo.log" || fail "the demonstration does not name the installed examples"
devdoc=$root/usr/share/doc/libpelmora-dev
cmp -s "$devdoc/examples/minimal_host.c" "$top/examples/minimal_host.c" ||
    fail "libpelmora-dev lacks examples/minimal_host.c"
cmp -s "$devdoc/events.txt" <("$sim" events) || fail "libpelmora-dev lacks the event list"

# The manual page, -v, help SUBCOMMAND and the completion of the installed program.
zcat "$root/usr/share/man/man1/zelora-sim.1.gz" | grep -q '^\.SS run$' ||
    fail "no manual page with the subcommands' options"
[[ "$("$sim" -v | head -n 1)" == "zelora-sim $version" ]] || fail "-v is not --version"
"$sim" help run | grep -q -- '--drawing' || fail "help run does not list run's options"
complete_words() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
             _zelora_sim; printf "%s\n" "${COMPREPLY[@]}"' _ \
        "$root/usr/share/bash-completion/completions/zelora-sim" "$@"
}
[[ "$(complete_words "$sim" r)" == run ]] || fail "bash completion misses the subcommand run"
[[ "$(complete_words "$sim" run --dr)" == --drawing ]] || fail "bash completion misses --drawing"
[[ "$(complete_words "$sim" help scr)" == screenshots ]] || fail "bash completion misses help's words"

# pkg-config of a system install prints the system's folders as nothing.
pc() { echo $(PKG_CONFIG_LIBDIR=$libdir/pkgconfig pkg-config "$@"); } # one line, words as printed
[[ "$(pc --cflags --libs zelgeo)" == "-lzelgeo" && "$(pc --cflags --libs pelmora)" == "-lpelmora" &&
    "$(pc --variable=library pelmora)" == "/usr/lib/$multiarch/libpelmora.so.1" ]] ||
    fail "pkg-config names folders of its own: $(pc --cflags --libs zelgeo pelmora)"

# The window with only the fonts that the installed packages pull in (their dependencies,
# recursively, as installed on this machine): the start dialog must look as it does with
# the IPA gothic fonts, and not as it does without them.
dpkg-query --admindir="$admin" -W -f '${Depends}' zelora-sim | grep -q 'fonts-ipafont-gothic' ||
    fail "zelora-sim does not depend on fonts-ipafont-gothic"
pulled_in() {
    local -A seen=()
    local queue=("$@") p d deps
    while ((${#queue[@]} > 0)); do
        p=${queue[0]}
        queue=("${queue[@]:1}")
        [[ -z "${seen[$p]:-}" ]] || continue
        seen[$p]=1
        deps=$(dpkg-query --admindir="$admin" -W -f '${Depends}, ${Pre-Depends}' "$p" 2>/dev/null) ||
            continue
        for d in $(tr ',|' '\n\n' <<<"$deps" | sed 's/(.*//; s/:.*//; s/ //g'); do
            queue+=("$d")
        done
    done
    printf '%s\n' "${!seen[@]}"
}
font_dirs() { # the folders of the font files of the packages named on standard input
    while read -r p; do dpkg -L "$p" 2>/dev/null || :; done |
        grep -E '^/usr/share/fonts/.*\.(ttf|otf|ttc|pfb|pcf|pcf\.gz)$' | xargs -r -n 1 dirname | sort -u
}
# NAME [partly]: the start dialog drawn with the fonts of the folders on standard input;
# with partly, the rest of the screenshots may fail (other fonts, other widths).
start_dialog() {
    local dir=$work/window-$1
    mkdir -p "$dir"
    {
        echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
        sed 's|.*|<dir>&</dir>|'
        echo "<cachedir>$dir/cache</cachedir></fontconfig>"
    } >"$dir/fonts.conf"
    FONTCONFIG_FILE=$dir/fonts.conf QT_QPA_PLATFORM=xcb xvfb-run -a "$sim" screenshots "$dir" \
        >"$dir/log" 2>&1 || [[ "${2:-}" == partly && -s "$dir/BComDlg.png" ]] || {
        cat "$dir/log" >&2
        fail "the window did not open with the fonts of $1"
    }
    echo "$dir/BComDlg.png"
}
pulled_in zelora-sim >"$work/pulled-in"
font_dirs <"$work/pulled-in" >"$work/fonts-installed"
ipa=$(echo fonts-ipafont-gothic | font_dirs)
[[ -n "$ipa" ]] || fail "this machine has no IPA gothic fonts to compare with"
installed=$(start_dialog installed <"$work/fonts-installed")
reference=$(start_dialog reference < <(sort -u "$work/fonts-installed" - <<<"$ipa"))
without=$(start_dialog without partly < <(grep -vxF "$ipa" "$work/fonts-installed" || :))
! grep -q 'IPA gothic fonts are not installed' "$work/window-installed/log" ||
    fail "the installed window finds no IPA gothic fonts"
cmp -s "$installed" "$reference" ||
    fail "the start dialog does not render with the IPA gothic fonts ($installed, $reference)"
! cmp -s "$without" "$reference" || fail "the start dialog looks the same without the fonts"

# Consumers built against the installed files only.
cmake -DPREFIX="$root/usr" -DLIBDIR="$libdir" -DWORK="$work/consumers" \
    -P "$top/examples/consumers/build_consumers.cmake"

# Purge: nothing of the packages stays.
dpkg --root="$root" --purge "${packages[@]}" >"$work/dpkg.log" 2>&1 || {
    cat "$work/dpkg.log" >&2
    fail "purging failed"
}
snapshot >"$work/after"
diff -u "$work/before" "$work/after" >&2 || fail "files were left after the purge"
for p in "${packages[@]}"; do
    [[ -z "$(dpkg-query --admindir="$admin" -W -f '${Status}' "$p" 2>/dev/null)" ]] ||
        fail "dpkg still knows $p"
    ! compgen -G "$admin/info/$p.*" >/dev/null || fail "dpkg keeps files of $p"
done
echo "deb_install_test: installed, ran, built against and purged ${packages[*]} $version"
