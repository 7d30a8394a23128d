#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for a bounded time, each on a fresh copy of its
# seed corpus inside the build tree (the checked-in corpus is never written). Fails when a
# target crashes, fails a check, times out on an input or reports a sanitizer error; the
# input that did it is kept in build/fuzz/artifacts/<target>/.
# Usage: fuzz/run.sh [seconds per target]   (default 15; build first with the fuzz preset)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/.." && pwd)
seconds=${1:-15}
build=$top/build/fuzz
work=$build/runs

mapfile -t targets <"$build/fuzz/targets.txt"
rm -rf "$work"
mkdir -p "$work"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_one() {
    local target=$1 status
    mkdir -p "$work/$target/corpus" "$build/artifacts/$target"
    cp -R "$here/corpus/$target/." "$work/$target/corpus/"
    "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
        -max_len=4096 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target/" \
        "$work/$target/corpus" >"$work/$target/log" 2>&1 && status=0 || status=$?
    echo "$status" >"$work/$target/status"
}

# As many targets at a time as there are cores.
slots=$(nproc)
for target in "${targets[@]}"; do
    while (($(jobs -rp | wc -l) >= slots)); do wait -n; done
    run_one "$target" &
done
wait

passed=0
failed=0
for target in "${targets[@]}"; do
    if [[ "$(cat "$work/$target/status" 2>/dev/null)" == 0 ]]; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log")
        echo "fuzz $target: ok (${runs:-?} inputs in ${seconds}s)"
        passed=$((passed + 1))
    else
        echo "fuzz $target: FAILED; the end of its log:"
        tail -n 40 "$work/$target/log" | sed 's/^/    /'
        failed=$((failed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
((failed == 0))
