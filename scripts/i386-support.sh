#!/usr/bin/env bash
# Usage: i386-support.sh
# Says whether this machine's kernel runs 32-bit x86 programs itself, which the 32-bit Wine of
# the Windows tests needs: exit 0 and nothing printed when it does; exit 1 with the reason on
# standard output when it does not. Some kernels have their 32-bit emulation disabled.
# ZEL_NO_I386=1 gives the second answer on any machine, so that path can be tried anywhere.
# Emulation through binfmt_misc does not count: a 32-bit Wine under it is far too slow.
set -euo pipefail
if [[ "${ZEL_NO_I386:-}" == 1 ]]; then
    echo "ZEL_NO_I386=1 is set"
    exit 1
fi
command -v arch-test >/dev/null || {
    echo "i386-support: arch-test is missing (scripts/ensure-packages.sh windows)" >&2
    exit 2
}
if ! arch-test -n i386 >/dev/null 2>&1; then
    echo "this kernel runs no i386 code"
    exit 1
fi
