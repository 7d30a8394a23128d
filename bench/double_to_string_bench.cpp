// DoubleToString against snprintf("%.14g") and std::to_chars(general, 14), the standard
// ways to write a double with 14 significant digits, and against its limit: std::to_chars
// writing the same text (fixed, to 14 significant digits, then trimmed to the digits setting
// as DoubleToString trims), checked to be the same on every value. The counter per_case is
// the time for one value.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// DoubleToString's text through std::to_chars: fixed notation with the decimals that make 14
// significant digits (one more call when rounding carries into a new digit), then the same
// trimming. For the magnitudes the cases hold (up to 10^14).
void ToCharsSame(double value, char* out, int digits) {
    if (value == 0) value = 0;  // -0.0 has no sign
    const double magnitude = std::fabs(value);
    int dec = magnitude == 0 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    char* end = nullptr;
    for (;;) {
        const int decimals = std::max(0, 14 - dec);
        end = std::to_chars(out, out + 126, value, std::chars_format::fixed, decimals).ptr;
        // Digits before the point: one more than expected when the rounding carried.
        const char* point = std::find(out, end, '.');
        const int whole = static_cast<int>(point - out) - (value < 0 ? 1 : 0);
        const int have = magnitude < 1 ? 0 : whole;
        if (have <= dec || dec <= 0) break;
        dec = have;
    }
    if (std::find(out, end, '.') == end) *end++ = '.';
    char* point = std::find(out, end, '.');
    if (digits >= 0) {
        end = std::min(end, point + 1 + digits);
    } else if (digits == -1) {
        end = point;
    } else {
        while (end > point + 1 && end[-1] == '0')
            --end;
        if (digits <= -3 && end == point + 1) end = point;
    }
    *end = '\0';
}

void DoubleToString_to_chars_same(benchmark::State& state) {
    char out[128];
    for (auto _ : state) {
        for (const auto& c : Cases()) {
            ToCharsSame(c.value, out, c.digits);
            benchmark::DoNotOptimize(out);
        }
    }
    PerCase(state, Cases().size());
}
BENCHMARK(DoubleToString_to_chars_same)->Name("DoubleToString/to_chars_same");

// The limit writes what DoubleToString writes, on every value and setting measured.
const int same_check = AddCheck("DoubleToString same output", []() -> std::string {
    const auto format = ZEL_BIND(DoubleToString);
    for (const auto& c : Cases()) {
        char ours[128], theirs[128];
        format(c.value, ours, c.digits);
        ToCharsSame(c.value, theirs, c.digits);
        if (std::strcmp(ours, theirs) != 0)
            return std::to_string(c.value) + " with " + std::to_string(c.digits) + ": " + ours +
                   ", to_chars " + theirs;
    }
    return {};
});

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
