#!/usr/bin/env bash
# Builds the benchmarks, runs every benchmark program built with repetitions and prints the
# median time per case (or per iteration) of each benchmark, then each goal of goals.txt
# with its ratio.
# Usage: bench/run.sh [--build DIR] [repetitions]   (default 5)
# The build folder is DIR, else the current folder when it is a build folder (it keeps its
# settings; the benchmarks are turned on in it), else the bench preset's build/bench.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/.." && pwd)
build=
if [[ ${1:-} == --build ]]; then
    [[ $# -ge 2 ]] || { echo "usage: bench/run.sh [--build DIR] [repetitions]" >&2; exit 2; }
    build=$(realpath -m "$2")
    shift 2
elif [[ -f CMakeCache.txt ]]; then
    build=$(pwd)
fi
reps=${1:-5}

"$top/scripts/ensure-packages.sh" build bench host gui
if [[ -z "$build" ]]; then
    build="$top/build/bench"
    cmake -S "$top" --preset bench >/dev/null
elif [[ -f "$build/CMakeCache.txt" ]]; then
    cmake "$build" -DZEL_BUILD_BENCH=ON >/dev/null
else
    cmake -S "$top" --preset bench -B "$build" >/dev/null
fi
cmake --build "$build" --target zelgeo_bench -j "$(nproc)" >/dev/null

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
# Every benchmark program built in that folder.
mapfile -t programs < <(find "$build/bench" -maxdepth 1 -type f -executable -name '*_bench' | sort)
for prog in "${programs[@]}"; do
    echo "running $(basename "$prog") ($reps repetitions)..." >&2
    "$prog" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
        --benchmark_format=json >"$results/$(basename "$prog").json"
done

# "name nanoseconds" per benchmark: the median of its repetitions, per case where the
# benchmark counts cases (per_case), else per iteration.
# A single repetition has no aggregates: its one run is its median.
jq -r --argjson single "$((reps == 1))" '.benchmarks[]
       | select(.aggregate_name == "median" or ($single == 1 and .run_type == "iteration"))
       | (if .per_case then .per_case * 1e9
          else .real_time * ({"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit]) end) as $ns
       | "\(.run_name) \($ns)"' "$results"/*.json >"$results/medians"

echo
printf '%-38s %14s\n' "benchmark (median of $reps)" "ns per case/it"
while read -r name ns; do
    printf '%-38s %14.2f\n' "$name" "$ns"
done <"$results/medians"

echo
printf '%-38s %-38s %8s %10s  %s\n' "first" "second" "ratio" "goal" "result"
awk -v medians="$results/medians" '
    BEGIN { while ((getline line < medians) > 0) { split(line, f, " "); ns[f[1]] = f[2] } }
    /^#/ || NF < 4 { next }
    {
        if (!($1 in ns) || !($2 in ns)) { printf "%-38s %-38s %8s %10s  %s\n", $1, $2, "-", $3 " " $4, "not measured"; missed++; next }
        ratio = ns[$1] / ns[$2]
        met = ($3 == "<=") ? (ratio <= $4) : (ratio >= $4)
        # Ratios far below 1 keep their digits.
        printf "%-38s %-38s %8s %10s  %s\n", $1, $2, sprintf(ratio < 0.01 ? "%.2e" : "%.2f", ratio), $3 " " $4, met ? "met" : "MISSED"
        if (met) passed++; else missed++
    }
    END { printf "\n%d goals met, %d missed\n", passed, missed }
' "$here/goals.txt"
