// Each plane intersection export of zelgeo, called through the pointer looked up by name,
// against the same formula inlined in the loop (the limit); GetIntersection also against the
// same bare formula in a library of its own called through a pointer as the export is (its
// limit as a call), and against the segment intersections of Boost.Geometry, of GEOS's C++
// LineIntersector and of GEOS's C API (GEOSSegmentIntersection_r). Every benchmark iterates
// over the same seeded cases; the counter per_case is the time for one of them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <geos_c.h>

#include <geos/algorithm/LineIntersector.h>
#include <geos/geom/Coordinate.h>
#include <boost/geometry.hpp>

#include "bench_checks.h"
#include "bench_inputs.h"
#include "inline_formulas.h"
#include "zelgeo_library.h"

namespace zelgeo_bench {
namespace {

// Up to two intersection points, as the exports write them.
struct Out {
    // The second pair is written only for two points, and the line-line call passes no addresses
    // for it at all, so callers start from a zeroed Out and read the second pair only after a
    // count of 2.
    double x1, y1, x2, y2;
};

// The first call builds the cases and later ones return the same vector, so benchmarks and checks
// work on identical data and an index means the same case everywhere.
const std::vector<LinePair>& LinePairCases() {
    static const auto cases = LinePairs(kPairs);
    return cases;
}
const std::vector<ArcLine>& ArcLineCases() {
    static const auto cases = ArcLines(kPairs);
    return cases;
}
const std::vector<ArcPair>& ArcPairCases() {
    static const auto cases = ArcPairs(kPairs);
    return cases;
}

// How each shape of export reads one case: the parameter lists of the exports.
const auto kLineLine = [](auto fn, const LinePair& c, Out& o) -> short {
    return fn(c.a.x1, c.a.y1, c.a.x2, c.a.y2, c.b.x1, c.b.y1, c.b.x2, c.b.y2, &o.x1, &o.y1);
};
// Serves both the line and the segment export for a full circle. The arc's s and e are left out
// here, which lets the same ArcLine cases feed kArcLine too.
const auto kCircleLine = [](auto fn, const ArcLine& c, Out& o) -> short {
    return fn(c.arc.x, c.arc.y, c.arc.r, c.line.x1, c.line.y1, c.line.x2, c.line.y2, &o.x1, &o.y1,
              &o.x2, &o.y2);
};
const auto kArcLine = [](auto fn, const ArcLine& c, Out& o) -> short {
    return fn(c.arc.x, c.arc.y, c.arc.r, c.arc.s, c.arc.e, c.line.x1, c.line.y1, c.line.x2,
              c.line.y2, &o.x1, &o.y1, &o.x2, &o.y2);
};
const auto kCircleCircle = [](auto fn, const ArcPair& c, Out& o) -> short {
    return fn(c.a.x, c.a.y, c.a.r, c.b.x, c.b.y, c.b.r, &o.x1, &o.y1, &o.x2, &o.y2);
};
// Only the second shape is an arc: s and e of c.a are dropped, so a counts as a full circle and
// the argument order matters.
const auto kCircleArc = [](auto fn, const ArcPair& c, Out& o) -> short {
    return fn(c.a.x, c.a.y, c.a.r, c.b.x, c.b.y, c.b.r, c.b.s, c.b.e, &o.x1, &o.y1, &o.x2, &o.y2);
};
const auto kArcArc = [](auto fn, const ArcPair& c, Out& o) -> short {
    return fn(c.a.x, c.a.y, c.a.r, c.a.s, c.a.e, c.b.x, c.b.y, c.b.r, c.b.s, c.b.e, &o.x1, &o.y1,
              &o.x2, &o.y2);
};

// The rate is cases times iterations over the elapsed time, and kInvert turns it into seconds per
// case. With 1000 cases, 2000 iterations and 0.01 s, the rate is 2e8 per second and the counter
// shows 5 ns.
void PerCase(benchmark::State& state, std::size_t cases) {
    state.counters["per_case"] = benchmark::Counter(
        static_cast<double>(cases),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One iteration is a pass over all cases. Fn is deduced: a function pointer stays a call through
// that pointer, while a lambda has a type of its own whose body the compiler can inline. That
// difference is what the paired benchmarks compare, the rest of the loop being the same.
template <class Case, class Invoke, class Fn>
void Measure(benchmark::State& state, const std::vector<Case>& cases, Invoke invoke, Fn fn) {
    for (auto _ : state) {
        for (const Case& c : cases) {
            Out o{};
            short n = invoke(fn, c, o);
            // Without these two the results would be unused, and the compiler could drop an
            // inlined formula altogether.
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(o);
        }
    }
    PerCase(state, cases.size());
}

// The tolerance is absolute near zero and relative for large values: with 1e-12, a = 0 allows a
// difference of 1e-12 and a = 999 allows 1e-9. A NaN on either side compares as not close.
bool Close(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance * (1.0 + std::fabs(a));
}

// The export and the inlined formula give the same counts and points on every case.
template <class Case, class Invoke, class Fn, class Inlined>
std::string Agree(const std::vector<Case>& cases, Invoke invoke, Fn fn, Inlined inlinedFn) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Out a{}, b{};
        const short na = invoke(fn, cases[i], a);
        const short nb = invoke(inlinedFn, cases[i], b);
        bool same = na == nb;
        // Coordinates are compared only as far as the count vouches for them: none for 0, the
        // first point for any other count, the second for 2 alone. Unwritten fields therefore
        // can't cause a mismatch.
        if (same && na != 0) same = Close(a.x1, b.x1, 1e-12) && Close(a.y1, b.y1, 1e-12);
        if (same && na == 2) same = Close(a.x2, b.x2, 1e-12) && Close(a.y2, b.y2, 1e-12);
        if (!same) {
            // The first differing case ends the check. %.17g prints enough digits to recover each
            // double exactly, so the case can be reproduced from the text.
            char text[200];
            std::snprintf(text, sizeof text,
                          "case %zu: zelgeo %d (%.17g, %.17g), inlined %d (%.17g, %.17g)", i, na,
                          a.x1, a.y1, nb, b.x1, b.y1);
            return text;
        }
    }
    // An empty string means agreement, and any other text is the failure message.
    return {};
}

// Export has to name both a library function and one in the namespace inlined, and Invoke has to
// fit the case type and the parameter list of both. The static pointer is bound before Measure
// starts, so the lookup isn't timed. The const int exists for its initializer, which registers the
// check before main runs.
#define ZEL_INTERSECTION_BENCH(Export, Cases, Invoke)                                     \
    void Export##_zelgeo(benchmark::State& state) {                                       \
        static const auto fn = ZEL_BIND(Export);                                          \
        Measure(state, Cases(), Invoke, fn);                                              \
    }                                                                                     \
    void Export##_inlined(benchmark::State& state) {                                      \
        Measure(state, Cases(), Invoke, [](auto... a) { return inlined::Export(a...); }); \
    }                                                                                     \
    BENCHMARK(Export##_zelgeo)->Name(#Export "/zelgeo");                                  \
    BENCHMARK(Export##_inlined)->Name(#Export "/inlined");                                \
    const int Export##_check = AddCheck(#Export, [] {                                     \
        return Agree(Cases(), Invoke, ZEL_BIND(Export),                                   \
                     [](auto... a) { return inlined::Export(a...); });                    \
    });

