// Snapping through the spatial index answers what a scan of every entity point answers:
// the nearest point within the radius, the earliest entity's on a tie, also while entities
// are appended, taken off by an undo and put back; in every mode, what a scan of every
// entity's pieces without the index answers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "drawing/Drawing.h"
#include "drawing/SnapIndex.h"
#include "drawing/SnapPieces.h"

namespace zelsim {
namespace {

// The reference: every snap point of every entity, in order.
std::optional<Point2> Scan(const Drawing& d, double x, double y, double radius) {
    std::optional<Point2> best;
    double bestDistance = radius;
    std::vector<Point2> points;
    for (const Entity& e : d.entities()) {
        points.clear();
        AppendSnapPoints(e, points);
        for (const Point2& p : points) {
            const double dist = std::hypot(p.x - x, p.y - y);
            if (dist < bestDistance || (!best && dist <= radius)) {
                bestDistance = dist;
                best = p;
            }
        }
    }
    return best;
}

// Entities on a coarse grid, so that many points coincide or lie at equal distances.
void AddRandom(Drawing& d, std::mt19937& rng, int count) {
    std::uniform_int_distribution<int> grid(0, 40);
    std::uniform_int_distribution<int> kind(0, 4);
    auto at = [&] { return Point2{grid(rng) * 2.5, grid(rng) * 2.5}; };
    for (int i = 0; i < count; ++i) {
        Entity e;
        switch (kind(rng)) {
            case 0:
                e.kind = EntityKind::Line;
                e.points = {at(), at()};
                break;
            case 1:
                e.kind = EntityKind::Polyline;
                e.points = {at(), at(), at()};
                break;
            case 2:
                e.kind = EntityKind::Arc;
                e.points = {at()};
                e.radius = 5;
                e.startDeg = 90 * grid(rng);
                e.endDeg = e.startDeg + 90;
                break;
            case 3:
                e.kind = EntityKind::Circle;
                e.points = {at()};
                e.radius = 2.5 * (1 + grid(rng) % 3);
                break;
            default:
                e.kind = EntityKind::Point;
                e.points = {at()};
                break;
        }
        d.AddUnderlay(std::move(e));
    }
}

void ExpectSameAsScan(const Drawing& d, std::mt19937& rng, const std::string& when,
                      int queries = 400) {
    std::uniform_real_distribution<double> coord(-5, 105);
    std::uniform_real_distribution<double> radius(0, 6);
    for (int q = 0; q < queries; ++q) {
        // Half of the queries on grid points and half-way between them: ties.
        const bool onGrid = q % 2 == 0;
        const double x = onGrid ? std::round(coord(rng) / 1.25) * 1.25 : coord(rng);
        const double y = onGrid ? std::round(coord(rng) / 1.25) * 1.25 : coord(rng);
        const double r = q % 5 == 0 ? 2.5 : radius(rng);
        const auto want = Scan(d, x, y, r);
        const auto got = d.Snap(x, y, r);
        ASSERT_EQ(got.has_value(), want.has_value())
            << when << " at " << x << "," << y << " r " << r;
        if (got) {
            EXPECT_EQ(got->x, want->x) << when << " at " << x << "," << y << " r " << r;
            EXPECT_EQ(got->y, want->y) << when << " at " << x << "," << y << " r " << r;
        }
        for (const SnapModeInfo& m : kSnapModes) {
            const auto indexed = d.Snap(x, y, r, m.mode);
            const auto scanned = ScanSnap(d.entities(), x, y, r, m.mode);
            ASSERT_EQ(indexed.has_value(), scanned.has_value())
                << when << " " << m.word << " at " << x << "," << y << " r " << r;
            if (indexed) {
                EXPECT_EQ(indexed->x, scanned->x) << when << " " << m.word;
                EXPECT_EQ(indexed->y, scanned->y) << when << " " << m.word;
            }
        }
    }
}

TEST(SnapIndex, AnswersAsAScanOfEveryPoint) {
    std::mt19937 rng(17);
    Drawing d;
    AddRandom(d, rng, 300);
    ExpectSameAsScan(d, rng, "built in one pass");
    AddRandom(d, rng, 50);
    d.AddPoint(12.5, 12.5);
    ExpectSameAsScan(d, rng, "entities appended");
    auto taken = d.TakeFrom(200);
    ASSERT_EQ(taken.size(), 152u);
    ExpectSameAsScan(d, rng, "entities taken off");
    d.PutBack(std::move(taken));
    ExpectSameAsScan(d, rng, "entities put back");
    d.TakeFrom(1);
    EXPECT_FALSE(d.Snap(50, 50, 1000)) << "nothing left";
}

TEST(SnapIndex, RadiusIsInclusiveAndPointsThatAreNotFiniteNeverSnap) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Drawing d;
    d.AddPoint(nan, 0);
    d.AddPoint(inf, inf);
    d.AddPoint(3, 4);
    const auto p = d.Snap(0, 0, 5);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 3);
    EXPECT_FALSE(d.Snap(0, 0, 4.999));
    EXPECT_FALSE(d.Snap(nan, 0, 5));
    EXPECT_FALSE(d.Snap(0, 0, nan));
    EXPECT_FALSE(d.Snap(0, 0, -1));
}

