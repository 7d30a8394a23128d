#!/usr/bin/env bash
# Usage: win32-not-run.sh win32 PREFIX REASON [PROGRAM ARGUMENT...]
# Stands in for scripts/wine-run.sh (same shape of arguments, the reason where the i386 root
# would be) in a 32-bit Windows build on a machine that cannot run 32-bit programs
# (scripts/i386-support.sh): every test that would run a program says why it did not and
# exits with 77, and the tests' skip pattern, which matches that line, has CTest report it as
# skipped, never as passed.
echo "32-bit Windows tests not run: ${3:-no reason given}" >&2
exit 77
