// ParseString against muparser and against a plain recursive-descent evaluator (the limit),
// on the same short and long expressions. muparser is measured one-shot (a parser made for
// each expression, as ParseString works), reused (made and given its expression once, then
// evaluated), and reused with the expression set again before each evaluation. The counter
// per_case is the time for one expression.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <muParser.h>

#include "bench_checks.h"
#include "bench_inputs.h"
#include "plain_evaluator.h"
#include "zelgeo_library.h"

namespace zelgeo_bench {
namespace {

// Holds the named groups of expressions that the five timing functions and the agreement check
// draw from, so what is checked is the same text that is timed. Registration and the check both
// run off the list in Sets(), and each timing function makes one pass over a whole set per
// iteration, leaving PerCase to turn that into a time per expression.
struct ExpressionSet {
    const char* name;
    std::vector<std::string> texts;
};

// Built on the first call, which happens during static initialisation when the benchmarks are
// registered. The long set holds 8 expressions of 200 to 250 characters, since LongExpressions
// drops a text that overshoots the length by more than a quarter.
const std::vector<ExpressionSet>& Sets() {
    static const std::vector<ExpressionSet> sets = {
        {"short", ShortExpressions()},
        {"long", LongExpressions(8, 200)},
    };
    return sets;
}

void PerCase(benchmark::State& state, std::size_t cases) {
    state.counters["per_case"] = benchmark::Counter(
        static_cast<double>(cases),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Zelgeo(benchmark::State& state, const ExpressionSet& set) {
    // Bound before the timing loop, so the binding is not part of the measured time.
    static const auto parse = ZEL_BIND(ParseString);
    for (auto _ : state) {
        for (const auto& text : set.texts) {
            double value;
            int status = parse(text.c_str(), &value);
            // Without these sinks the compiler could treat the results as unused and drop work
            // from the loop.
            benchmark::DoNotOptimize(status);
            benchmark::DoNotOptimize(value);
        }
    }
    PerCase(state, set.texts.size());
}

void Plain(benchmark::State& state, const ExpressionSet& set) {
    plain::Evaluator evaluator;
    for (auto _ : state) {
        for (const auto& text : set.texts) {
            double value = 0.0;
            bool ok = evaluator.Evaluate(text.c_str(), &value);
            benchmark::DoNotOptimize(ok);
            benchmark::DoNotOptimize(value);
        }
    }
    PerCase(state, set.texts.size());
}

void MuparserOneShot(benchmark::State& state, const ExpressionSet& set) {
    for (auto _ : state) {
        for (const auto& text : set.texts) {
            // Declared inside the inner loop on purpose: construction and destruction belong to
            // the one-shot cost.
            mu::Parser parser;
            parser.SetExpr(text);
            double value = parser.Eval();
            benchmark::DoNotOptimize(value);
        }
    }
    PerCase(state, set.texts.size());
}

void MuparserReused(benchmark::State& state, const ExpressionSet& set) {
    // One parser per text, because setting another expression would discard the parsed form that
    // this variant is meant to reuse.
    std::vector<std::unique_ptr<mu::Parser>> parsers;
    for (const auto& text : set.texts) {
        parsers.push_back(std::make_unique<mu::Parser>());
        parsers.back()->SetExpr(text);
    }
    for (auto _ : state) {
        for (const auto& parser : parsers) {
            double value = parser->Eval();
            benchmark::DoNotOptimize(value);
        }
    }
    PerCase(state, set.texts.size());
}

void MuparserSetExpr(benchmark::State& state, const ExpressionSet& set) {
    // A single parser serves every text, so only construction is saved compared with the one-shot
    // variant; each SetExpr forces a new parse.
    mu::Parser parser;
    for (auto _ : state) {
        for (const auto& text : set.texts) {
            parser.SetExpr(text);
            double value = parser.Eval();
            benchmark::DoNotOptimize(value);
        }
    }
    PerCase(state, set.texts.size());
}

// The initialiser runs before main, so the benchmarks exist by the time main runs them; the value
// itself carries nothing.
const int registered = [] {
    using Runner = void (*)(benchmark::State&, const ExpressionSet&);
    static constexpr std::pair<const char*, Runner> kContenders[] = {
        {"zelgeo", Zelgeo},
        {"plain", Plain},
        {"muparser_oneshot", MuparserOneShot},
        {"muparser_reused", MuparserReused},
        {"muparser_setexpr", MuparserSetExpr},
    };
    // Two sets times five contenders give ten names, such as ParseString/long/plain, with the
    // contenders of one set listed together.
    for (const auto& set : Sets())
        for (const auto& [contender, run] : kContenders)
            benchmark::RegisterBenchmark(
                (std::string("ParseString/") + set.name + "/" + contender).c_str(), run, set);
    return 0;
}();

// ParseString gives exactly the plain evaluator's value, status 0, and muparser agrees to
// rounding, on every expression measured.
const int check = AddCheck("ParseString", []() -> std::string {
    const auto parse = ZEL_BIND(ParseString);
    plain::Evaluator evaluator;
    for (const auto& set : Sets()) {
        for (const auto& text : set.texts) {
            double value = 0.0, expected = 0.0;
            const int status = parse(text.c_str(), &value);
            if (!evaluator.Evaluate(text.c_str(), &expected))
                return "the plain evaluator rejects " + text;
            // Exact comparison, which also fails when either value is NaN.
            if (status != 0 || value != expected)
                return text + ": ParseString status " + std::to_string(status) + " value " +
                       std::to_string(value) + ", expected " + std::to_string(expected);
            mu::Parser parser;
            parser.SetExpr(text);
            const double mu = parser.Eval();
            // The tolerance is relative for large results and absolute near zero: 1+2*3 gives 7,
            // so a difference up to 8e-12 passes.
            if (std::fabs(mu - expected) > 1e-12 * (1.0 + std::fabs(expected)))
                return text + ": muparser " + std::to_string(mu);
        }
    }
    return {};
});

}  // namespace
}  // namespace zelgeo_bench
