// Snapping and drawing in zelora-sim at 10^3 to 10^6 entities: a snap query (the nearest
// entity point within the radius, through the drawing store's spatial index), and a full
// repaint of the drawing window's view with the whole drawing fitted. The budgets of the
// goals are benchmarks of fixed manual time, so that goals.txt compares against them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <random>
#include <vector>

#include "DrawingView.h"
#include "drawing/Drawing.h"

namespace {

using zelsim::Drawing;
using zelsim::Entity;
using zelsim::EntityKind;
using zelsim::Point2;

// Short lines (about 1 m) spread over a square site whose side grows with the count, so
// that the density of entities stays that of a real drawing.
const Drawing& Lines(int count) {
    static std::vector<std::pair<int, std::unique_ptr<Drawing>>> made;
    for (auto& [n, d] : made)
        if (n == count) return *d;
    auto d = std::make_unique<Drawing>();
    std::mt19937 rng(18);
    const double side = 1000.0 * std::sqrt(static_cast<double>(count));
    std::uniform_real_distribution<double> at(0, side), step(-1000, 1000);
    for (int i = 0; i < count; ++i) {
        Entity e;
        e.kind = EntityKind::Line;
        const Point2 a{at(rng), at(rng)};
        e.points = {a, {a.x + step(rng), a.y + step(rng)}};
        d->AddUnderlay(std::move(e));
    }
    d->Snap(0, 0, 1);  // the index is built on the first query, as in the window
    made.emplace_back(count, std::move(d));
    return *made.back().second;
}

void SnapQuery(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Drawing& d = Lines(count);
    const double side = 1000.0 * std::sqrt(static_cast<double>(count));
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> at(0, side);
    std::vector<Point2> queries(4096);
    for (Point2& q : queries)
        q = {at(rng), at(rng)};
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        const Point2& q = queries[i++ % queries.size()];
        // 8 pixels at a zoom where the view spans about 50 m.
        auto p = d.Snap(q.x, q.y, 400);
        found += p.has_value();
        benchmark::DoNotOptimize(p);
    }
    // The share of queries that found a point: the radius is a real one, not empty space.
    state.counters["found"] = benchmark::Counter(static_cast<double>(found) / state.iterations());
}
BENCHMARK(SnapQuery)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond);

// The whole drawing fitted into a 1000 x 700 view, rendered as a paint event renders it.
void FullRepaint(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Drawing& d = Lines(count);
    zelsim::gui::DrawingView view;
    view.resize(1000, 700);
    view.SetDrawing(&d);
    view.Fit();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        view.RenderDrawing(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(FullRepaint)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

// The first repaint after a drawing is opened also builds the view's list of its lines.
void RepaintAfterOpening(benchmark::State& state) {
    const Drawing& d = Lines(static_cast<int>(state.range(0)));
    zelsim::gui::DrawingView view;
    view.resize(1000, 700);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.SetDrawing(&d);
        view.Fit();
        image.fill(Qt::white);
        view.RenderDrawing(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(RepaintAfterOpening)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

// The goals' budgets: iterations of a fixed time.
template <int Microseconds>
void Budget(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(Microseconds * 1e-6);
}
BENCHMARK(Budget<20>)->Name("Budget/20us")->UseManualTime();
BENCHMARK(Budget<100000>)->Name("Budget/100ms")->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
