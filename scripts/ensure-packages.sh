#!/usr/bin/env bash
# Usage: ensure-packages.sh GROUP...
# Installs the missing packages of the named groups of debian-packages.txt: with apt-get
# when running as root, otherwise prints the exact command and fails.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
want=()
for group in "$@"; do
    while read -r g pkg; do
        [[ -z "$g" || "$g" == \#* ]] && continue
        [[ "$g" == "$group" ]] && want+=("$pkg")
    done <"$here/debian-packages.txt"
done
missing=()
for pkg in "${want[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
((${#missing[@]} == 0)) && exit 0
if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # Another apt run (an automatic upgrade on a fresh machine, a second build) may hold
    # dpkg's lock for a while: wait for it instead of failing.
    lock=(-o DPkg::Lock::Timeout=900)
    apt-get "${lock[@]}" update -qq
    apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
