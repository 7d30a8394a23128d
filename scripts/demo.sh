#!/usr/bin/env bash
# The main job: builds everything (Release) and runs the demonstration.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
scripts/ensure-packages.sh build test
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
build/release/examples/zelgeo-demo
