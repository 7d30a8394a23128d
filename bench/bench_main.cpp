// Runs the programs' agreement checks first: a benchmark is only worth reading when every
// contender computes the same answers on the same inputs.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench_checks.h"

namespace zelgeo_bench {

std::vector<Check>& Checks() {
    static std::vector<Check> checks;
    return checks;
}

}  // namespace zelgeo_bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    int failed = 0;
    for (const auto& check : zelgeo_bench::Checks()) {
        const std::string problem = check.run();
        if (!problem.empty()) {
            std::fprintf(stderr, "check %s failed: %s\n", check.name, problem.c_str());
            ++failed;
        }
    }
    if (failed) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
