#!/usr/bin/env bash
# Usage: deb_install_test.sh DEB_FOLDER VERSION
# Installs the Debian packages of DEB_FOLDER into a fresh root the way a user's dpkg would
# (dependencies checked against this machine's installed packages, maintainer scripts and
# triggers run inside the root), runs the installed zelora-sim's demonstration, builds the
# minimal host and a find_package and a pkg-config consumer against the installed files,
# then purges the packages and checks that nothing of theirs is left in the root.
# Needs root (dpkg and chroot).
set -euo pipefail
debs=${1:?usage: deb_install_test.sh DEB_FOLDER VERSION}
version=${2:?version missing}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
packages=(libzelgeo3 libzelgeo-dev libpelmora libpelmora-dev zelora-sim)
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
[[ -f "$libdir/操作方法.txt" ]] || fail "the help file is not beside libpelmora.so"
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
sim=("$debs/zelora-sim_${version}-"*.deb)
depends=$(dpkg-deb -f "${sim[0]}" Depends)
[[ "$depends" == *libproj* && "$depends" == *libgdal* ]] ||
    fail "zelora-sim does not depend on PROJ and GDAL: $depends"
"$root/usr/bin/zelora-sim" demo --quiet --zone 9 --out "$work/demo-zone" >"$work/demo.log" 2>&1 || {
    cat "$work/demo.log" >&2
    fail "zelora-sim demo --zone 9 failed"
}
[[ -s "$work/demo-zone/site.gpkg" && -s "$work/demo-zone/site.geojson" ]] ||
    fail "the GIS outputs were not written"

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