ZEL_INTERSECTION_BENCH(GetIntersection, LinePairCases, kLineLine)

// The bare formula in its own library, looked up by name as the export is.
decltype(&::GetIntersection) BareGetIntersection() {
    static const auto fn = [] {
        // RTLD_NOW resolves the library's symbols at load, so no lazy binding falls into a
        // measured call. The handle isn't closed, because the returned pointer needs the library
        // to stay loaded.
        void* lib = dlopen(ZELBENCH_BARE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        // dlsym is skipped after a failed dlopen, so dlerror below still describes the load
        // failure.
        void* symbol = lib ? dlsym(lib, "BareGetIntersection") : nullptr;
        if (!symbol) {
            std::fprintf(stderr, "cannot load the bare formula: %s\n", dlerror());
            std::exit(2);
        }
        // Nothing verifies this cast: the bare function must keep exactly the signature of the
        // export.
        return reinterpret_cast<decltype(&::GetIntersection)>(symbol);
    }();
    return fn;
}

void GetIntersection_bare(benchmark::State& state) {
    Measure(state, LinePairCases(), kLineLine, BareGetIntersection());
}
BENCHMARK(GetIntersection_bare)->Name("GetIntersection/bare");
const int bare_check = AddCheck("GetIntersection bare", [] {
    return Agree(LinePairCases(), kLineLine, ZEL_BIND(GetIntersection), BareGetIntersection());
});
ZEL_INTERSECTION_BENCH(GetInterCircleLine, ArcLineCases, kCircleLine)
ZEL_INTERSECTION_BENCH(GetInterCircleSegment, ArcLineCases, kCircleLine)
ZEL_INTERSECTION_BENCH(GetInterCircleCircle, ArcPairCases, kCircleCircle)
ZEL_INTERSECTION_BENCH(GetInterArcLine, ArcLineCases, kArcLine)
ZEL_INTERSECTION_BENCH(GetInterArcSegment, ArcLineCases, kArcLine)
ZEL_INTERSECTION_BENCH(GetInterCircleArc, ArcPairCases, kCircleArc)
ZEL_INTERSECTION_BENCH(GetInterArcArc, ArcPairCases, kArcArc)

// ---- Peers of GetIntersection: segment against segment, each in its own types, built
// before the timing.

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostSegment = bg::model::segment<BoostPoint>;

struct BoostPair {
    BoostSegment a, b;
};
const std::vector<BoostPair>& BoostCases() {
    // Filled in the order of LinePairCases, so that index i is the same pair in both lists. The
    // peers check relies on this, for the GEOS list as well.
    static const auto cases = [] {
        std::vector<BoostPair> out;
        for (const auto& c : LinePairCases())
            out.push_back(
                {{{c.a.x1, c.a.y1}, {c.a.x2, c.a.y2}}, {{c.b.x1, c.b.y1}, {c.b.x2, c.b.y2}}});
        return out;
    }();
    return cases;
}

using GeosPoint = geos::geom::Coordinate;
struct GeosPair {
    GeosPoint a1, a2, b1, b2;
};
const std::vector<GeosPair>& GeosCases() {
    static const auto cases = [] {
        std::vector<GeosPair> out;
        for (const auto& c : LinePairCases())
            out.push_back({{c.a.x1, c.a.y1}, {c.a.x2, c.a.y2}, {c.b.x1, c.b.y1}, {c.b.x2, c.b.y2}});
        return out;
    }();
    return cases;
}

// Each peer answers whether the segments meet and, if they do in one point, where.
bool BoostMeet(const BoostPair& c, std::vector<BoostPoint>& points) {
    // Boost appends to the output, so points of the previous case must go first. Clearing keeps
    // the capacity the caller reserved.
    points.clear();
    bg::intersection(c.a, c.b, points);
    // Collinear segments that overlap give two points, so a true result doesn't promise a single
    // one.
    return !points.empty();
}

// The result stays inside li, and getIntersection reads it from there until the next
// computeIntersection replaces it.
bool GeosMeet(geos::algorithm::LineIntersector& li, const GeosPair& c) {
    li.computeIntersection(c.a1, c.a2, c.b1, c.b2);
    return li.hasIntersection();
}

void GetIntersection_boost(benchmark::State& state) {
    std::vector<BoostPoint> points;
    points.reserve(2);  // no allocation inside the timing
    for (auto _ : state) {
        for (const auto& c : BoostCases()) {
            bool met = BoostMeet(c, points);
            benchmark::DoNotOptimize(met);
            // front() needs a non-empty vector, hence the test.
            if (met) benchmark::DoNotOptimize(points.front());
        }
    }
    PerCase(state, BoostCases().size());
}
BENCHMARK(GetIntersection_boost)->Name("GetIntersection/boost");

void GetIntersection_geos(benchmark::State& state) {
    geos::algorithm::LineIntersector li;
    for (auto _ : state) {
        for (const auto& c : GeosCases()) {
            bool met = GeosMeet(li, c);
            benchmark::DoNotOptimize(met);
            if (met) benchmark::DoNotOptimize(li.getIntersection(0));
        }
    }
    PerCase(state, GeosCases().size());
}
BENCHMARK(GetIntersection_geos)->Name("GetIntersection/geos");

// GEOS's C API, one context made before the timing.
struct GeosContext {
    // The handle lives as long as this object, which must therefore outlast each call that uses
    // it.
    GEOSContextHandle_t handle = GEOS_init_r();
    ~GeosContext() { GEOS_finish_r(handle); }
};

// The call returns 1 for a point, -1 for none and 0 for an error, so comparing with 1 makes an
// error count as a miss.
bool GeosCMeet(GEOSContextHandle_t h, const LinePair& c, double& x, double& y) {
    return GEOSSegmentIntersection_r(h, c.a.x1, c.a.y1, c.a.x2, c.a.y2, c.b.x1, c.b.y1, c.b.x2,
                                     c.b.y2, &x, &y) == 1;
}

void GetIntersection_geos_c(benchmark::State& state) {
    GeosContext geos;
    for (auto _ : state) {
        for (const auto& c : LinePairCases()) {
            // Zeroed for each case, so that the values handed to DoNotOptimize are defined even
            // when the segments miss.
            double x = 0, y = 0;
            bool met = GeosCMeet(geos.handle, c, x, y);
            benchmark::DoNotOptimize(met);
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        }
    }
    PerCase(state, LinePairCases().size());
}
BENCHMARK(GetIntersection_geos_c)->Name("GetIntersection/geos_c");

// The peers find a point exactly where GetIntersection reports one on both segments.
const int peers_check = AddCheck("GetIntersection peers", []() -> std::string {
    const auto fn = ZEL_BIND(GetIntersection);
    geos::algorithm::LineIntersector li;
    GeosContext geosContext;
    std::vector<BoostPoint> points;
    const auto& cases = LinePairCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Out o{};
        // Any count other than 1 is taken as a miss, and then all three peers have to miss too.
        const bool onBoth = kLineLine(fn, cases[i], o) == 1;
        const bool boost = BoostMeet(BoostCases()[i], points);
        const bool geos = GeosMeet(li, GeosCases()[i]);
        double cx = 0, cy = 0;
        const bool geosC = GeosCMeet(geosContext.handle, cases[i], cx, cy);
        // This has to be settled before coordinates are read: only when all agree on a meeting do
        // points and li hold a point to compare.
        bool same = boost == onBoth && geos == onBoth && geosC == onBoth;
        if (same && onBoth) {
            const auto& g = li.getIntersection(0);
            // Wider than the 1e-12 of Agree, since each library does its own arithmetic: at x =
            // 999 the peers may differ by 1e-6.
            same = Close(o.x1, bg::get<0>(points.front()), 1e-9) &&
                   Close(o.y1, bg::get<1>(points.front()), 1e-9) && Close(o.x1, g.x, 1e-9) &&
                   Close(o.y1, g.y, 1e-9) && Close(o.x1, cx, 1e-9) && Close(o.y1, cy, 1e-9);
        }
        // When all four words in the message are "meets", the verdicts agreed and it was the
        // coordinates that differed.
        if (!same)
            return "case " + std::to_string(i) + ": zelgeo " + (onBoth ? "meets" : "misses") +
                   ", boost " + (boost ? "meets" : "misses") + ", geos " +
                   (geos ? "meets" : "misses") + ", geos C " + (geosC ? "meets" : "misses");
    }
    return {};
});

}  // namespace
}  // namespace zelgeo_bench
