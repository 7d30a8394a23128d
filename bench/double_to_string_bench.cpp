// DoubleToString against snprintf("%.14g") and std::to_chars(general, 14), the standard
// ways to write a double with 14 significant digits, on the same seeded values. The counter
// per_case is the time for one value.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_checks.h"
#include "bench_inputs.h"
#include "zelgeo_library.h"

namespace zelgeo_bench {
namespace {

const std::vector<NumberCase>& Cases() {
    static const auto cases = NumberCases(1024);
    return cases;
}

void PerCase(benchmark::State& state, std::size_t cases) {
    state.counters["per_case"] = benchmark::Counter(
        static_cast<double>(cases),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void DoubleToString_zelgeo(benchmark::State& state) {
    static const auto format = ZEL_BIND(DoubleToString);
    char out[128];
    for (auto _ : state) {
        for (const auto& c : Cases()) {
            format(c.value, out, c.digits);
            benchmark::DoNotOptimize(out);
        }
    }
    PerCase(state, Cases().size());
}
BENCHMARK(DoubleToString_zelgeo)->Name("DoubleToString/zelgeo");

void DoubleToString_snprintf(benchmark::State& state) {
    char out[128];
    for (auto _ : state) {
        for (const auto& c : Cases()) {
            std::snprintf(out, sizeof out, "%.14g", c.value);
            benchmark::DoNotOptimize(out);
        }
    }
    PerCase(state, Cases().size());
}
BENCHMARK(DoubleToString_snprintf)->Name("DoubleToString/snprintf");

void DoubleToString_to_chars(benchmark::State& state) {
    char out[128];
    for (auto _ : state) {
        for (const auto& c : Cases()) {
            *std::to_chars(out, out + sizeof out - 1, c.value, std::chars_format::general, 14).ptr =
                '\0';
            benchmark::DoNotOptimize(out);
        }
    }
    PerCase(state, Cases().size());
}
BENCHMARK(DoubleToString_to_chars)->Name("DoubleToString/to_chars");

// Every value written with all its digits (-2) reads back as itself to 14 digits, in plain
// decimal: the benchmark times real formatting, not an early return.
const int check = AddCheck("DoubleToString", []() -> std::string {
    const auto format = ZEL_BIND(DoubleToString);
    for (const auto& c : Cases()) {
        char out[128];
        format(c.value, out, -2);
        char* end = nullptr;
        const double back = std::strtod(out, &end);
        if (*end != '\0' || std::strpbrk(out, "eE") ||
            std::fabs(back - c.value) > 1e-13 * std::fabs(c.value))
            return std::to_string(c.value) + " written as " + out;
    }
    return {};
});

}  // namespace
}  // namespace zelgeo_bench