// Entities appended one at a time (indexed after each, as a session's are) and in runs,
// taken off the end and put back, in a seeded random order: the index packs its buffer
// into levels and merges those many times over, and answers as a scan does after each step.
TEST(SnapIndex, FollowsAdditionsAndUndoAcrossMerges) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> action(0, 3), count(1, 150);
    Drawing d;
    SnapIndex own;  // beside the drawing's, to count what it holds
    auto countPieces = [&] {
        std::size_t n = 0;
        for (std::size_t i = 0; i < d.entities().size(); ++i)
            ForEachPiece(d.entities()[i], static_cast<uint32_t>(i), [&](const PieceRef&) { ++n; });
        return n;
    };
    std::vector<Entity> redo;
    for (int step = 0; step < 60; ++step) {
        const int k = count(rng);
        std::string what;
        switch (action(rng)) {
            case 0:
                what = "one at a time";
                for (int i = 0; i < k; ++i) {
                    AddRandom(d, rng, 1);
                    d.IndexForSnapping();
                    own.Sync(d.entities());
                }
                break;
            case 1:
                what = "a run";
                AddRandom(d, rng, k);
                break;
            case 2: {
                what = "taken off";
                const auto first =
                    d.entities().size() > static_cast<std::size_t>(k) ? d.entities().size() - k : 0;
                own.Sync(d.entities());
                redo = d.TakeFrom(static_cast<int32_t>(first) + 1);
                own.Forget(redo, first);
                break;
            }
            default:
                what = "put back";
                d.PutBack(std::move(redo));
                redo.clear();
                break;
        }
        own.Sync(d.entities());
        ASSERT_EQ(own.pieces(), countPieces()) << "step " << step << ", " << what;
        ExpectSameAsScan(d, rng, "step " + std::to_string(step) + ", " + what, 30);
    }
    EXPECT_GT(d.entities().size(), 1000u) << "enough for merges of several levels";
}

// Where floats cannot tell points apart, or hold no such coordinate at all, the index
// still answers exactly.
TEST(SnapIndex, ExactWhereFloatsAreCoarseOrOverflow) {
    struct Case {
        const char* name;
        std::vector<std::vector<Point2>> lines;  // one point: a point entity
        Point2 pick;
        double radius;
        SnapMode mode;
        std::optional<Point2> want;
    };
    const double big = 1e300, far = 1e7;
    const std::vector<Case> cases = {
        {"closer than a float's step",
         {{{far + 0.01, 5}}, {{far + 0.02, 5}}},
         {far + 0.018, 5},
         0.005,
         SnapMode::Endpoint,
         Point2{far + 0.02, 5}},
        {"beside one a float's step away",
         {{{far + 0.01, 5}}},
         {far + 0.018, 5},
         0.005,
         SnapMode::Endpoint,
         std::nullopt},
        {"beyond floats",
         {{{big, big}}, {{big * 1.5, big}}},
         {big * 1.4, big},
         big * 0.2,
         SnapMode::Endpoint,
         Point2{big * 1.5, big}},
        {"beyond floats, below",
         {{{-big, -big}}},
         {-big, -big * 0.9},
         big * 0.2,
         SnapMode::Endpoint,
         Point2{-big, -big}},
        // (Not 1e300: the segment's squared length would overflow before the index is asked.)
        {"a line across every float",
         {{{-1e100, 0}, {1e100, 0}}},
         {0, 1},
         2,
         SnapMode::Nearest,
         Point2{0, 0}},
        {"crossings far out",
         {{{far, far}, {far + 2, far + 2}}, {{far, far + 2}, {far + 2, far}}},
         {far + 1.1, far + 1},
         0.5,
         SnapMode::Intersection,
         Point2{far + 1, far + 1}},
    };
    for (const Case& c : cases) {
        Drawing d;
        for (const auto& points : c.lines) {
            Entity e;
            e.kind = points.size() == 1 ? EntityKind::Point : EntityKind::Line;
            e.points = PointList(points);
            d.AddUnderlay(std::move(e));
        }
        const auto got = d.Snap(c.pick.x, c.pick.y, c.radius, c.mode);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.name;
        if (got) {
            EXPECT_EQ(got->x, c.want->x) << c.name;
            EXPECT_EQ(got->y, c.want->y) << c.name;
        }
        const auto scanned = ScanSnap(d.entities(), c.pick.x, c.pick.y, c.radius, c.mode);
        EXPECT_EQ(scanned.has_value(), got.has_value()) << c.name << ": the scan";
    }
}

}  // namespace
}  // namespace zelsim
