#!/usr/bin/env bash
# The main job: builds everything (Release) and runs the demonstration, a measurement of
# the example site by the simulated host; its outputs go to build/demo.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
scripts/ensure-packages.sh build test host gui
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
# build/demo belongs to this script: a run again replaces the outputs of the last one.
build/release/host/zelora-sim demo --out build/demo --force
